/*
 * Runs the level-select screen from a table that maps each campaign level to a scene and a level
 * number inside it. Start selects the highest unlocked level, then paints the list and the side
 * bar from the game data held by SingltonClass. A click moves currentLevel, the static selection
 * that the play and loadout buttons read later. Play either spends one energy bar and opens the
 * loading screen at once, or stores the target and shows the loadout panel. Levels count from 1
 * and lists from 0, so level n sits at index n - 1, except in LevelLights.
 */
#include "menus/LevelselectionManager.h"

#include <algorithm>

#include "ads/DisplayAdsController.h"
#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "effects/ScrollRectOnItem.h"
#include "hud/ObjectivesPopulator.h"
#include "menus/EnergybarHandler.h"
#include "menus/Loading.h"
#include "menus/MMSoundmanger.h"
#include "menus/OffersManager.h"
#include "menus/WeaponLoadout.h"
#include "mission/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Ui.h"

NF_REGISTER(Stars)
NF_REGISTER(LevelselectionManager)

namespace {
// The selection is static and outlives scenes, so without this reset it would carry over when the
// engine is reset.
void ForgetLevel() { LevelselectionManager::currentLevel = 1; }
}  // namespace
NF_ON_ENGINE_RESET(ForgetLevel)

namespace {
struct Route {
    const char* scene;  // null: the scene and level in it stay as they are
    int levelInScene;
    // True leads to StartDirect, which charges energy at once; false leads to the loadout panel
    // first.
    bool direct;
};

// Campaign level (from 1) to its mission scene; level 9 is announced, not playable.
Route RouteOf(int level) {
    // Levels can share a scene and differ only in levelInScene: 3 and 6 both open Sugarbar, as its
    // levels 1 and 2. A number outside 1 to 8 falls to the default, so callers need no range check
    // but must handle a null scene.
    switch (level) {
        case 1: return {"Compound", 1, true};
        case 2: return {"Streets", 1, true};
        case 3: return {"Sugarbar", 1, false};
        case 4: return {"Subway", 1, false};
        case 5: return {"SEA_PORT", 1, true};
        case 6: return {"Sugarbar", 2, false};
        case 7: return {"Timesquare", 2, false};
        case 8: return {"CityStreets", 2, false};
        default: return {nullptr, 0, false};
    }
}

void SetActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}

template <class T>
const Ref<SceneObject>* At(const std::vector<T>& v, int i) {
    // The index is signed so that -1 can be refused; Refresh relies on this when it asks for light
    // i - 1 at i = 0.
    return i >= 0 && i < static_cast<int>(v.size()) ? &v[i] : nullptr;
}
}  // namespace

std::string LevelselectionManager::SceneOf(int level) {
    const Route r = RouteOf(level);
    // Building a std::string from a null pointer is undefined, hence the explicit empty string.
    return r.scene ? r.scene : "";
}

bool LevelselectionManager::IsBuilt(int level) {
    // Level 9 must be caught first: its route has a null scene, which the return below would count
    // as built because there is nothing to look up.
    if (level == 9) return false;
    const Route r = RouteOf(level);
    return !r.scene || SceneLoader::BuildIndexOf(r.scene) >= 0;
}

int LevelselectionManager::LevelOfScene(const std::string& scene) {
    for (int level = 1; level <= 8; ++level) {
        const Route r = RouteOf(level);
        // Only first levels match, so Sugarbar gives 3 rather than 6, and Timesquare gives 0
        // because its one route uses level 2.
        if (r.scene && scene == r.scene && r.levelInScene == 1) return level;
    }
    return 0;
}

void Stars::Describe(TypeBuilder<Stars>& t) { t.Field("Levelstars", &Stars::Levelstars); }

void LevelselectionManager::Describe(TypeBuilder<LevelselectionManager>& t) {
    using L = LevelselectionManager;
    t.Field("soundManger", &L::soundManger)
        .Field("sideBarLevelObjectives", &L::sideBarLevelObjectives)
        .Field("levelNames", &L::levelNames)
        .Field("sideBarTitle", &L::sideBarTitle)
        .Field("sideBarDone", &L::sideBarDone)
        .Field("sideBarStars", &L::sideBarStars)
        .Field("sideBarMarks", &L::sideBarMarks)
        .Field("LockedLevels", &L::LockedLevels)
        .Field("UnlockedLevels", &L::UnlockedLevels)
        .Field("LevelLights", &L::LevelLights)
        .Field("levelsGlow", &L::levelsGlow)
        .Field("levelContent", &L::levelContent)
        .Field("levelStars", &L::levelStars)
        .Field("comingSoonMarks", &L::comingSoonMarks)
        .Field("comingSoonImage", &L::comingSoonImage)
        .Field("loadout", &L::loadout)
        .Field("levelselection", &L::levelselection)
        .Op("OnLevelClicked", &L::OnLevelClicked)
        .Op("ComingSoon", &L::ComingSoon)
        .Op("ShowLoadout", &L::ShowLoadout);
}

