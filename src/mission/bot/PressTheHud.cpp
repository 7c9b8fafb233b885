#include "mission/bot/PressTheHud.h"

#include "platform/core/SceneManager.h"
#include "platform/ui/Ui.h"

namespace {
bool Shown(const char* path) {
    SceneObject* o = SceneManager::FindPath(path);
    return o && o->activeInHierarchy();
}

// Shown and not covered: a player waits for an advert over the panel to close before pressing.
bool Pressable(const char* path) {
    SceneObject* o = SceneManager::FindPath(path);
    if (!o || !o->activeInHierarchy()) return false;
    const glm::vec2 c = Ui::RectOf(*o).center();
    const auto hits = Ui::Raycast(c.x, c.y);
    return !hits.empty() && (hits.front() == o || hits.front()->transform().IsChildOf(&o->transform()));
}

constexpr const char* kRevive = "/HUD/Panels/PlayerDeath/Revive";
constexpr const char* kContinue = "/HUD/Panels/MissionObjectives/Continue";
constexpr const char* kPistol = "/HUD/Canvas/SecondaryWeapon";
constexpr const char* kPrimary = "/HUD/Canvas/PrimaryWeapon";
constexpr const char* kTutorial = "/HUD/Panels/Tutorial";

SceneObject* ShownChild(const char* path) {
    SceneObject* parent = SceneManager::FindPath(path);
    if (!parent || !parent->activeInHierarchy()) return nullptr;
    for (Transform* child : parent->transform().children())
        if (child->gameObject().activeSelf()) return &child->gameObject();
    return nullptr;
}
}  // namespace

BotSkill::Claim PressTheHud::Wants(BotContext& bot) {
    if (bot.mission != mission_) {
        mission_ = bot.mission;
        pistolTaken_ = false;
        dry_ = false;
        tutorialShown_ = nullptr;
    }
    return Claim::Reflex;
}

void PressTheHud::Act(BotContext& bot) {
    if (Pressable(kRevive)) bot.controls.Click(kRevive);
    if (Pressable(kContinue)) bot.controls.Click(kContinue);
    ReadTutorial(bot);
    // The first missions hand out a knife as primary: the pistol is what reaches. A gun that reaches
    // (the sniper mission's rifle) is kept.
    if (bot.playing && !pistolTaken_ && Shown(kPistol) && bot.senses.reach < bot.senses.limits.fireRange)
        pistolTaken_ = bot.controls.Click(kPistol);
    PutAwayDryGun(bot);
}

// The HUD shows only the magazine: a gun still empty well after a reload has none left, and the
// primary (even a knife) is taken instead.
void PressTheHud::PutAwayDryGun(BotContext& bot) {
    if (!bot.playing || dry_ || bot.senses.magazine != 0) {
        emptySince_ = -1;
        return;
    }
    if (emptySince_ < 0) emptySince_ = bot.senses.now;
    if (bot.senses.now - emptySince_ > kDrySeconds && Shown(kPrimary)) dry_ = bot.controls.Click(kPrimary);
}

// A tutorial panel waits for its button; a player reads it first.
void PressTheHud::ReadTutorial(BotContext& bot) {
    SceneObject* panel = ShownChild(kTutorial);
    if (panel != tutorialShown_) {
        // A different panel, or none, restarts the clock: one first seen at frame 100 is clicked
        // at frame 140.
        tutorialShown_ = panel;
        tutorialSince_ = bot.frame;
    }
    if (!panel || bot.frame - tutorialSince_ < kReadingFrames) return;
    const std::string ok = panel->path() + "/OK";
    bot.controls.Click(ok.c_str());
    // Forgetting the panel makes one that still shows count as new, so it is clicked again after
    // another full wait.
    tutorialShown_ = nullptr;
}
