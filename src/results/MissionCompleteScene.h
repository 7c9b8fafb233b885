#pragma once
// The result screen after a won mission: credits experience, shows and raises the rank, counts the
// score up line by line, pays gold and platinum, offers to double them for a rewarded advert, and
// leads on to the next level, a restart, the main menu or the shop.
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/MissionObjectives.h"
#include "data/PrefsHandler.h"
#include "data/ProfileData.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

class Animator;
class AudioSource;
class Button;
class CountAnimation;
class Image;
class Slider;
class Text;

struct PlayerRankUI {
    Ref<Image> icon;
    Ref<Text> title;
    Ref<Image> slideImage;
    Ref<Text> amount;
    static void Describe(TypeBuilder<PlayerRankUI>& t);
};

class MissionCompleteScene : public Component {
public:
    static inline MissionCompleteScene* instance = nullptr;

    AssetRef<MissionObjectives> Objectivedata;
    PlayerRankUI playerRankUI;
    int ObjectiveAmount = 0;
    int BodyShotAmount = 0;
    int HeadshotAmount = 0;
    int ExplosiveAmount = 0;
    int BonusRewardAmount = 0;
    int TotalRewardAmount = 0;
    int TotalPlatinumAmount = 0;
    int XpAmount = 0;
    Ref<CountAnimation> ObjectAmountAnim;
    Ref<CountAnimation> BodyShotAmountAnim;
    Ref<CountAnimation> HeadshotAmountAnim;
    Ref<CountAnimation> ExplosiveAmountAnim;
    Ref<CountAnimation> BonusRewardAmountAnim;
    Ref<CountAnimation> TotalRewardAmountAnim;
    Ref<CountAnimation> TotalPlatinumAmountAnim;
    Ref<CountAnimation> XpAmountAnim;
    Ref<CountAnimation> doubleGoldRewardAnim;
    Ref<CountAnimation> doublePlatinumRewardAnim;
    Ref<SceneObject> buttons;
    Ref<Button> restartButton;
    Ref<Button> DoubleRewardBtn;
    Ref<Animator> doubleRewardanim;
    Ref<Image> doubleRewardImg;
    Ref<Image> VideoIconImage;
    TemplateRef goldRewardParticle;
    TemplateRef platinumRewardParticle;
    Ref<SceneObject> updateGunForcePanel;
    Ref<SceneObject> rankBg;
    std::vector<Ref<SceneObject>> rankParticle;
    Ref<AudioSource> countingAudioSource;
    Ref<SceneObject> loadingCanvas;
    Ref<Slider> slider;
    // The notice of an achievement waiting to be claimed, with its name and progress line.
    Ref<SceneObject> achievementNotice;
    Ref<Text> achievementNoticeName;
    Ref<Text> achievementNoticeLabel;

    static constexpr int kPlatinumReward = 3;
    static constexpr int kBonusPerLevel = 200;

    void PlayerRank();
    void mystart();
    void ShowScore();
    void RankFalse();
    void ScoreCountingDone();
    void ShowButtons();
    void ActiveGunBuyPanel();
    void ResetLevelAchievmentValues();
    void DoubleRewards();
    void AwardDoubleReward();
    void ActiveAchievementPanel();
    void AchievementUnlocked();
    void Next();
    void Restart();
    void Home();
    void WeaponShop();
    void UddateGun();
    // The mission scene of a campaign level, as a restart from here reloads it.
    static std::string SceneOfLevel(int campaignLevel);
    // The pay of a won mission: its tallies as gold, the platinum, the experience of a new level
    // (`newLevel`), the sniper offer's count on level 3, the time played, the achievements that took
    // and the rank. Paid into the records at the win, which saves them with the unlock as one
    // change; the result screen then only shows it (kept in PrefsHandler::lastWin) and never pays
    // it again, so neither a quit on the win panel nor a kill between the two screens loses it.
    static WinPay EarnWin(GameData& game, ProfileData& profile, bool newLevel);

    static void Describe(TypeBuilder<MissionCompleteScene>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadWithScreen(const std::string& scene);
    static void PayCoins(GameData& g, int gold, int platinum);
    static void ClearTallies();
    void CoinBurst(const TemplateRef& effect, const Ref<CountAnimation>& from, bool gold);
    RoutineSlot load_;
    bool doublePaid_ = false;
    bool countingDone_ = false;
    int waitingAchievement_ = -1;
};
