#pragma once
// Plays the campaign from the boot scene as a player does, through the menus only: CAMPAIGN, the
// highest level open on the level select, the loadout where the level select sends it, PLAY, the
// mission (left to the AutoPlayer beside it), the result screen's pay doubled for a rewarded advert
// and its NEXT, and on to the next level. It presses each button at its centre after a moment on the
// screen, as a person reads before pressing, so a run replays the same. It stops at a level the level
// select says is coming soon; a mission that gets nowhere is begun again from the pause panel, as a
// player does, a few times at most. A lost mission, too many tries, or a screen that offers nothing
// it can press for a long while fail the run.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AutoPlayer;

class CampaignDriver : public Component {
public:
    struct LevelRun {
        int level = 0;
        std::string scene;
        bool won = false;
        double gameTime = 0;   // seconds of the mission, from the launch to its end
        int tries = 1;         // the missions begun for this level, the won one included
        int stars = 0;
        int lowestHealth = 0;  // percent of the full bar
        int goldAfter = 0;     // the player's gold on the result screen
        // "level 1 Compound: won in 254.1 s, try 1, 2 stars, lowest health 43 %, gold 5230"
        std::string Line() const;
    };

    // Put into the persistent scene beside `bot`, which plays the missions.
    static CampaignDriver* Launch(AutoPlayer& bot);

    // Called once a level's result is known (on the result screen, or when the mission is lost).
    std::function<void(const LevelRun&)> onLevel;
    // Back at the menu after this many levels the run ends (0: it goes on to the first coming soon).
    int lastLevel = 0;

    const std::vector<LevelRun>& levels() const { return levels_; }
    bool finished() const { return finished_; }
    // Finished by a lost mission or a screen it could not get past.
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }

    void Update() override;
    static void Describe(TypeBuilder<CampaignDriver>& t);

    // Game seconds a person looks at a screen before pressing, and how long it may find nothing to press.
    static constexpr double kReadSeconds = 0.5;
    static constexpr double kStuckSeconds = 60;
    // A mission not won after this long (the levels take three to five minutes) is begun again, up to
    // kTries times in all.
    static constexpr double kGiveUpSeconds = 360;
    static constexpr int kTries = 3;

private:
    void OnMenu();
    void OnLevelSelect();
    void OnLoadout();
    void OnResultScreen();
    void OnMission();
    void GiveUp();
    void Press(const std::string& path);
    void Finish(const std::string& failure);
    void Record(bool won);

    Ref<AutoPlayer> bot_;
    std::vector<LevelRun> levels_;
    std::string screen_;        // what was seen last frame, to time the reading pause
    double screenSince_ = 0;
    double lastProgress_ = 0;   // the last press or change of screen
    bool pressed_ = false;      // a press was made on this screen; wait for it to change
    int chosenLevel_ = 0;       // the level tapped on this visit to the level select
    int playing_ = 0;           // the campaign level whose mission is under way, 0 for none
    double lostSince_ = -1;     // when the mission's failure panel came up
    bool doubled_ = false;      // the result screen's double reward was asked for
    const void* mission_ = nullptr;  // the mission under way (its controller), to tell a restart
    double missionSince_ = 0;
    int tries_ = 0;
    bool givingUp_ = false;     // the pause panel was asked for, to begin the mission again
    bool finished_ = false, failed_ = false;
    std::string failure_;
};