void LevelselectionManager::Awake() {
    // The gate has to be refreshed before memeory_OK is read below.
    DisplayAdsController::RefreshMemoryGate();
    if (auto* ads = DisplayAdsController::instance; ads && ads->memeory_OK) {
        ads->DestroyBannerAd();
        ads->RequestSmallBannerAd();
    }
}

void LevelselectionManager::Start() {
    // This check also covers Refresh and RefreshSideBar, which use the instance without testing
    // it.
    if (!SingltonClass::Instance) return;
    // Set before the refreshes because the side bar describes currentLevel. It replaces whatever
    // was selected on an earlier visit.
    currentLevel = SingltonClass::Instance->gameData.levelsUnlocked;
    Refresh();
    RefreshSideBar();
    if (levelContent && SingltonClass::Instance->profileData.campaignWalkThrough)
        levelContent->horizontal = levelContent->vertical = false;
    // An unlock count of 0 or 12 becomes index 0 or 8, so only the upper bound of levelsGlow is
    // left to check.
    const int highest = std::clamp(currentLevel, 1, 9) - 1;
    if (ScrollRectOnItem::instance && highest < static_cast<int>(levelsGlow.size()) && levelsGlow[highest])
        ScrollRectOnItem::instance->CenterOnItem(levelsGlow[highest]->GetComponent<RectTransform>());
}

void LevelselectionManager::RefreshSideBar() {
    if (sideBarLevelObjectives) sideBarLevelObjectives->UpdateObjectives();
    const GameData& g = SingltonClass::Instance->gameData;
    const int i = currentLevel - 1;
    if (Text* title = sideBarTitle.get()) {
        std::string name = i >= 0 && i < static_cast<int>(levelNames.size()) ? levelNames[i] : std::string();
        // Level 3 with the name "X" reads "LEVEL 3  X"; a level beyond levelNames reads just
        // "LEVEL 3".
        title->SetText("LEVEL " + std::to_string(currentLevel) + (name.empty() ? "" : "  " + name));
    }
    const bool open = currentLevel <= g.levelsUnlocked;
    // A locked level shows no stars even if a count is stored for it, and a stored 5 is shown as
    // 3.
    const int stars = open && i >= 0 && i < static_cast<int>(g.objectivesDone.size()) ? std::clamp(g.objectivesDone[i], 0, 3) : 0;
    if (Text* done = sideBarDone.get()) {
        // The order decides the text: a level that is both locked and not built reads as coming
        // soon.
        if (!IsBuilt(currentLevel))
            done->SetText("COMING SOON");
        else if (!open)
            done->SetText("LOCKED: WIN LEVEL " + std::to_string(currentLevel - 1) + " FIRST");
        else if (stars == 0)
            done->SetText("NO OBJECTIVES MET YET");
        else
            done->SetText("BEST WIN: " + std::to_string(stars) + " OF 3 MET");
    }
    for (int s = 0; s < static_cast<int>(sideBarStars.size()); ++s) SetActive(sideBarStars[s], s < stars);
    // The marks blink in again for the newly chosen level.
    if (SceneObject* marks = sideBarMarks.get(); marks && marks->activeSelf()) {
        marks->SetActive(false);
        marks->SetActive(true);
    }
}

