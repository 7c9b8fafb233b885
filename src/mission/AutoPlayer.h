#pragma once
// A program that plays the game through the controls a person uses: the named axes and buttons, a
// finger held on the look pad, and clicks on the HUD's own buttons. What it does is up to its skills
// (mission/bot/), asked each frame in order of priority, within the limits of a person written in its
// profile (mission/bot/BotProfile.h); every choice follows from the scene and a seeded stream alone,
// so a run replays the same for the same build and input. Each mission it plays ends with one line on
// stdout saying how it went; NF_BOT_TRACE=1 adds what it does every half second and a summary on stderr.
#include <functional>
#include <memory>
#include <vector>

#include "mission/bot/BotProfile.h"
#include "mission/bot/BotSkill.h"
#include "mission/bot/BotTally.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AutoPlayer : public Component {
public:
    // Put into the persistent scene for the rest of the run.
    static AutoPlayer* Launch(const BotProfile& profile = BotProfile::Full());
    // The skills of a fresh bot of this profile, highest priority first.
    static std::vector<std::unique_ptr<BotSkill>> SkillsFor(const BotProfile& profile);

    using SkillSet = std::function<std::vector<std::unique_ptr<BotSkill>>()>;
    AutoPlayer();
    void UseProfile(const BotProfile& profile);
    // Where each mission's fresh skills come from (those of the profile unless told otherwise).
    void UseSkills(SkillSet make);
    void Update() override;
    // The skill that had the body in the last frame, or null.
    const BotSkill* Acting() const { return acting_; }
    const std::vector<std::unique_ptr<BotSkill>>& Skills() const { return skills_; }
    const BotSenses& Senses() const { return senses_; }
    const BotTally& Tally() const { return tally_; }
    static void Describe(TypeBuilder<AutoPlayer>& t);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Forget();
    void Trace() const;
    void Report();
    void WatchWeapons();
    BotProfile profile_;
    SkillSet makeSkills_;
    std::vector<std::unique_ptr<BotSkill>> skills_;
    BotControls controls_;
    BotSenses senses_;
    BotNavigator navigator_;
    BotTally tally_;
    GameplayManager* mission_ = nullptr;
    std::string scene_;
    const BotSkill* acting_ = nullptr;
    std::vector<Ref<Object>> watchedWeapons_;
    bool reported_ = false;
    int frame_ = 0;
};
