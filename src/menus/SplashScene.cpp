/*
 * Runs two independent routines from Start, one loading the main menu behind a progress bar and
 * one requesting an interstitial if an ads controller exists.
 */
#include "menus/SplashScene.h"

#include "ads/DisplayAdsController.h"
#include "menus/Loading.h"
#include "platform/ui/Ui.h"

NF_REGISTER(SplashScene)

void SplashScene::Describe(TypeBuilder<SplashScene>& t) {
    t.Field("slider", &SplashScene::slider).Field("loadingBar", &SplashScene::loadingBar);
}

void SplashScene::Start() {
    StartRoutine(LoadMenu());
    StartRoutine(AskForInterstitial());
}

Routine SplashScene::LoadMenu() {
    if (loadingBar) loadingBar->SetActive(true);
    // Counted in real time, so a changed time scale cannot stretch or freeze it.
    co_await WaitForSecondsRealtime(1);
    co_await Loading::LoadRoutine(Loading::kMainMenuScene, 3, slider);
}

Routine SplashScene::AskForInterstitial() {
    co_await WaitForSeconds(1);
    if (DisplayAdsController::instance) DisplayAdsController::instance->RequestInterstitial();
}
