// The HUD's timer, secondary-objective rows, pop-ups, fades and touch-control forwards.
#include <cstdio>

#include "hud/MissionStartPanelUI.h"
#include "hud/TouchControlsManager.h"
#include "hud/UIManager.h"
#include "hud/UIPopUpText.h"
#include "platform/anim/Tween.h"
#include "platform/ui/Ui.h"

NF_REGISTER(ObjectiveRow)
NF_REGISTER(ObjectiveUI)
NF_REGISTER(QuickActionUI)
NF_REGISTER(TaskEventUI)

void ObjectiveRow::Describe(TypeBuilder<ObjectiveRow>& t) {
    t.Field("label", &ObjectiveRow::label).Field("check", &ObjectiveRow::check);
}

void ObjectiveUI::Describe(TypeBuilder<ObjectiveUI>& t) { t.Field("objective", &ObjectiveUI::objective); }

void QuickActionUI::Describe(TypeBuilder<QuickActionUI>& t) {
    t.Field("actionPanel", &QuickActionUI::actionPanel)
        .Field("jumpActionBtn", &QuickActionUI::jumpActionBtn)
        .Field("slideActionBtn", &QuickActionUI::slideActionBtn);
}

void TaskEventUI::Describe(TypeBuilder<TaskEventUI>& t) { t.Field("executeBtn", &TaskEventUI::executeBtn); }

namespace {
// Fades a graphic's alpha from whatever it is now, so a fade that interrupts another starts from
// the alpha already reached. A null graphic is accepted, which lets callers pass the result of
// get() unchecked.
void FadeTo(Graphic* g, float alpha, float seconds) {
    if (!g) return;
    // Two tweens writing the same alpha would fight each frame, so the earlier one goes first.
    Tween::Kill(g);
    Tween::Float(g, g->color.a, alpha, seconds, [g](float v) { g->color.a = v; });
}
}  // namespace

// ---- timer and objective rows -----------------------------------------------------------------------
void UIManager::UpdateTimer(int seconds) {
    // Negative times show as 00:00. Minutes are not split into hours: 75 gives "01:15" and 3725
    // gives "62:05". Even the largest int gives only "35791394:07", well within the buffer.
    if (!timerText) return;
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    timerText->text = buf;
}

// Fills one row and clears its tick. An index outside the list is ignored, and the label and the
// check box are each optional. Because the tick is cleared here, ValidateSecondaryObjective has to
// come after this call for the same row, or its tick is lost.
void UIManager::SetSecondaryObjective(int index, const std::string& text) {
    if (index < 0 || index >= static_cast<int>(objectiveUI.objective.size())) return;
    ObjectiveRow& row = objectiveUI.objective[static_cast<std::size_t>(index)];
    if (Text* label = row.label.get()) {
        label->gameObject().SetActive(true);
        label->text = text;
    }
    if (Toggle* check = row.check.get()) check->SetIsOn(false);
}

void UIManager::ValidateSecondaryObjective(int index) {
    if (index < 0 || index >= static_cast<int>(objectiveUI.objective.size())) return;
    if (Toggle* check = objectiveUI.objective[static_cast<std::size_t>(index)].check.get()) check->SetIsOn(true);
}

// ---- pop-ups --------------------------------------------------------------------------------------------
void UIManager::ShowPopUpEvent(const std::string& kind, const std::string& msg) {
    // The kinds are matched exactly, including case; any other kind shows nothing.
    if (kind == "KillCount")
        ShowKillCount(msg);
    else if (kind == "XP")
        ShowXP(msg);
    else if (kind == "KillType")
        ShowKillType(msg);
}

void UIManager::ShowKillCount(const std::string& text) {
    if (UIPopUpText* p = m_UIPopUpText.get()) p->SetKillCount(text);
}

void UIManager::ShowXP(const std::string& text) {
    if (UIPopUpText* p = m_UIPopUpText.get()) p->SetXP(text);
}

void UIManager::ShowKillType(const std::string& text) {
    if (UIPopUpText* p = m_UIPopUpText.get()) p->SetKillType(text);
}

