/*
 * Adds up frame time while a mission is under way and reports whole seconds. Before launch, after
 * the end or without a gameplay manager, the time stands still but is kept.
 */
#include "hud/MissionClock.h"

#include <cmath>

#include "mission/GameplayManager.h"
#include "platform/core/Time.h"

NF_REGISTER(MissionClock)

void MissionClock::Describe(TypeBuilder<MissionClock>& t) {
    t.Field("onSecond", &MissionClock::onSecond).State("elapsed", &MissionClock::elapsed);
}

void MissionClock::Update() {
    GameplayManager* gm = GameplayManager::Instance;
    if (!gm || !gm->isPlayerLaunched || gm->levelCompleted || gm->levelFailed) return;
    elapsed += Time::deltaTime();
    const int whole = static_cast<int>(std::floor(elapsed));
    // `shown_` starts at -1, so the first running frame raises 0. A long frame from 2.9 to 5.1
    // raises only 5.
    if (whole == shown_) return;
    shown_ = whole;
    onSecond.Invoke(whole);
}
