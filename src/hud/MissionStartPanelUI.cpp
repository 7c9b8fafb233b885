/*
 * Fills in the briefing's labels, or hides them for a level without a mission. Each reference is
 * optional, so a panel may be authored with only some of the parts.
 */
#include "hud/MissionStartPanelUI.h"

#include "platform/ui/Ui.h"

NF_REGISTER(MissionStartPanelUI)

void MissionStartPanelUI::Describe(TypeBuilder<MissionStartPanelUI>& t) {
    using M = MissionStartPanelUI;
    t.Field("episodeText", &M::episodeText)
        .Field("missionNameText", &M::missionNameText)
        .Field("objectivesText", &M::objectivesText)
        .Field("objectivesPanel", &M::objectivesPanel)
        .Field("midPanel", &M::midPanel)
        .Op("SetNoMission", &M::SetNoMission);
}

void MissionStartPanelUI::SetMissionInfo(const std::string&, const std::string& mission, const std::string& name,
                                         const std::vector<std::string>& objectives) {
    // Mission "3" reads "EPISODE  3"; "0" blanks the label but leaves its object active.
    if (Text* t = episodeText.get()) t->text = mission == "0" ? std::string() : "EPISODE  " + mission;
    if (Text* t = missionNameText.get()) t->text = name;
    // A level with fewer objectives than labels leaves the rest empty.
    for (std::size_t i = 0; i < objectivesText.size(); ++i)
        if (Text* t = objectivesText[i].get()) t->text = i < objectives.size() ? objectives[i] : std::string();
}

// Switches the objects off rather than clearing their text. SetMissionInfo writes text only, so it
// does not bring them back.
void MissionStartPanelUI::SetNoMission() {
    // Accepts null, which lets the calls below pass on missing references.
    auto hide = [](SceneObject* o) {
        if (o) o->SetActive(false);
    };
    hide(episodeText ? &episodeText->gameObject() : nullptr);
    hide(missionNameText ? &missionNameText->gameObject() : nullptr);
    hide(objectivesPanel.get());
    hide(midPanel.get());
    // The labels are hidden one by one as well, so they need not sit inside `objectivesPanel`.
    for (auto& label : objectivesText) hide(label ? &label->gameObject() : nullptr);
}
