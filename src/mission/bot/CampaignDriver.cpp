#include "mission/bot/CampaignDriver.h"

#include <cmath>
#include <cstdio>

#include "data/SingltonClass.h"
#include "menus/LevelselectionManager.h"
#include "mission/AutoPlayer.h"
#include "mission/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSelectable.h"
#include "services/Ads.h"

NF_REGISTER(CampaignDriver)

namespace {
constexpr const char* kMenu = "/Menu/MenuCanvas";
constexpr const char* kLevelSelect = "/Menu/LevelCanvas/LevelSelection";
constexpr const char* kComingSoon = "/Menu/LevelCanvas/LevelSelection/ComingSoonImage";
constexpr const char* kLoadout = "/Menu/LevelCanvas/Loadout";
constexpr const char* kLoadoutList = "/Menu/LevelCanvas/Loadout/List/Content";
constexpr const char* kResultButtons = "/Canvas/Buttons";
constexpr const char* kDoubleReward = "/Canvas/Double/Button";
// Panels that come up over the result screen, and the button that lets a player go on.
constexpr struct {
    const char* panel;
    const char* goOn;
} kResultPanels[] = {{"/Canvas/UpgradeGun", "/Canvas/UpgradeGun/Later"}};
// Where a player begins a mission again: the death panel's RESTART, else the pause panel's.
constexpr const char* kPauseButton = "/HUD/Canvas/PauseButton";
constexpr const char* kPauseRestart = "/HUD/Panels/Pause/Restart";
constexpr const char* kDeathRestart = "/HUD/Panels/PlayerDeath/Restart";
// A failed mission whose panel stays up this long was not revived.
constexpr double kLostSeconds = 20;

SceneObject* At(const std::string& path) { return SceneManager::FindPath(path); }
bool Shown(const std::string& path) {
    SceneObject* o = At(path);
    return o && o->activeInHierarchy();
}
bool CanPress(SceneObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    const Selectable* s = o->GetComponent<Selectable>();
    return s && s->IsInteractable();
}
double Now() { return Time::unscaledTimeAsDouble(); }
const char* MenuPanel() {
    for (const char* panel : {kLoadout, kLevelSelect, kMenu})
        if (Shown(panel)) return panel;
    return "";
}
std::string ActiveScene() {
    const Scene* s = SceneManager::ActiveScene();
    return s ? s->name() : "";
}
int HighestOpenLevel() {
    return SingltonClass::Instance ? std::max(1, SingltonClass::Instance->gameData.levelsUnlocked) : 1;
}
}  // namespace

void CampaignDriver::Describe(TypeBuilder<CampaignDriver>&) {}

std::string CampaignDriver::LevelRun::Line() const {
    char line[200];
    std::snprintf(line, sizeof line, "level %d %s: %s in %.1f s, try %d, %d stars, lowest health %d %%, gold %d", level,
                  scene.c_str(), won ? "won" : "lost", gameTime, tries, stars, lowestHealth, goldAfter);
    return line;
}

CampaignDriver* CampaignDriver::Launch(AutoPlayer& bot) {
    auto* driver = SceneManager::PersistentScene().CreateObject("CampaignDriver")->AddComponent<CampaignDriver>();
    driver->bot_ = &bot;
    return driver;
}

void CampaignDriver::Update() {
    if (finished_) return;
    const double now = Now();
    // The screen is the scene and the topmost menu panel that is up; a new one is read first. A
    // mission is one screen (looking its panels up each frame was a thirtieth of a campaign).
    std::string screen = ActiveScene();
    if (!GameplayManager::Instance) screen += MenuPanel();
    // A full-screen advert is watched to its end before anything else is pressed.
    if (Ads::Showing()) screen += "/advert";
    if (screen != screen_) {
        screen_ = screen;
        screenSince_ = lastProgress_ = now;
        if (screen.find(kLevelSelect) == std::string::npos) chosenLevel_ = 0;
    }
    if (GameplayManager::Instance) return OnMission();
    if (now - lastProgress_ > kStuckSeconds) return Finish("the campaign found nothing to press on " + screen_);
    if (now - screenSince_ < kReadSeconds || Ads::Showing()) return;
    const std::string scene = ActiveScene();
    if (scene == "MainmenuStreet") OnMenu();
    else if (scene == "MissionCompleteScene") OnResultScreen();
}

void CampaignDriver::Press(const std::string& path) {
    if (!Ui::Click(path)) return Finish("the campaign could not press " + path);
    screenSince_ = lastProgress_ = Now();
}

