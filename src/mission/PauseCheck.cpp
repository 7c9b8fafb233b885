/*
 * Adjusts the pause panel each time it is enabled, in one pass over optional parts, so an unset
 * reference or a missing component skips only the steps that need it. For a level without
 * objectives the rows are cleared first, then row 0 is switched back on, its text a moment later
 * from a routine.
 */
#include "mission/PauseCheck.h"

#include "data/SingltonClass.h"
#include "hud/ObjectivesPopulator.h"
#include "platform/ui/Ui.h"
#include "results/ObjectivesCheckBox.h"

NF_REGISTER(PauseCheck)

void PauseCheck::Describe(TypeBuilder<PauseCheck>& t) {
    using P = PauseCheck;
    t.Field("homeBtn", &P::homeBtn)
        .Field("restartBtn", &P::restartBtn)
        .Field("isNoObjective", &P::isNoObjective)
        .Field("noObjectiveText", &P::noObjectiveText)
        .Field("topBar", &P::topBar);
}

void PauseCheck::OnEnable() {
    const SingltonClass* holder = SingltonClass::Instance;
    if (holder && holder->profileData.isFirstLaunch)
        if (SceneObject* home = homeBtn.get()) home->SetActive(false);
    if (isNoObjective) {
        auto* checks = GetComponent<ObjectivesCheckBox>();
        auto* lines = GetComponent<ObjectivesPopulator>();
        // Both DisableAll calls come before row 0 is shown, so they cannot undo it.
        if (checks) checks->DisableAll();
        if (lines) lines->DisableAll();
        if (SceneObject* cross = checks ? checks->GetObjectiveNotDoneCheckBox(0) : nullptr) cross->SetActive(true);
        if (lines) line_.Start(this, ShowNoObjectiveLine(lines));
    }
    if (SceneObject* bar = topBar.get()) bar->SetActive(false);
}

Routine PauseCheck::ShowNoObjectiveLine(ObjectivesPopulator* lines) {
    co_await WaitForSecondsRealtime(kLineDelay);
    if (Text* line = lines->GetObjectiveText(0)) {
        line->SetText(noObjectiveText);
        line->gameObject().SetActive(true);
    }
}
