#pragma once
// One thing the bot knows how to do. Each frame the bot asks its skills, highest priority first, what
// they want: every skill that answers Reflex acts (a press, a click), and the first that answers Body
// takes the sticks, the view and the trigger for that frame; the others are told to stand down.
// A new skill is a new class added to the list in AutoPlayer::SkillsFor (and a profile switch when it is one a profile may lack).
#include "mission/bot/BotControls.h"
#include "mission/bot/BotNavigator.h"
#include "mission/bot/BotSenses.h"

class GameplayManager;

struct BotContext {
    BotControls& controls;
    BotSenses& senses;
    BotNavigator& navigator;
    GameplayManager* mission;  // null outside a mission
    int frame = 0;
    // True while the mission is in play: launched, not paused, not over.
    bool playing = false;
};

class BotSkill {
public:
    enum class Claim { None, Reflex, Body };

    virtual ~BotSkill() = default;
    virtual const char* Name() const = 0;
    virtual Claim Wants(BotContext& bot) = 0;
    virtual void Act(BotContext& bot) = 0;
    // Another skill has the body this frame (or nothing is to be played).
    virtual void StandDown(BotContext&) {}
};
