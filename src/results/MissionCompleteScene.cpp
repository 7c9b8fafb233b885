/*
 * Pays a won mission into the records and later shows that pay on the result screen, in two
 * separate steps. EarnWin is static and needs no screen: it changes the records and leaves a
 * WinPay in PrefsHandler::lastWin, which Awake copies into the amount fields. Start then runs
 * PlayerRank, which reaches ShowScore either at once or after a rank splash that RankFalse ends.
 * ShowScore starts the chain of counters, and ScoreCountingDone follows it with the buttons, the
 * gun panel and the achievement notice. AwardDoubleReward pays the same gold and platinum a second
 * time, so it depends on the amounts Awake filled in.
 */
#include "results/MissionCompleteScene.h"

#include <chrono>

#include "ads/DisplayAdsController.h"
#include "ads/RewardedAdsController.h"
#include "data/PrefsHandler.h"
#include "data/SaveLoadManager.h"
#include "data/SingltonClass.h"
#include "effects/TweenUIParticle.h"
#include "menus/AchievementPanel.h"
#include "menus/EnergybarHandler.h"
#include "menus/LevelselectionManager.h"
#include "menus/Loading.h"
#include "menus/OffersManager.h"
#include "mission/GameplayManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/ui/Ui.h"
#include "results/CountAnimation.h"

NF_REGISTER(PlayerRankUI)
NF_REGISTER(MissionCompleteScene)

void PlayerRankUI::Describe(TypeBuilder<PlayerRankUI>& t) {
    t.Field("icon", &PlayerRankUI::icon)
        .Field("title", &PlayerRankUI::title)
        .Field("slideImage", &PlayerRankUI::slideImage)
        .Field("amount", &PlayerRankUI::amount);
}

void MissionCompleteScene::Describe(TypeBuilder<MissionCompleteScene>& t) {
    using M = MissionCompleteScene;
    // RankFalse and ShowButtons are also named as strings in the Invoke calls below, so renaming
    // either means changing it in both places.
    t.Field("Objectivedata", &M::Objectivedata)
        .Field("playerRankUI", &M::playerRankUI)
        .Field("ObjectiveAmount", &M::ObjectiveAmount)
        .Field("BodyShotAmount", &M::BodyShotAmount)
        .Field("HeadshotAmount", &M::HeadshotAmount)
        .Field("ExplosiveAmount", &M::ExplosiveAmount)
        .Field("BonusRewardAmount", &M::BonusRewardAmount)
        .Field("TotalRewardAmount", &M::TotalRewardAmount)
        .Field("TotalPlatinumAmount", &M::TotalPlatinumAmount)
        .Field("XpAmount", &M::XpAmount)
        .Field("ObjectAmountAnim", &M::ObjectAmountAnim)
        .Field("BodyShotAmountAnim", &M::BodyShotAmountAnim)
        .Field("HeadshotAmountAnim", &M::HeadshotAmountAnim)
        .Field("ExplosiveAmountAnim", &M::ExplosiveAmountAnim)
        .Field("BonusRewardAmountAnim", &M::BonusRewardAmountAnim)
        .Field("TotalRewardAmountAnim", &M::TotalRewardAmountAnim)
        .Field("TotalPlatinumAmountAnim", &M::TotalPlatinumAmountAnim)
        .Field("XpAmountAnim", &M::XpAmountAnim)
        .Field("doubleGoldRewardAnim", &M::doubleGoldRewardAnim)
        .Field("doublePlatinumRewardAnim", &M::doublePlatinumRewardAnim)
        .Field("buttons", &M::buttons)
        .Field("restartButton", &M::restartButton)
        .Field("DoubleRewardBtn", &M::DoubleRewardBtn)
        .Field("doubleRewardanim", &M::doubleRewardanim)
        .Field("doubleRewardImg", &M::doubleRewardImg)
        .Field("VideoIconImage", &M::VideoIconImage)
        .Field("goldRewardParticle", &M::goldRewardParticle)
        .Field("platinumRewardParticle", &M::platinumRewardParticle)
        .Field("updateGunForcePanel", &M::updateGunForcePanel)
        .Field("rankBg", &M::rankBg)
        .Field("rankParticle", &M::rankParticle)
        .Field("countingAudioSource", &M::countingAudioSource)
        .Field("loadingCanvas", &M::loadingCanvas)
        .Field("slider", &M::slider)
        .Field("achievementNotice", &M::achievementNotice)
        .Field("achievementNoticeName", &M::achievementNoticeName)
        .Field("achievementNoticeLabel", &M::achievementNoticeLabel)
        .Op("PlayerRank", &M::PlayerRank)
        .Op("mystart", &M::mystart)
        .Op("ShowScore", &M::ShowScore)
        .Op("RankFalse", &M::RankFalse)
        .Op("ScoreCountingDone", &M::ScoreCountingDone)
        .Op("ShowButtons", &M::ShowButtons)
        .Op("ActiveGunBuyPanel", &M::ActiveGunBuyPanel)
        .Op("ResetLevelAchievmentValues", &M::ResetLevelAchievmentValues)
        .Op("DoubleRewards", &M::DoubleRewards)
        .Op("AwardDoubleReward", &M::AwardDoubleReward)
        .Op("ActiveAchievementPanel", &M::ActiveAchievementPanel)
        .Op("AchievementUnlocked", &M::AchievementUnlocked)
        .Op("Next", &M::Next)
        .Op("Restart", &M::Restart)
        .Op("Home", &M::Home)
        .Op("WeaponShop", &M::WeaponShop)
        .Op("UddateGun", &M::UddateGun);
}

