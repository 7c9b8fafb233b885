/*
 * Drives a mission by letting a ranked list of skills compete each frame for the controls. Update
 * first notices when the current mission has changed, then refreshes the senses, and then offers
 * every skill the same context of controls, senses and navigator. The tally gathers hits, shots
 * and frames along the way and becomes the one result line, printed at a win, at a change of
 * mission or when the bot is destroyed. Skills come from a stored factory, so that each mission
 * starts with new ones.
 */
#include "mission/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "damage/CharacterDamage.h"
#include "mission/GameplayManager.h"
#include "mission/Level.h"
#include "mission/bot/AimAndFire.h"
#include "mission/bot/BotScope.h"
#include "mission/bot/CommandAllies.h"
#include "mission/bot/DodgeGrenade.h"
#include "mission/bot/FightFromCover.h"
#include "mission/bot/HealWhenLow.h"
#include "mission/bot/PressTheHud.h"
#include "mission/bot/ReloadInCover.h"
#include "mission/bot/ShootBarrel.h"
#include "mission/bot/SwitchForRange.h"
#include "mission/bot/TakeCover.h"
#include "mission/bot/ThrowGrenade.h"
#include "mission/bot/UseInteraction.h"
#include "mission/bot/WalkToObjective.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "weapons/WeaponBehavior.h"

NF_REGISTER(AutoPlayer)

namespace {
// Only the presence of the variable counts, so NF_BOT_TRACE=0 turns tracing on as well.
bool Tracing() { return std::getenv("NF_BOT_TRACE") != nullptr; }
}  // namespace

void AutoPlayer::Describe(TypeBuilder<AutoPlayer>&) {}

AutoPlayer* AutoPlayer::Launch(const BotProfile& profile) {
    SceneObject* o = SceneManager::PersistentScene().CreateObject("AutoPlayer");
    auto* bot = o->AddComponent<AutoPlayer>();
    bot->UseProfile(profile);
    return bot;
}

// The order is the priority, because Update gives the body to the first skill that claims it. With
// every option off four skills remain: the HUD, interactions, aiming and walking. With all of them
// on there are fourteen. Walking stands last so that it moves the bot only when nothing else wants
// the body.
std::vector<std::unique_ptr<BotSkill>> AutoPlayer::SkillsFor(const BotProfile& p) {
    std::vector<std::unique_ptr<BotSkill>> s;
    s.push_back(std::make_unique<PressTheHud>());
    if (p.commandsAllies) s.push_back(std::make_unique<CommandAllies>());
    if (p.heals) s.push_back(std::make_unique<HealWhenLow>());
    if (p.dodgesGrenades) s.push_back(std::make_unique<DodgeGrenade>());
    if (p.throwsGrenades) s.push_back(std::make_unique<ThrowGrenade>());
    if (p.shootsBarrels) s.push_back(std::make_unique<ShootBarrel>());
    if (p.takesCover) {
        s.push_back(std::make_unique<FightFromCover>());
        s.push_back(std::make_unique<ReloadInCover>());
        s.push_back(std::make_unique<TakeCover>());
    }
    s.push_back(std::make_unique<UseInteraction>());
    if (p.usesScope) {
        s.push_back(std::make_unique<SwitchForRange>());
        s.push_back(std::make_unique<BotScope>());
    }
    s.push_back(std::make_unique<AimAndFire>());
    s.push_back(std::make_unique<WalkToObjective>());
    return s;
}

AutoPlayer::AutoPlayer() { UseProfile(BotProfile::Full()); }

void AutoPlayer::UseProfile(const BotProfile& profile) {
    profile_ = profile;
    senses_.limits = profile;
    // The factory captures the profile by value, since it is called again for later missions, when
    // the caller's object may be gone.
    makeSkills_ = [profile] { return SkillsFor(profile); };
    skills_ = makeSkills_();
}

// Replaces the factory that UseProfile installed, and a later UseProfile replaces this one in
// turn, so set the profile first.
void AutoPlayer::UseSkills(SkillSet make) {
    makeSkills_ = std::move(make);
    skills_ = makeSkills_();
}

void AutoPlayer::Start() {
    CharacterDamage::AnyHit.Subscribe(this, [this](const CharacterDamage& target, Transform* sender,
                                                   const CharacterBodyPartDamage* part) {
        tally_.Hit(target, sender, part, senses_.player);
    });
}

// A new mission scene is a new level: nothing found in the last one still holds.
void AutoPlayer::Forget() {
    senses_.Forget();
    navigator_.Forget();
    // Building the skills anew drops whatever they remembered about the old scene, without each
    // needing a reset of its own.
    skills_ = makeSkills_();
    watchedWeapons_.clear();
}

