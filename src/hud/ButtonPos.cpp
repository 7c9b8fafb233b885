/*
 * Moves one control's layout between the preference store, the fields held here and the live UI.
 * Enabling loads the store into the fields and applies them; a touch control then applies the
 * fields again each frame. Saving goes the other way, from the live UI straight to the store, so
 * the fields stay as they were until the next UpdateTouchControlsPref.
 */
#include "hud/ButtonPos.h"

#include <string>

#include "data/PrefsHandler.h"
#include "hud/CustomizeUI.h"
#include "platform/core/Log.h"
#include "platform/ui/Ui.h"

NF_REGISTER(ButtonPos)

void ButtonPos::Describe(TypeBuilder<ButtonPos>& t) {
    using B = ButtonPos;
    t.Field("isTouchControl", &B::isTouchControl)
        .Field("DefaultPosx", &B::DefaultPosx)
        .Field("DefaultPosy", &B::DefaultPosy)
        .State("tr", &B::tr)
        .State("rc", &B::rc)
        .State("scale", &B::scale)
        .State("opacity", &B::opacity)
        .State("pos", &B::pos)
        .Op("UpdateTouchControlsPref", &B::UpdateTouchControlsPref)
        .Op("UpdateValues", &B::UpdateValues)
        .Op("UpdateTouchControlsLocal", &B::UpdateTouchControlsLocal)
        .Op("ResetPos", &B::ResetPos)
        .Op("SaveAll", &B::SaveAll);
}

void ButtonPos::Awake() {
    // Both at 0 counts as not authored; a default of (0, 120) is kept as it is.
    if (DefaultPosx == 0 && DefaultPosy == 0)
        if (auto* r = GetComponent<RectTransform>()) {
            DefaultPosx = r->anchoredPosition.x;
            DefaultPosy = r->anchoredPosition.y;
        }
}

void ButtonPos::OnEnable() {
    // Fetched before the load below, which applies position and opacity through these two.
    tr = GetComponent<RectTransform>();
    rc = GetComponent<CanvasRenderer>();
    if (PrefsHandler::instance) UpdateTouchControlsPref();
}

// Works from the held fields, so the store is not read every frame.
void ButtonPos::LateUpdate() {
    if (isTouchControl) UpdateTouchControlsLocal();
}

void ButtonPos::UpdateTouchControlsPref() {
    PrefsHandler* prefs = PrefsHandler::instance;
    if (!prefs) return;
    const std::string& name = gameObject().name;
    // The object's name is the key: renaming the object loses its stored layout, and two controls
    // of one name share theirs.
    scale = prefs->GetSize(name);
    opacity = prefs->GetTrans(name);
    pos = prefs->GetPos(name);
    UpdateTouchControlsLocal();
}

// The depth scale stays 1: a flat 0 would leave the control's transform without an inverse, and
// with it the screen-to-control mapping that finds fingers on it. Only changes are written, so a
// layout held every frame does not count as a moved UI.
void ButtonPos::UpdateTouchControlsLocal() {
    glm::vec3 s(scale, scale, 1);
    if (scale != 0 && transform().localScale() != s) transform().SetLocalScale(s);
    if (opacity != 0)
        if (CanvasRenderer* c = rc.get()) c->alpha = opacity;
    if (pos.x != 0)
        if (RectTransform* r = tr.get(); r && r->anchoredPosition != pos) r->anchoredPosition = pos;
}

// Reads what is on screen rather than the held fields, because the editor changes the transform
// and renderer directly. Without a store or a rect nothing is written.
void ButtonPos::SaveAll() {
    PrefsHandler* prefs = PrefsHandler::instance;
    RectTransform* r = tr.get();
    if (!prefs || !r) return;
    const std::string& name = gameObject().name;
    // One number stands for both axes, as the scale is kept uniform.
    prefs->SetSize(name, transform().localScale().x);
    if (CanvasRenderer* c = rc.get()) prefs->SetOpacity(name, c->alpha);
    prefs->Setpos(name, r->anchoredPosition.x, r->anchoredPosition.y);
    Log::Info(name + " " + std::to_string(r->anchoredPosition.x) + " " + std::to_string(r->anchoredPosition.y));
}

void ButtonPos::ResetPos() {
    if (RectTransform* r = tr.get()) r->anchoredPosition = {DefaultPosx, DefaultPosy};
    transform().SetLocalScale({1, 1, 1});
    if (CanvasRenderer* c = rc.get()) c->alpha = 1;
    // The sliders show the reset values too; setting them this way does not notify their
    // listeners.
    if (CustomizeUI* ui = CustomizeUI::instance) {
        ui->SetSliderScaleValue(1);
        ui->SetSliderOpacValue(1);
    }
    if (PrefsHandler* prefs = PrefsHandler::instance) {
        const std::string& name = gameObject().name;
        prefs->SetSize(name, 1);
        prefs->SetOpacity(name, 1);
        prefs->Setpos(name, DefaultPosx, DefaultPosy);
    }
    // Refreshes the held fields from what was just stored; otherwise a touch control's next
    // LateUpdate would put the old layout back. A default x of 0 is skipped by this reload, but
    // the position was already set directly above.
    UpdateTouchControlsPref();
}
