/*
 * Each frame wraps the shared controls, senses and navigator in a BotContext and offers it to the
 * skills in list order. Skills claiming a reflex all act, while the body goes to the first one
 * that claims it, and the others stand down. When the mission changes, what was learnt is dropped
 * and the skills are made anew.
 */
#include "mission/AutoPlayer.h"

#include <cstdio>
#include <cstdlib>

#include "mission/GameplayManager.h"
#include "mission/bot/AimAndFire.h"
#include "mission/bot/CommandAllies.h"
#include "mission/bot/HealWhenLow.h"
#include "mission/bot/PressTheHud.h"
#include "mission/bot/ReloadInCover.h"
#include "mission/bot/ShootBarrel.h"
#include "mission/bot/TakeCover.h"
#include "mission/bot/ThrowGrenade.h"
#include "mission/bot/UseInteraction.h"
#include "mission/bot/WalkToObjective.h"
#include "platform/core/SceneManager.h"

NF_REGISTER(AutoPlayer)

void AutoPlayer::Describe(TypeBuilder<AutoPlayer>&) {}

AutoPlayer* AutoPlayer::Launch() {
    SceneObject* o = SceneManager::PersistentScene().CreateObject("AutoPlayer");
    return o->AddComponent<AutoPlayer>();
}

// The order of this list is the priority: if HealWhenLow and AimAndFire both claim the body,
// healing wins.
std::vector<std::unique_ptr<BotSkill>> AutoPlayer::DefaultSkills() {
    std::vector<std::unique_ptr<BotSkill>> s;
    s.push_back(std::make_unique<PressTheHud>());
    s.push_back(std::make_unique<CommandAllies>());
    s.push_back(std::make_unique<HealWhenLow>());
    s.push_back(std::make_unique<ThrowGrenade>());
    s.push_back(std::make_unique<ShootBarrel>());
    s.push_back(std::make_unique<ReloadInCover>());
    s.push_back(std::make_unique<TakeCover>());
    s.push_back(std::make_unique<UseInteraction>());
    s.push_back(std::make_unique<AimAndFire>());
    s.push_back(std::make_unique<WalkToObjective>());
    return s;
}

// Relies on makeSkills_ being declared before skills_, since members are initialised in that
// order.
AutoPlayer::AutoPlayer() : skills_(makeSkills_()) {}

void AutoPlayer::UseSkills(SkillSet make) {
    // The maker is kept because Forget calls it again for each mission.
    makeSkills_ = std::move(make);
    skills_ = makeSkills_();
}

// A new mission scene is a new level: nothing found in the last one still holds.
void AutoPlayer::Forget() {
    senses_.Forget();
    navigator_.Forget();
    skills_ = makeSkills_();
}

void AutoPlayer::Update() {
    ++frame_;
    controls_.BeginFrame(frame_);
    GameplayManager* gm = GameplayManager::Instance;
    // Also true when a mission ends and the instance becomes null, so the old findings go then as
    // well.
    if (gm != mission_) {
        mission_ = gm;
        Forget();
    }
    BotContext bot{controls_, senses_, navigator_, gm, frame_, false};
    // The senses are refreshed last, only with a running mission, so gm is not null there.
    bot.playing = gm && gm->isPlayerLaunched && !gm->levelCompleted && !gm->levelFailed && !gm->paused &&
                  senses_.Refresh(*gm, frame_);
    controls_.lookRate = senses_.lookRate;
    acting_ = nullptr;
    for (auto& skill : skills_) {
        const BotSkill::Claim claim = skill->Wants(bot);
        // For claims of Body, Reflex, Body in that order, the first two act and the third stands
        // down.
        if (claim == BotSkill::Claim::Reflex || (claim == BotSkill::Claim::Body && !acting_)) {
            skill->Act(bot);
            if (claim == BotSkill::Claim::Body) acting_ = skill.get();
        } else {
            skill->StandDown(bot);
        }
    }
    if (!acting_) controls_.LetGo();
    // The variable only has to exist; its value is not looked at.
    if (std::getenv("NF_BOT_TRACE") && frame_ % 30 == 0)
        std::fprintf(stderr, "bot %d %s hp=%.2f mag=%d gren=%d seen=%zu alive=%zu at=%.1f,%.1f crouch=%d\n", frame_,
                     acting_ ? acting_->Name() : "-", senses_.healthShare, senses_.magazine, senses_.grenades,
                     senses_.seen.size(), senses_.alive.size(), senses_.feet.x, senses_.feet.z, senses_.crouched);
}