void CampaignDriver::OnMenu() {
    if (Shown(kComingSoon)) return Finish("");
    if (lastLevel > 0 && static_cast<int>(levels_.size()) >= lastLevel) return Finish("");
    if (Shown(kLoadout)) return OnLoadout();
    if (Shown(kLevelSelect)) return OnLevelSelect();
    if (Shown(kMenu)) Press(std::string(kMenu) + "/Campaign");
}

// The first visit walks through the chapter hint; then the highest level open, and PLAY.
void CampaignDriver::OnLevelSelect() {
    const std::string select = kLevelSelect;
    if (Shown(select + "/ChapterHint")) return Press(select + "/Chapter");
    const int level = HighestOpenLevel();
    if (chosenLevel_ != level) {
        chosenLevel_ = level;
        return Press(select + "/Levels/Content/Level" + std::to_string(level));
    }
    Press(select + "/Play");
}

// The first weapon of each list that the player owns, then the start.
void CampaignDriver::OnLoadout() {
    if (CanPress(At(std::string(kLoadout) + "/Start"))) return Press(std::string(kLoadout) + "/Start");
    SceneObject* list = At(kLoadoutList);
    if (!list) return;
    for (Transform* child : list->transform().children())
        if (CanPress(&child->gameObject())) return Press(child->gameObject().path());
}

void CampaignDriver::OnMission() {
    GameplayManager* gm = GameplayManager::Instance;
    const double now = Now();
    if (gm != mission_) {
        mission_ = gm;
        missionSince_ = now;
        lostSince_ = -1;
        givingUp_ = false;
        playing_ = LevelselectionManager::currentLevel;
        ++tries_;
    }
    if (!bot_) return Finish("the campaign has no bot to play its missions");
    const std::string level = "level " + std::to_string(playing_);
    if (gm->levelFailed) {
        if (lostSince_ < 0) lostSince_ = now;
        if (now - lostSince_ > kLostSeconds) {
            Record(false);
            return Finish(level + " was lost");
        }
    } else {
        lostSince_ = -1;
    }
    // A player who gets nowhere (out of rounds, lost) starts the mission again.
    if (!givingUp_ && !gm->levelCompleted && now - missionSince_ > kGiveUpSeconds) {
        if (tries_ >= kTries) return Finish(level + " was not won in " + std::to_string(kTries) + " tries");
        givingUp_ = true;
    }
    if (givingUp_ && !Ads::Showing() && now - screenSince_ >= kReadSeconds) GiveUp();
}

// One press a moment towards RESTART; one that does not land (a panel on top) is tried again.
void CampaignDriver::GiveUp() {
    const char* press = Shown(kDeathRestart) ? kDeathRestart : Shown(kPauseRestart) ? kPauseRestart : kPauseButton;
    if (Ui::Click(press)) lastProgress_ = Now();
    screenSince_ = Now();
}

// The result screen counts its pay up and then shows its buttons: the level is done, NEXT goes on.
void CampaignDriver::OnResultScreen() {
    for (const auto& p : kResultPanels)
        if (Shown(p.panel)) return Press(p.goOn);
    if (!Shown(kResultButtons)) return;
    // The pay doubled for a rewarded advert, once.
    if (!doubled_ && CanPress(At(kDoubleReward))) {
        doubled_ = true;
        return Press(kDoubleReward);
    }
    doubled_ = false;
    if (playing_) Record(true);
    Press(std::string(kResultButtons) + "/Next");
}

void CampaignDriver::Record(bool won) {
    const BotTally& tally = bot_->Tally();
    LevelRun run;
    run.level = playing_;
    run.scene = LevelselectionManager::SceneOf(playing_);
    run.won = won && tally.won();
    run.tries = tries_;
    run.gameTime = tally.GameTime();
    run.stars = tally.Stars();
    run.lowestHealth = static_cast<int>(std::lround(tally.LowestHealth() * 100));
    run.goldAfter = SingltonClass::Instance ? SingltonClass::Instance->gameData.goldCoins : 0;
    levels_.push_back(run);
    playing_ = 0;
    tries_ = 0;
    mission_ = nullptr;
    std::printf("%s\n", run.Line().c_str());
    std::fflush(stdout);
    if (onLevel) onLevel(run);
}

void CampaignDriver::Finish(const std::string& failure) {
    finished_ = true;
    failed_ = !failure.empty();
    failure_ = failure;
    if (failed_) Log::Error(failure);
    Engine::Quit();
}