// Every gun the player holds counts its shots to the tally.
void AutoPlayer::WatchWeapons() {
    SceneObject* player = senses_.player;
    // The search through the player's children runs on every 30th frame only, so shots from a
    // newly gained gun may go uncounted for a few frames.
    if (!player || frame_ % 30 != 0) return;
    for (WeaponBehavior* w : player->GetComponentsInChildren<WeaponBehavior>(true)) {
        bool known = false;
        // A gun already in the list is skipped, because a second listener would count each of its
        // shots twice.
        for (const Ref<Object>& r : watchedWeapons_) known = known || r.get() == w;
        if (known) continue;
        watchedWeapons_.emplace_back(w);
        // The listener holds a Ref rather than a bare pointer, so a gun that outlives the bot
        // finds null and does nothing.
        Ref<AutoPlayer> self(this);
        w->OnFireBoundEvent.AddListener([self] {
            if (AutoPlayer* bot = self.get()) bot->tally_.Shot();
        });
    }
}

void AutoPlayer::Update() {
    ++frame_;
    controls_.BeginFrame(frame_);
    GameplayManager* gm = GameplayManager::Instance;
    if (gm != mission_) {
        // The previous mission may already be destroyed here. Report therefore works from the
        // tally and the copied scene name and never touches mission_.
        if (mission_ && !reported_) Report();
        mission_ = gm;
        Forget();
        if (gm) {
            tally_.Begin(Time::unscaledTimeAsDouble());
            scene_ = gm->gameObject().scene().name();
            reported_ = false;
        }
    }
    BotContext bot{controls_, senses_, navigator_, gm, frame_, false};
    // Refresh stands last in the chain, so it runs only during live play. While the game is paused
    // or the level is over, the senses keep their last values.
    bot.playing = gm && gm->isPlayerLaunched && !gm->levelCompleted && !gm->levelFailed && !gm->paused &&
                  senses_.Refresh(*gm, frame_);
    controls_.lookRate = senses_.lookRate;
    // Unscaled time keeps the turning speed the same in slow motion. A turnRate of 180 at 60
    // frames a second allows 180 / 60 = 3 per frame.
    controls_.maxTurn = profile_.turnRate * Time::unscaledDeltaTime();
    if (gm) {
        tally_.Frame(*gm, senses_.healthShare, Time::unscaledTimeAsDouble());
        WatchWeapons();
        // A win is reported at once. Any other ending waits for the mission to change or the bot
        // to be destroyed.
        if (tally_.won() && !reported_) Report();
    }
    acting_ = nullptr;
    for (auto& skill : skills_) {
        const BotSkill::Claim claim = skill->Wants(bot);
        // Reflexes act alongside whichever skill has the body. Of the body claims only the first
        // is granted: if the second and fifth skills both ask, the second acts and the fifth is
        // told to stand down, just like a skill that asked for nothing.
        if (claim == BotSkill::Claim::Reflex || (claim == BotSkill::Claim::Body && !acting_)) {
            skill->Act(bot);
            if (claim == BotSkill::Claim::Body) acting_ = skill.get();
        } else {
            skill->StandDown(bot);
        }
    }
    if (!acting_) controls_.LetGo();
    if (Tracing() && frame_ % 30 == 0) Trace();
}

void AutoPlayer::Trace() const {
    const Level* level = mission_ ? mission_->GetCurrentLevel() : nullptr;
    std::fprintf(stderr, "bot %d %s hp=%.2f mag=%d reach=%.0f gren=%d seen=%zu known=%zu at=%.1f,%.1f crouch=%d stage=%d zoom=%.1f\n",
                 frame_, acting_ ? acting_->Name() : "-", senses_.healthShare, senses_.magazine, std::min(senses_.reach, 999.f),
                 senses_.grenades, senses_.seen.size(), senses_.known.size(), senses_.feet.x, senses_.feet.z, senses_.crouched,
                 level ? level->objectivesIndex : -1, senses_.zoom);
}

void AutoPlayer::Report() {
    // Marked before the early return, so each mission passes through here once at most.
    reported_ = true;
    if (!tally_.started()) return;
    std::printf("%s\n", tally_.Outcome(scene_, profile_.name).c_str());
    std::fflush(stdout);
    if (Tracing()) std::fprintf(stderr, "%s\n", tally_.Summary().c_str());
}

// A run that stops mid-mission still says where it got to.
void AutoPlayer::OnDestroy() {
    if (!tally_.started()) {
        std::printf("bot (%s) played no mission\n", profile_.name.c_str());
        std::fflush(stdout);
    } else if (!reported_) {
        Report();
    }
}