void LevelselectionManager::Refresh() {
    const GameData& g = SingltonClass::Instance->gameData;
    const int unlocked = std::clamp(g.levelsUnlocked, 1, 9);
    // The loop runs to the longer of the two lists, and At skips entries that a shorter list
    // lacks.
    for (int i = 0; i < static_cast<int>(std::max(LockedLevels.size(), UnlockedLevels.size())); ++i) {
        const bool open = i < unlocked;
        // A level whose mission is not in this build stays locked-looking, marked as coming soon.
        const bool built = IsBuilt(i + 1);
        // This condition and the next are exact opposites, so a level shows either its locked or
        // its unlocked picture, not both.
        if (auto* o = At(LockedLevels, i)) SetActive(*o, !open || !built);
        if (auto* o = At(UnlockedLevels, i)) SetActive(*o, open && built);
        if (auto* o = At(comingSoonMarks, i)) SetActive(*o, !built);
        // Light 0 belongs to level 2, and level 1 has none. A light follows the unlock alone, so
        // it is lit even for a level that is not built.
        if (auto* o = At(LevelLights, i - 1)) SetActive(*o, open);
        if (i < static_cast<int>(levelStars.size())) {
            const int stars = open && i < static_cast<int>(g.objectivesDone.size()) ? g.objectivesDone[i] : 0;
            for (int s = 0; s < static_cast<int>(levelStars[i].Levelstars.size()); ++s)
                SetActive(levelStars[i].Levelstars[s], s < stars);
        }
    }
    ShowGlow(unlocked - 1);
}

void LevelselectionManager::ShowGlow(int index) {
    for (int i = 0; i < static_cast<int>(levelsGlow.size()); ++i) SetActive(levelsGlow[i], i == index);
}

void LevelselectionManager::OnLevelClicked(int j) {
    // Locked levels can be selected too, which lets the side bar say what opens them; ComingSoon
    // and ShowLoadout do the refusing.
    currentLevel = j;
    ShowGlow(j - 1);
    if (SingltonClass::Instance) RefreshSideBar();
    if (MMSoundmanger* s = soundManger.get()) s->PlayProfileButtonSound();
}

void LevelselectionManager::ComingSoon() {
    if (!SingltonClass::Instance) return;
    GameData& g = SingltonClass::Instance->gameData;
    if (currentLevel > g.levelsUnlocked) return;
    if (currentLevel == 9 || !IsBuilt(currentLevel)) {
        SetActive(comingSoonImage, true);
        return;
    }
    const Route r = RouteOf(currentLevel);
    if (currentLevel == 5) {
        // Tested before StartDirect so that no energy is spent while this weapon is still locked.
        if (!g.sniper[1].unlocked) {
            if (OffersManager::instance) SetActive(OffersManager::instance->sniperPanel, true);
            return;
        }
        // The fixed weapon is set only after a successful start, so a refusal for lack of energy
        // leaves the player's own choice untouched.
        if (!StartDirect(r.scene, r.levelInScene)) return;
        WeaponLoadout::primaryWeapon = 7;
        WeaponLoadout::primaryWeaponType = 2;
        WeaponLoadout::primaryWeaponIndex = 1;
        return;
    }
    if (r.direct)
        StartDirect(r.scene, r.levelInScene);
    else
        StartViaLoadout(r.scene, r.levelInScene);
}

void LevelselectionManager::ShowLoadout() {
    if (!SingltonClass::Instance || currentLevel > SingltonClass::Instance->gameData.levelsUnlocked) return;
    if (currentLevel == 9 || !IsBuilt(currentLevel)) {
        SetActive(comingSoonImage, true);
        return;
    }
    const Route r = RouteOf(currentLevel);
    StartViaLoadout(r.scene, r.levelInScene);
}

bool LevelselectionManager::StartDirect(const char* scene, int levelInScene) {
    GameData& g = SingltonClass::Instance->gameData;
    OffersManager* offers = OffersManager::instance;
    EnergybarHandler* energy = offers ? offers->GetComponent<EnergybarHandler>() : nullptr;
    // With one bar left the mission opens and the count drops to 0; the next attempt ends here
    // with nothing spent or opened.
    if (g.energyBars <= 0) {
        if (offers) {
            SetActive(offers->notEnoughEnergyPanel, true);
            SetActive(offers->energyPanel, true);
        }
        if (energy) energy->UpdateAllEnergy();
        return false;
    }
    g.energyBars -= 1;
    // The charge is saved before the scene opens, so quitting during the load does not give the
    // bar back.
    SaveLoadManager::SaveGameData(g);
    if (energy) energy->UpdateAllEnergy();
    GameplayManager::LevelCurrentLevel = levelInScene;
    Loading::Open(scene);
    return true;
}

void LevelselectionManager::StartViaLoadout(const char* scene, int levelInScene) {
    // Nothing is charged here. The target waits in the "LoadScene" preference, which the loading
    // screen reads; a null scene keeps the previous target.
    if (scene) {
        GameplayManager::LevelCurrentLevel = levelInScene;
        Prefs::SetString("LoadScene", scene);
    }
    SetActive(loadout, true);
    SetActive(levelselection, false);
}
