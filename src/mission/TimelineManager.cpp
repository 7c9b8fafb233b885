/*
 * Switches the scene between cutscene and play. ActivateTimeline shows one timeline and takes away
 * the main camera, controls and UI; OnCutsceneEnd raises the cutscene's complete event and passes
 * to StopTimeline, which either loads the game-over step or gives everything back and launches the
 * mission. The index and the two flags carry state from one call to the next, so IsEndingCutscene
 * and IsOpenTimeline must be called before the stop they are meant for. Skits run beside this and
 * leave that state alone.
 */
#include "mission/TimelineManager.h"

#include "data/SingltonClass.h"
#include "menus/SoundManager.h"
#include "mission/GameplayManager.h"
#include "mission/Level.h"
#include "mission/TimelineEvent.h"

NF_REGISTER(TimelineInfo)
NF_REGISTER(TimelineManager)

void TimelineInfo::Describe(TypeBuilder<TimelineInfo>& t) {
    t.Field("timelineObj", &TimelineInfo::timelineObj)
        .Field("startTimelineEvent", &TimelineInfo::startTimelineEvent)
        .Field("stopTimelineEvent", &TimelineInfo::stopTimelineEvent)
        .Field("keepEnableOnEnd", &TimelineInfo::keepEnableOnEnd);
}

void TimelineManager::Describe(TypeBuilder<TimelineManager>& t) {
    using T = TimelineManager;
    t.Field("fps_timelines", &T::fps_timelines)
        .Field("skits_timelines", &T::skits_timelines)
        .Field("skipBtn", &T::skipBtn)
        .Field("timelineAssets", &T::timelineAssets)
        .Field("cutsceneCam", &T::cutsceneCam)
        .Field("mainCam", &T::mainCam)
        .State("index", &T::index)
        .State("isEndingScene", &T::isEndingScene)
        .State("isOpenedTimeline", &T::isOpenedTimeline)
        .Op("ActivateTimeline", &T::ActivateTimeline)
        .Op("StopTimeline", &T::StopTimeline)
        .Op("OnCutsceneEnd", &T::OnCutsceneEnd)
        .Op("EnableSkipButton", &T::EnableSkipButton)
        .Op("IsEndingCutscene", &T::IsEndingCutscene)
        .Op("IsOpenTimeline", &T::IsOpenTimeline)
        .Op("ActivateCutsceneCamera", &T::ActivateCutsceneCamera)
        .Op("DeactivateCutsceneCamera", &T::DeactivateCutsceneCamera)
        .Op("ActivateSkit", &T::ActivateSkit)
        .Op("DelayedSidable", &T::DelayedSidable);
}

namespace {
void Show(const Ref<SceneObject>& o, bool status) {
    if (SceneObject* p = o.get()) p->SetActive(status);
}
}  // namespace

// Null when index is out of range; callers then skip the timeline's object and events but still
// switch cameras and controls.
TimelineInfo* TimelineManager::Current() {
    if (index < 0 || index >= static_cast<int>(fps_timelines.size())) return nullptr;
    return &fps_timelines[static_cast<std::size_t>(index)];
}

void TimelineManager::ActivateTimeline(int timelineIndex) {
    // The chosen timeline is hidden too, so one that was already active is activated anew, which
    // is what plays it.
    for (auto& t : fps_timelines) Show(t.timelineObj, false);
    index = timelineIndex;
    GameplayManager* gm = GameplayManager::Instance;
    if (gm) {
        // With a mission controller present its cameras replace the authored ones; without it the
        // authored references stay in use.
        mainCam = gm->mainCamera;
        cutsceneCam = gm->cutSceneCamera;
    }
    Show(mainCam, false);
    if (TimelineInfo* t = Current()) {
        Show(t->timelineObj, true);
        t->startTimelineEvent.Invoke();
    }
    if (gm) {
        gm->DisableControls();
        gm->DisableUI();
    }
}

void TimelineManager::OnCutsceneEnd() {
    // The complete event comes before StopTimeline, so a listener can still set either flag for
    // this very stop.
    if (TimelineInfo* t = Current(); t && t->timelineObj)
        if (auto* events = t->timelineObj->GetComponent<TimelineEvent>()) events->OnCutsceneCompleteEvent.Invoke();
    Show(skipBtn, false);
    StopTimeline();
}

void TimelineManager::StopTimeline() {
    GameplayManager* gm = GameplayManager::Instance;
    // The flag is cleared as it is used, so it covers one stop. On this path the cameras, the
    // controls and the timeline's stop event are left untouched.
    if (isEndingScene) {
        isEndingScene = false;
        if (gm) gm->LoadGameOver();
    } else {
        Level* level = gm ? gm->GetCurrentLevel() : nullptr;
        if (gm && level && level->cutsceneOnStart) gm->chapterStartEvent.Invoke();
        Show(mainCam, true);
        Show(cutsceneCam, false);
        if (TimelineInfo* t = Current()) {
            // Normally hides the finished timeline; after IsOpenTimeline it stays shown, for this
            // stop only, since the flag is reset below.
            Show(t->timelineObj, isOpenedTimeline);
            t->stopTimelineEvent.Invoke();
        }
        if (gm) {
            gm->EnableControls();
            gm->EnableUI();
            gm->Launch();
        }
        // The player's cutscene model is hidden on the next frame, not in this one.
        StartRoutine(NextFrameSidable());
        if (SoundManager::Instance) SoundManager::Instance->PlayGameplayAudio1();
        isOpenedTimeline = false;
    }
    Show(timelineAssets, false);
}

Routine TimelineManager::NextFrameSidable() {
    co_await NextFrame();
    DelayedSidable();
}

void TimelineManager::EnableSkipButton(bool status) {
    SingltonClass* holder = SingltonClass::Instance;
    // On a first launch, or without a profile holder, the request is ignored whether it shows or
    // hides; OnCutsceneEnd hides the button directly instead.
    if (holder && !holder->profileData.isFirstLaunch && skipBtn) skipBtn->SetActive(status);
}

void TimelineManager::IsEndingCutscene(bool endingScene) { isEndingScene = endingScene; }

void TimelineManager::IsOpenTimeline() { isOpenedTimeline = true; }

void TimelineManager::ActivateCutsceneCamera() { Show(cutsceneCam, true); }

void TimelineManager::DeactivateCutsceneCamera() { Show(cutsceneCam, false); }

void TimelineManager::ActivateSkit(int timelineIndex) {
    for (auto& s : skits_timelines) Show(s.timelineObj, false);
    // Skits are numbered from 1, unlike timelines: 1 picks entry 0, while 0 or a number past the
    // end leaves all skits hidden.
    const int i = timelineIndex - 1;
    if (i < 0 || i >= static_cast<int>(skits_timelines.size())) return;
    TimelineInfo& skit = skits_timelines[static_cast<std::size_t>(i)];
    Show(skit.timelineObj, true);
    skit.startTimelineEvent.Invoke();
}

void TimelineManager::DelayedSidable() {
    if (GameplayManager* gm = GameplayManager::Instance) Show(gm->assaultPlayer.playerCutsceneModel, false);
}