// ---- fades and the briefing reveal -------------------------------------------------------------------
Image* UIManager::GetScreenFader() {
    // Not a plain getter: it also switches the fader's object back on, since SpeedFade leaves it
    // inactive when it ends. The result is null when there is no fader.
    Image* f = fader.get();
    if (f && !f->gameObject().activeSelf()) f->gameObject().SetActive(true);
    return f;
}

void UIManager::SpeedFading(float duration) { speedFade_.Start(this, SpeedFade(duration)); }

// Covers the screen, holds, then uncovers it. The duration counts from the start of the
// half-second fade-in, so 2 gives about 1.5 seconds at full cover, and less than 0.5 turns the
// fade back before it is complete.
Routine UIManager::SpeedFade(float duration) {
    Image* f = GetScreenFader();
    if (!f) co_return;
    FadeTo(f, 1, 0.5f);
    co_await WaitForSeconds(duration);
    // The fader is fetched again because it may have gone during the wait; FadeTo accepts null.
    FadeTo(fader.get(), 0, 0.5f);
    // Outlasts the 0.5 second fade by 0.2, so the object is not switched off while still partly
    // visible.
    co_await WaitForSeconds(0.7f);
    if (fader) fader->gameObject().SetActive(false);
}

void UIManager::StartMissionInfoRoutine() { reveal_.Start(this, MissionInfoReveal()); }

// Timeline in seconds from the start: objectives begin to fade in at 1.5 and out at 3.5, when the
// mission name begins to appear; the name and episode texts are hidden at 7.5 as the fader starts
// to clear; the panel goes off at 11.5. Changing one wait shifts every later step.
Routine UIManager::MissionInfoReveal() {
    co_await WaitForSeconds(0.5f);
    co_await WaitForSeconds(1);
    MissionStartPanelUI* panel = missionStartPanelUI.get();
    if (!panel) co_return;
    for (auto& label : panel->objectivesText) FadeTo(label.get(), 1, 3);
    co_await WaitForSeconds(2);
    // Only 2 of the fade-in's 3 seconds have passed, so this replaces a fade still running and
    // starts from the alpha it reached.
    for (auto& label : panel->objectivesText) FadeTo(label.get(), 0, 3);
    FadeTo(panel->missionNameText.get(), 1, 3);
    co_await WaitForSeconds(1);
    co_await WaitForSeconds(3);
    for (Text* label : {panel->missionNameText.get(), panel->episodeText.get()})
        if (label) label->gameObject().SetActive(false);
    // This fade takes 6 seconds but the panel is switched off after 4, so the fader is still
    // clearing when the routine ends. The fader's object is left active.
    FadeTo(GetScreenFader(), 0, 6);
    co_await WaitForSeconds(4);
    panel->gameObject().SetActive(false);
}

void UIManager::EnableExecution() {
    if (taskEventUI.executeBtn) taskEventUI.executeBtn->SetActive(true);
}

void UIManager::DisableExecution() {
    if (taskEventUI.executeBtn) taskEventUI.executeBtn->SetActive(false);
}

// ---- touch-control forwards ---------------------------------------------------------------------------
void UIManager::EnableTouchControls() {
    // The forwards in this section fetch the manager at each call and do nothing when there is
    // none.
    if (TouchControlsManager* t = GetTouchControls()) t->EnableCompleteUI();
}

void UIManager::DisableTouchControls() {
    if (TouchControlsManager* t = GetTouchControls()) t->DisableCompleteUI();
}

void UIManager::EnableTouchControlsButton(const std::string& name) {
    if (TouchControlsManager* t = GetTouchControls()) t->EnableTouchControlsUI(name);
}

void UIManager::DisableTouchControlsButton(const std::string& name) {
    if (TouchControlsManager* t = GetTouchControls()) t->DisableTouchControlsUI(name);
}

void UIManager::DisableCurrentlyActiveTouchControls() {
    if (TouchControlsManager* t = GetTouchControls()) t->DisableCurrentlyActiveTouchControlsUI();
}

void UIManager::EnableLastActiveTouchControls() {
    if (TouchControlsManager* t = GetTouchControls()) t->EnableLastActiveTouchControlsUI();
}

void UIManager::UpdateTouchControlsCustomizationPref() {
    if (TouchControlsManager* t = GetTouchControls()) t->UpdateTouchControlsCustomizationPref();
}
