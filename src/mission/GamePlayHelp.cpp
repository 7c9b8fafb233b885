/*
 * Takes the help prompts away: each public call hides its own prompt through Hide, and Start hides
 * the whole object for players who are past the helped levels.
 */
#include "mission/GamePlayHelp.h"

#include "data/SingltonClass.h"

NF_REGISTER(GamePlayHelp)

void GamePlayHelp::Describe(TypeBuilder<GamePlayHelp>& t) {
    using G = GamePlayHelp;
    t.Field("grenadeHelp", &G::grenadeHelp)
        .Field("molotovHelp", &G::molotovHelp)
        .Field("adrenalineHelp", &G::adrenalineHelp)
        .Field("barrelHelp", &G::barrelHelp)
        .Op("GrenadeHelp", &G::GrenadeHelp)
        .Op("MolotovHelp", &G::MolotovHelp)
        .Op("AdrenalineHelp", &G::AdrenalineHelp)
        .Op("BarrelHelp", &G::BarrelHelp);
}

namespace {
void Hide(const Ref<SceneObject>& prompt) {
    // An unset or already hidden prompt is left alone, so the calls may be repeated.
    if (SceneObject* p = prompt.get(); p && p->activeSelf()) p->SetActive(false);
}
}  // namespace

void GamePlayHelp::Start() {
    const SingltonClass* holder = SingltonClass::Instance;
    // With kLastHelpedLevel at 2, a levelsUnlocked of 2 keeps the prompts and 3 hides them.
    // Without a holder they stay.
    if (holder && holder->gameData.levelsUnlocked > kLastHelpedLevel) gameObject().SetActive(false);
}

void GamePlayHelp::GrenadeHelp() { Hide(grenadeHelp); }
void GamePlayHelp::MolotovHelp() { Hide(molotovHelp); }
void GamePlayHelp::AdrenalineHelp() { Hide(adrenalineHelp); }
void GamePlayHelp::BarrelHelp() { Hide(barrelHelp); }
