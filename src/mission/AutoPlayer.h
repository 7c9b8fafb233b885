#pragma once
// A program that plays the game through the controls a person uses: the named axes and buttons, a
// finger held on the look pad, and clicks on the HUD's own buttons. What it does is up to its skills
// (mission/bot/), asked each frame in order of priority; every choice follows from the scene alone,
// so a run replays the same for the same build and input.
#include <functional>
#include <memory>
#include <vector>

#include "mission/bot/BotSkill.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AutoPlayer : public Component {
public:
    // Put into the persistent scene for the rest of the run.
    static AutoPlayer* Launch();
    // The skills a fresh bot has, highest priority first.
    static std::vector<std::unique_ptr<BotSkill>> DefaultSkills();

    using SkillSet = std::function<std::vector<std::unique_ptr<BotSkill>>()>;
    AutoPlayer();
    // Where each mission's fresh skills come from (DefaultSkills unless told otherwise).
    void UseSkills(SkillSet make);
    void Update() override;
    // The skill that had the body in the last frame, or null.
    const BotSkill* Acting() const { return acting_; }
    const std::vector<std::unique_ptr<BotSkill>>& Skills() const { return skills_; }
    static void Describe(TypeBuilder<AutoPlayer>& t);

private:
    void Forget();
    SkillSet makeSkills_ = DefaultSkills;
    std::vector<std::unique_ptr<BotSkill>> skills_;
    BotControls controls_;
    BotSenses senses_;
    BotNavigator navigator_;
    GameplayManager* mission_ = nullptr;
    const BotSkill* acting_ = nullptr;
    int frame_ = 0;
};