namespace {
// Points into the shared holder, so a change through it alters the live record at once, but it
// reaches the disk only through a separate save. It is null without a holder, and callers test for
// that.
GameData* Game() { return SingltonClass::Instance ? &SingltonClass::Instance->gameData : nullptr; }

// An empty reference is skipped, so a panel left unassigned costs nothing but its display.
void Show(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// The energy handler is looked up on the same object as the OffersManager; if it is absent, the
// top line still appears but its bars are not updated.
void RefreshEnergy() {
    OffersManager* offers = OffersManager::instance;
    if (!offers) {
        Log::Error("Result screen: no offers layer to show the energy on");
        return;
    }
    Show(offers->topLine, true);
    if (auto* energy = offers->GetComponent<EnergybarHandler>()) energy->UpdateAllEnergy();
}

// True also means that DisplayAdsController::instance is not null, which mystart relies on when it
// uses the instance without a test of its own.
bool MemoryOK() { return DisplayAdsController::instance && DisplayAdsController::instance->memeory_OK; }

void RefreshCurrency() {
    if (OffersManager* offers = OffersManager::instance) offers->UpdateCurrency();
}

// Null when the offers layer, its panel or the panel's component is absent, so each caller has to
// cope without a list.
AchievementPanel* OffersAchievements() {
    OffersManager* offers = OffersManager::instance;
    return offers && offers->achievementPanel ? offers->achievementPanel->GetComponent<AchievementPanel>() : nullptr;
}
}  // namespace

// ---- the win's pay, earned in the mission and saved with its unlock ----------------------------------
WinPay MissionCompleteScene::EarnWin(GameData& g, ProfileData& p, bool newLevel) {
    WinPay pay;
    // The bonus grows with the level: level 3 gives 3 * 200 = 600 gold. It and the platinum are
    // paid even when there is no PrefsHandler to read tallies from.
    pay.bonus = LevelselectionManager::currentLevel * kBonusPerLevel;
    PrefsHandler* tallies = PrefsHandler::instance;
    if (tallies) {
        pay.objective = tallies->ObjectiveRewardTemp;
        pay.bodyShot = tallies->BodyShotTemp;
        pay.headshot = tallies->HeadshotTemp;
        pay.explosive = tallies->ExplosivekillTemp;
        // Experience is taken for a new level only, so replaying a level earns gold and platinum
        // but leaves the experience as it was.
        if (newLevel) pay.xp = tallies->levelXP;
    }
    // With tallies of 100, 50, 30 and 0 on level 3, this comes to 180 + 600 = 780 gold.
    pay.gold = pay.objective + pay.bodyShot + pay.headshot + pay.explosive + pay.bonus;
    pay.platinum = kPlatinumReward;
    // This changes the record in memory only; nothing in EarnWin saves, so the caller must do it
    // afterwards.
    PayCoins(g, pay.gold, pay.platinum);
    RecordRanges::Grant(g.xp, pay.xp);
    // The count is assigned, not added, so winning level 3 again while the gun is still locked
    // puts it back to 24 whatever it had become.
    if (LevelselectionManager::currentLevel == 3 && !g.sniper[1].unlocked) g.sniper[1].weaponPurchaseWatchedAd = 24;
    if (tallies) {
        using std::chrono::duration_cast;
        // The cast drops the part of a minute left over: 3 min 50 s counts as 3, and 59 s as 0,
        // which the next test skips along with a negative span.
        const auto played = duration_cast<std::chrono::minutes>(tallies->endLevelTime - tallies->startLevelTime);
        if (played.count() > 0) RecordRanges::Grant(g.totalShootingTime, played.count());
        // The tallies must be read before this and cleared here, or the next win would pay them
        // again. The pay itself survives in lastWin, which the clearing does not touch.
        ClearTallies();
        tallies->lastWin = pay;
    }
    // What the mission and its pay counted up is unlocked now, to be announced on the result screen.
    AchievementPanel::UnlockEarned(g);
    // The rank has to be worked out after the experience is granted, because it is read from g.xp.
    // Without rank data the profile keeps the rank it had.
    if (RankData* ranks = SingltonClass::Instance ? SingltonClass::Instance->GetDataContainer() : nullptr) {
        p.playerRank = ranks->GetRank(g.xp);
        p.rankName = ranks->GetRankTitle(p.playerRank);
    }
    return pay;
}

// ---- creation: the win's pay becomes the score lines -------------------------------------------------
void MissionCompleteScene::Awake() {
    instance = this;
    // Without a PrefsHandler the screen falls back to a default WinPay. Since these fields are
    // overwritten here, values authored for them in the scene have no effect.
    const WinPay pay = PrefsHandler::instance ? PrefsHandler::instance->lastWin : WinPay{};
    ObjectiveAmount = pay.objective;
    BodyShotAmount = pay.bodyShot;
    HeadshotAmount = pay.headshot;
    ExplosiveAmount = pay.explosive;
    BonusRewardAmount = pay.bonus;
    TotalRewardAmount = pay.gold;
    TotalPlatinumAmount = pay.platinum;
    XpAmount = pay.xp;
    if (SingltonClass* holder = SingltonClass::Instance) AudioListener::volume = holder->profileData.globalVolume;
    GameplayManager::RefreshAdvertGates();
}

void MissionCompleteScene::Start() {
    PlayerRank();
    mystart();
    if (DisplayAdsController* ads = DisplayAdsController::instance; ads && ads->memeory_OK) {
        ads->DestroyBannerAd();
        ads->RequestSmallBannerAd();
    }
}

void MissionCompleteScene::OnDestroy() {
    // The test keeps a screen that is destroyed late from clearing the pointer of a newer one that
    // has already taken its place.
    if (instance == this) instance = nullptr;
}

// ---- rank ------------------------------------------------------------------------------------------
void MissionCompleteScene::PlayerRank() {
    SingltonClass* holder = SingltonClass::Instance;
    RankData* ranks = holder ? holder->GetDataContainer() : nullptr;
    // Even with no rank to show, counting must still start here, because the buttons only come at
    // the end of it.
    if (!holder || !ranks) {
        ShowScore();
        return;
    }
    ProfileData& profile = holder->profileData;
    const int xp = holder->gameData.xp;
    const int rank = ranks->GetRank(xp);
    // The remainder is the progress inside the current rank, and the cast to float keeps the
    // division from cutting it to 0. A quarter of the way gives 0.25 and the text "25 %"; the text
    // rounds down, so 0.999 reads "99 %". At the top rank there is nothing further to fill
    // towards, so the bar stays full.
    const float fill = profile.playerRank >= RankData::kTopRank
                           ? 1.f
                           : static_cast<float>(xp % RankData::kXpPerRank) / RankData::kXpPerRank;
    const std::string title = ranks->GetRankTitle(rank);
    if (Text* t = playerRankUI.amount.get()) t->text = std::to_string(static_cast<int>(fill * 100)) + " %";
    if (Text* t = playerRankUI.title.get()) t->text = title;
    if (Image* icon = playerRankUI.icon.get()) {
        icon->SetSprite(ranks->GetRankIcon(rank));
    }
    if (Image* bar = playerRankUI.slideImage.get()) {
        // An earlier tween on the same bar is stopped first, otherwise two of them would write
        // fillAmount if PlayerRank ran again.
        Tween::Kill(bar);
        Tween::Float(bar, bar->fillAmount, fill, 1, [bar](float v) { bar->fillAmount = v; });
    }
    // Rank 0 has no splash and counts at once. From rank 1 up the splash shows for 3 seconds, and
    // RankFalse then starts the counting.
    if (rank < 1) {
        ShowScore();
    } else {
        Show(rankBg, true);
        // The rank is the index into the effects, so a rank past the end of the list gets the
        // background alone.
        if (rank < static_cast<int>(rankParticle.size())) Show(rankParticle[static_cast<std::size_t>(rank)], true);
        Invoke("RankFalse", 3);
    }
    // The win saved the rank with the experience; only a rank that disagrees is written here.
    if (profile.playerRank == rank && profile.rankName == title) return;
    profile.playerRank = rank;
    profile.rankName = title;
    SaveLoadManager::SaveProfileData(profile);
}

// Hides every rank effect instead of remembering which one was shown, then carries on with the
// counting that PlayerRank put off.
void MissionCompleteScene::RankFalse() {
    Show(rankBg, false);
    for (auto& p : rankParticle) Show(p, false);
    ShowScore();
}

// ---- the first showing: the pay was made at the win ---------------------------------------------------
void MissionCompleteScene::mystart() {
    RefreshEnergy();
    if (MemoryOK()) DisplayAdsController::instance->ShowInterstitialAd();
    RefreshCurrency();
}

void MissionCompleteScene::ResetLevelAchievmentValues() { ClearTallies(); }

// Clears what the next mission adds up. The level's start and end times and lastWin are left
// alone, so the result screen can still show the pay afterwards.
void MissionCompleteScene::ClearTallies() {
    if (PrefsHandler* tallies = PrefsHandler::instance) {
        tallies->ObjectiveRewardTemp = 0;
        tallies->BodyShotTemp = 0;
        tallies->HeadshotTemp = 0;
        tallies->ExplosivekillTemp = 0;
        tallies->levelXP = 0;
    }
}

// ---- counting ---------------------------------------------------------------------------------------
void MissionCompleteScene::ShowScore() {
    // The values are read when this runs, so Awake must have filled the amounts. The two double
    // counters show the total after a doubled reward: 780 gold gives 1560, and 3 platinum gives 6.
    const std::pair<Ref<CountAnimation>*, int> targets[] = {
        {&ObjectAmountAnim, ObjectiveAmount},        {&BodyShotAmountAnim, BodyShotAmount},
        {&HeadshotAmountAnim, HeadshotAmount},       {&ExplosiveAmountAnim, ExplosiveAmount},
        {&BonusRewardAmountAnim, BonusRewardAmount}, {&TotalRewardAmountAnim, TotalRewardAmount},
        {&TotalPlatinumAmountAnim, TotalPlatinumAmount}, {&XpAmountAnim, XpAmount},
        {&doubleGoldRewardAnim, TotalRewardAmount * 2},  {&doublePlatinumRewardAnim, kPlatinumReward * 2},
    };
    // All targets are set before the first counter starts, because each counter hands on to the
    // next without coming back here.
    for (auto& [counter, value] : targets)
        if (CountAnimation* c = counter->get()) c->TargetValue = static_cast<float>(value);
    // Without a first counter the end of the counting is reported directly; otherwise the buttons
    // would never appear.
    if (CountAnimation* first = ObjectAmountAnim.get())
        first->StartCounting();
    else
        ScoreCountingDone();
}

void MissionCompleteScene::ScoreCountingDone() {
    // From here on AwardDoubleReward may announce achievements itself; before this point it leaves
    // them to the call at the end of this method.
    countingDone_ = true;
    Invoke("ShowButtons", 1);
    if (SingltonClass::Instance && SingltonClass::Instance->profileData.weaponVisit) ActiveGunBuyPanel();
    ActiveAchievementPanel();
}

void MissionCompleteScene::ActiveGunBuyPanel() {
    Show(updateGunForcePanel, true);
    if (AudioSource* s = countingAudioSource.get()) s->Stop();
}

void MissionCompleteScene::ShowButtons() {
    Show(buttons, true);
    GameData* g = Game();
    // The sniper panel opens along with the buttons after level 4, as long as that gun is still
    // locked.
    if (g && LevelselectionManager::currentLevel == 4 && !g->sniper[1].unlocked)
        if (OffersManager* offers = OffersManager::instance) Show(offers->sniperPanel, true);
}

// ---- double reward -----------------------------------------------------------------------------------
// The rewarded-advert controller pays through AwardDoubleReward once the advert is watched.
void MissionCompleteScene::DoubleRewards() {
    DisplayAdsController* ads = DisplayAdsController::instance;
    RewardedAdsController* rewarded = RewardedAdsController::instance;
    if (!ads || !rewarded || !ads->haveinternet || !ads->memeory_OK) return;
    // The purpose is set before the advert is shown, since the controller serves more than one
    // kind of reward call and must know which one this is.
    rewarded->currentAdCall = RewardedAdsController::AdCalling::DoubleReward;
    rewarded->ShowRewardedAd();
}

void MissionCompleteScene::AwardDoubleReward() {
    // The button goes dead with the payment, so the double is paid once.
    if (doublePaid_) return;
    doublePaid_ = true;
    if (Button* b = DoubleRewardBtn.get()) {
        b->SetInteractable(false);
        b->transform().SetLocalScale(glm::vec3(1));
    }
    if (Animator* a = doubleRewardanim.get()) a->SetEnabled(false);
    const glm::vec4 tint(224, 244, 244, 1);
    for (Image* img : {doubleRewardImg.get(), VideoIconImage.get()})
        if (img) img->color = tint;
    if (GameData* g = Game()) {
        // The single reward was already paid at the win, so adding the same amounts once more
        // makes the double: 780 + 780 = 1560 gold.
        PayCoins(*g, TotalRewardAmount, kPlatinumReward);
        // UnlockEarned stands first in the condition so that it runs even while the counters are
        // still going; in that case ScoreCountingDone announces the result later. It also comes
        // before the save, so new unlocks are stored together with the coins.
        if (AchievementPanel::UnlockEarned(*g) && countingDone_) ActiveAchievementPanel();
        SaveLoadManager::SaveGameData(*g);
    }
    RefreshCurrency();
    CoinBurst(goldRewardParticle, doubleGoldRewardAnim, true);
    CoinBurst(platinumRewardParticle, doublePlatinumRewardAnim, false);
}

// An authored effect flies from the counter; without one, the offers layer's coins do.
void MissionCompleteScene::CoinBurst(const TemplateRef& effect, const Ref<CountAnimation>& from, bool gold) {
    // The counter's rectangle is where the coins start, so without a counter there is no burst.
    // The payment is already done by then and does not depend on it.
    auto* rect = from ? from->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    if (effect) {
        SceneObject* copy = Instantiate(effect, glm::vec3(0), glm::quat(1, 0, 0, 0), &rect->transform());
        if (!copy) return;
        // The copy is a child of the counter, so a zero anchored position puts it at its anchor
        // there. It is placed and activated before the flight is launched.
        if (auto* rt = copy->GetComponent<RectTransform>()) rt->anchoredPosition = {0, 0};
        copy->SetActive(true);
        if (auto* flight = copy->GetComponent<TweenUIParticle>()) flight->Launch();
        return;
    }
    if (OffersManager* offers = OffersManager::instance) {
        if (gold)
            offers->ShowGoldParticles(rect);
        else
            offers->ShowPlatinumParticles(rect);
    }
}

void MissionCompleteScene::PayCoins(GameData& g, int gold, int platinum) {
    // The same gold goes into both goldCoins and totalGoldCoins. Saving is left to the caller.
    RecordRanges::Grant(g.goldCoins, gold);
    RecordRanges::Grant(g.totalGoldCoins, gold);
    RecordRanges::Grant(g.platinumCoin, platinum);
}

// Announces the first achievement waiting to be claimed and points the list at it.
void MissionCompleteScene::ActiveAchievementPanel() {
    if (AudioSource* s = countingAudioSource.get()) s->Stop();
    GameData* g = Game();
    // -1 means nothing is waiting, while 0 is a valid achievement, hence the tests against 0. A
    // missing game record also gives -1, so past the return below g can be used without another
    // test.
    waitingAchievement_ = g ? AchievementPanel::FirstUnclaimed(*g) : -1;
    Show(achievementNotice, waitingAchievement_ >= 0);
    if (waitingAchievement_ < 0) return;
    AchievementPanel* list = OffersAchievements();
    if (list) list->currentAchievement = waitingAchievement_;
    // If the list cannot be found the notice still appears, with an empty name.
    if (Text* t = achievementNoticeName.get()) t->SetText(list ? list->NameOf(waitingAchievement_) : std::string());
    if (Text* t = achievementNoticeLabel.get()) t->SetText(AchievementPanel::Label(*g, waitingAchievement_));
}

// Opens the list at the announced achievement, over this screen: its back comes back here.
void MissionCompleteScene::AchievementUnlocked() {
    AchievementPanel* list = OffersAchievements();
    if (!list) {
        Log::Error("Result screen: no achievement list to open");
        return;
    }
    Show(achievementNotice, false);
    // With nothing announced, the list opens at whichever achievement it already had selected.
    list->OpenOver(waitingAchievement_ >= 0 ? waitingAchievement_ : list->currentAchievement);
}

// ---- navigation --------------------------------------------------------------------------------------
// A level restarts where the level select starts it, so the level played is the level restarted.
std::string MissionCompleteScene::SceneOfLevel(int campaignLevel) { return LevelselectionManager::SceneOf(campaignLevel); }

void MissionCompleteScene::Next() {
    // The next level is not loaded from here: the flag is raised in the shared record and the main
    // menu is opened.
    if (GameData* g = Game()) g->playNextLevel = true;
    Loading::Open(Loading::kMainMenuScene);
}

void MissionCompleteScene::Restart() {
    GameData* g = Game();
    OffersManager* offers = OffersManager::instance;
    EnergybarHandler* energy = offers ? offers->GetComponent<EnergybarHandler>() : nullptr;
    // Energy is checked before anything is spent. With 1 bar left the restart goes ahead and
    // leaves 0; at 0 the energy panels open and the screen stays.
    if (g && g->energyBars <= 0) {
        if (offers) {
            Show(offers->notEnoughEnergyPanel, true);
            Show(offers->energyPanel, true);
        }
        if (energy) energy->UpdateAllEnergy();
        return;
    }
    // The scene is looked up before the energy is taken, so a level that has none costs the player
    // nothing.
    const std::string scene = SceneOfLevel(LevelselectionManager::currentLevel);
    if (scene.empty()) {
        Log::Error("Result screen: campaign level " + std::to_string(LevelselectionManager::currentLevel) +
                   " has no mission scene to restart");
        return;
    }
    if (g) {
        // The bar is taken and saved before loading begins, so quitting during the load does not
        // give it back.
        g->energyBars -= 1;
        SaveLoadManager::SaveGameData(*g);
    }
    if (energy) energy->UpdateAllEnergy();
    // Switched off so that a second press while the scene loads does not take another bar.
    if (Button* b = restartButton.get()) b->SetInteractable(false);
    Loading::Open(scene);
}

void MissionCompleteScene::Home() { LoadWithScreen(Loading::kMainMenuScene); }
void MissionCompleteScene::WeaponShop() { LoadWithScreen(Loading::kShopScene); }
void MissionCompleteScene::UddateGun() { LoadWithScreen(Loading::kShopScene); }

// Unlike Next and Restart, which go through Loading::Open, these exits use this scene's own
// loading canvas and slider. The routine is held in load_, a member of this component.
void MissionCompleteScene::LoadWithScreen(const std::string& scene) {
    Show(loadingCanvas, true);
    load_.Start(this, Loading::LoadRoutine(scene, 1, slider));
}
