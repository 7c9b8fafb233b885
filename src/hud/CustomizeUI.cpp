/*
 * Edits controls live and stores them only on request. Select records the control and its
 * renderer, then GetCurrentBTn highlights it and sets the sliders from its stored values.
 * ChangeSize and ChangeOpacity alter just the live control. SaveUI and ResetUI hand the work to
 * the ButtonPos of each active button, then have the HUD reload its own controls from the store.
 */
#include "hud/CustomizeUI.h"

#include <string>

#include "data/PrefsHandler.h"
#include "hud/ButtonPos.h"
#include "hud/UIManager.h"
#include "platform/ui/Ui.h"

NF_REGISTER(CustomizeUI)

void CustomizeUI::Describe(TypeBuilder<CustomizeUI>& t) {
    using C = CustomizeUI;
    t.Field("ScalerSlider", &C::ScalerSlider)
        .Field("OpacitySlider", &C::OpacitySlider)
        .Field("SizeText", &C::SizeText)
        .Field("OpacityText", &C::OpacityText)
        .Field("Buttons", &C::Buttons)
        .Field("SelectedBtnColor", &C::SelectedBtnColor)
        .Field("NormalColor", &C::NormalColor)
        .Field("SavedText", &C::SavedText)
        .Field("ResetText", &C::ResetText)
        .State("SelectedBtn", &C::SelectedBtn)
        .State("SelectedBTnCanvas", &C::SelectedBTnCanvas)
        .State("RecentBtn", &C::RecentBtn)
        .State("CurrentBtnSize", &C::CurrentBtnSize)
        .State("CurrentOpacity", &C::CurrentOpacity)
        .Op("ChangeSize", &C::ChangeSize)
        .Op("ChangeOpacity", &C::ChangeOpacity)
        .Op("GetCurrentBTn", &C::GetCurrentBTn)
        .Op("ChangeBackColor", &C::ChangeBackColor)
        .Op("SetSliderScaleValue", &C::SetSliderScaleValue)
        .Op("SetSliderOpacValue", &C::SetSliderOpacValue)
        .Op("ResetUI", &C::ResetUI)
        .Op("SaveUI", &C::SaveUI)
        .Op("CloseText", &C::CloseText);
}

namespace {
void Tint(SceneObject* o, glm::vec4 color) {
    if (!o) return;
    if (auto* g = o->GetComponent<Graphic>()) g->SetTint(color);
}

// The cast cuts off the fraction: a slider at 1.259 reads "125%". Callers check the reference
// first.
std::string Percent(const Ref<Slider>& s) { return std::to_string(static_cast<int>(s->value * 100)) + "%"; }
}  // namespace

void CustomizeUI::Awake() { instance = this; }

void CustomizeUI::OnDestroy() {
    // Clears the pointer only if it is still this one, so a newer editor that has replaced it
    // stays reachable.
    if (instance == this) instance = nullptr;
}

void CustomizeUI::Update() {
    if (Text* t = SizeText.get(); t && ScalerSlider) t->SetText(Percent(ScalerSlider));
    if (Text* t = OpacityText.get(); t && OpacitySlider) t->SetText(Percent(OpacitySlider));
}

// A null control clears the selection, after which ChangeSize and ChangeOpacity do nothing.
// GetCurrentBTn then returns early, so the last highlight and the slider positions remain.
void CustomizeUI::Select(RectTransform* control) {
    SelectedBtn = control;
    SelectedBTnCanvas = control ? control->GetComponent<CanvasRenderer>() : nullptr;
    GetCurrentBTn();
}

void CustomizeUI::GetCurrentBTn() {
    RectTransform* selected = SelectedBtn.get();
    if (!selected) return;
    SceneObject& o = selected->gameObject();
    // These are the stored values, not the live ones: picking a control again after an unsaved
    // change sets the sliders to what was last saved.
    if (PrefsHandler* prefs = PrefsHandler::instance) {
        CurrentBtnSize = prefs->GetSize(o.name);
        CurrentOpacity = prefs->GetTrans(o.name);
    }
    // Must come before RecentBtn is updated, since it needs the previous control to take the
    // highlight off it.
    ChangeBackColor();
    RecentBtn = &o;
    // A stored 0 means never customised, so the slider shows 1, the normal size, instead of 0.
    SetSliderScaleValue(CurrentBtnSize == 0 ? 1 : CurrentBtnSize);
    SetSliderOpacValue(CurrentOpacity == 0 ? 1 : CurrentOpacity);
    for (Slider* s : {ScalerSlider.get(), OpacitySlider.get()})
        if (s) s->SetInteractable(true);
}

void CustomizeUI::ChangeBackColor() {
    SceneObject* selected = SelectedBtn ? &SelectedBtn->gameObject() : nullptr;
    // Picking the same control twice skips this step, and the control just keeps its highlight.
    if (SceneObject* recent = RecentBtn.get(); recent && recent != selected) Tint(recent, NormalColor);
    Tint(selected, SelectedBtnColor);
}

// The slider moves without telling its listeners, which would resize the control it just read.
void CustomizeUI::SetSliderScaleValue(float scale) {
    if (Slider* s = ScalerSlider.get()) s->SetValueWithoutNotify(scale);
}

void CustomizeUI::SetSliderOpacValue(float opac) {
    if (Slider* s = OpacitySlider.get()) s->SetValueWithoutNotify(opac);
}

void CustomizeUI::ChangeSize(float value) {
    // Touches the live control only; SaveUI later reads the scale back from the transform.
    if (RectTransform* r = SelectedBtn.get()) r->transform().SetLocalScale({value, value, 1});
}

void CustomizeUI::ChangeOpacity(float value) {
    if (CanvasRenderer* c = SelectedBTnCanvas.get()) c->alpha = value;
}

// Buttons inactive in the hierarchy are skipped and keep whatever the store holds for them.
void CustomizeUI::SaveUI() {
    for (auto& o : Buttons)
        if (o && o->activeInHierarchy())
            if (auto* b = o->GetComponent<ButtonPos>()) b->SaveAll();
    if (SavedText) SavedText->SetActive(true);
    // Comes after the loop, so the HUD reads the new values from the store.
    if (UIManager* hud = UIManager::Instance) hud->UpdateTouchControlsCustomizationPref();
    Invoke("CloseText", kNoticeSeconds);
}

// Needs no SaveUI afterwards: each ResetPos writes the defaults to the store itself. It also puts
// both sliders back to 1.
void CustomizeUI::ResetUI() {
    for (auto& o : Buttons)
        if (o && o->activeInHierarchy())
            if (auto* b = o->GetComponent<ButtonPos>()) b->ResetPos();
    if (ResetText) ResetText->SetActive(true);
    if (UIManager* hud = UIManager::Instance) hud->UpdateTouchControlsCustomizationPref();
    Invoke("CloseText", kNoticeSeconds);
}

// Serves both notices, so it hides each without asking which one was shown.
void CustomizeUI::CloseText() {
    if (SavedText) SavedText->SetActive(false);
    if (ResetText) ResetText->SetActive(false);
}
