// The player's touch layout: stored per control name, applied to the mission's controls, edited on the
// layout editor (select, drag, scale, fade, save, reset), and the control sets switched by name.
#include <gtest/gtest.h>

#include "data/PrefsHandler.h"
#include "hud/ButtonPos.h"
#include "hud/CustomizeUI.h"
#include "hud/TouchControlsManager.h"
#include "hud/UIDrag.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

namespace {
// A 1280x720 canvas, one unit per pixel: anchored at the centre, (x, y) shows at (640 + x, 360 - y).
class TouchLayoutTest : public EngineFixture {
protected:
    // The store is emptied before any control exists, so a layout saved by one test cannot reach
    // the controls of the next. No frame is run here: tests store their values and build their
    // controls first, then call Frames.
    void SetUp() override {
        EngineFixture::SetUp();
        UseFreshDataFolder();
        Prefs::Reset();
        scene = &SceneManager::CreateScene("Test");
        scene->CreateObject("Prefs")->AddComponent<PrefsHandler>();
        SceneObject* c = scene->CreateObject("Canvas");
        c->AddComponent<RectTransform>();
        c->AddComponent<Canvas>();
        canvas = c;
    }
    // Builds a 90 x 90 control under the canvas, or under the given parent. The object's name is
    // also the prefix of its stored keys, so two controls with the same name share one layout. The
    // mission flag decides whether the control keeps forcing that layout on itself or takes it
    // just once.
    SceneObject* Control(const std::string& name, glm::vec2 pos, bool mission, SceneObject* parent = nullptr) {
        SceneObject* o = scene->CreateObject(name, &(parent ? parent : canvas)->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = {90, 90};
        o->AddComponent<Image>();
        o->AddComponent<CanvasRenderer>();
        o->AddComponent<ButtonPos>()->isTouchControl = mission;
        return o;
    }
    static glm::vec2 At(SceneObject* o) { return o->GetComponent<RectTransform>()->anchoredPosition; }
    static float Scale(SceneObject* o) { return o->transform().localScale().x; }
    static float Alpha(SceneObject* o) { return o->GetComponent<CanvasRenderer>()->alpha; }
    // Writes the four keys of one control: "Fire" gives FireScale, FireOpacity, Firex and Firey,
    // the same keys the editor tests expect SaveUI to write.
    static void Store(const std::string& name, float scale, float opacity, glm::vec2 pos) {
        Prefs::SetFloat(name + "Scale", scale);
        Prefs::SetFloat(name + "Opacity", opacity);
        Prefs::SetFloat(name + "x", pos.x);
        Prefs::SetFloat(name + "y", pos.y);
    }
    Scene* scene = nullptr;
    SceneObject* canvas = nullptr;
};

// Zero stands for "no value" in scale, opacity and x separately. AtXZero stores (0, 75) but keeps
// its authored (-100, 100), since x alone decides whether the position is used; ScaledToZero keeps
// scale and alpha 1 yet still moves to (10, 10).
TEST_F(TouchLayoutTest, AStoredLayoutIsAppliedFieldByFieldAndZeroMeansNeverCustomised) {
    struct Case {
        const char* name;
        float scale, opacity;
        glm::vec2 pos;
        float wantScale, wantAlpha;
        glm::vec2 wantPos;
    } cases[] = {
        {"Moved", 1.3f, 0.5f, {40, -20}, 1.3f, 0.5f, {40, -20}},
        {"AtXZero", 1.2f, 0.6f, {0, 75}, 1.2f, 0.6f, {-100, 100}},  // y is not applied either
        {"ScaledToZero", 0, 0, {10, 10}, 1, 1, {10, 10}},
        {"NeverStored", 0, 0, {0, 0}, 1, 1, {-100, 100}},
    };
    std::vector<SceneObject*> controls;
    for (const Case& c : cases) {
        // NeverStored gets no keys at all, so a missing key and a stored zero are both covered.
        if (c.scale || c.opacity || c.pos.x || c.pos.y) Store(c.name, c.scale, c.opacity, c.pos);
        controls.push_back(Control(c.name, {-100, 100}, true));
    }
    // One frame lets the controls read the store and apply it before anything is compared.
    Frames(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_FLOAT_EQ(Scale(controls[i]), cases[i].wantScale);
        EXPECT_FLOAT_EQ(Alpha(controls[i]), cases[i].wantAlpha);
        EXPECT_EQ(At(controls[i]), cases[i].wantPos);
    }
}

TEST_F(TouchLayoutTest, AMissionControlHoldsItsLayoutAgainstOtherChangesButTheEditorsCopyDoesNot) {
    Store("Fire", 1.5f, 0.7f, {300, -200});
    SceneObject* mission = Control("Fire", {0, 0}, true);
    SceneObject* copy = Control("Fire", {0, 0}, false);
    Frames(1);
    // Both copies have taken the stored layout by now; they are moved off it by hand to see which
    // of them goes back.
    for (SceneObject* o : {mission, copy}) o->GetComponent<RectTransform>()->anchoredPosition = {5, 5};
    Frames(1);
    // The mission's copy is put back within one frame. The editor's copy must stay where it was
    // moved, or dragging it could never work.
    EXPECT_EQ(At(mission), glm::vec2(300, -200));
    EXPECT_EQ(At(copy), glm::vec2(5, 5));
}

// The editor: press a control, size and fade it, drag it, save; the mission's control takes it up.
class LayoutEditorTest : public TouchLayoutTest {
protected:
    // Builds two controls named Fire that share one set of stored keys: hudFire in the mission's
    // set and fire in the editor. Only the editor's copies get UIDrag and are listed in Buttons,
    // so hudFire can change place only through the store.
    void SetUp() override {
        TouchLayoutTest::SetUp();
        // The mission's controls first, so the editor draws (and takes presses) above them.
        hud = scene->CreateObject("Hud", &canvas->transform());
        hud->AddComponent<RectTransform>();
        hudFire = Control("Fire", {200, -150}, true, hud);
        SceneObject* e = scene->CreateObject("Editor", &canvas->transform());
        e->AddComponent<RectTransform>();
        editor = e->AddComponent<CustomizeUI>();
        for (const char* n : {"Size", "Opacity"}) {
            SceneObject* s = scene->CreateObject(n, &e->transform());
            s->AddComponent<RectTransform>();
            auto* slider = s->AddComponent<Slider>();
            // The range has to hold the values the tests put on the sliders, such as 1.4 and 0.6.
            slider->minValue = 0;
            slider->maxValue = 2;
            (std::string(n) == "Size" ? editor->ScalerSlider : editor->OpacitySlider) = slider;
        }
        for (const char* n : {"SizeText", "OpacityText"}) {
            SceneObject* t = scene->CreateObject(n, &e->transform());
            t->AddComponent<RectTransform>();
            (std::string(n) == "SizeText" ? editor->SizeText : editor->OpacityText) = t->AddComponent<Text>();
        }
        for (const char* n : {"Saved", "Reset"}) {
            SceneObject* t = scene->CreateObject(n, &e->transform());
            // The notices start switched off, so finding one active later shows that saving or
            // resetting opened it.
            t->SetActive(false);
            (std::string(n) == "Saved" ? editor->SavedText : editor->ResetText) = t;
        }
        fire = Control("Fire", {200, -150}, false, e);
        fire->AddComponent<UIDrag>();
        jump = Control("Jump", {300, -100}, false, e);
        jump->AddComponent<UIDrag>();
        editor->Buttons = {fire, jump};
        manager = scene->CreateObject("Controls")->AddComponent<TouchControlsManager>();
        // The manager knows the mission's controls by this one set, whose object is the parent of
        // hudFire, not the control itself.
        manager->touchControlsUI = {{"Mission", hud}};
        Frames(1);
    }
    // Press and release get a frame each, so that the interface sees two separate states of the
    // pointer.
    void Tap(glm::vec2 p) {
        Input::FeedPointer(0, PointerKind::Down, p.x, p.y);
        Frames(1);
        Input::FeedPointer(0, PointerKind::Up, p.x, p.y);
        Frames(1);
    }
    CustomizeUI* editor = nullptr;
    SceneObject *fire = nullptr, *jump = nullptr, *hud = nullptr, *hudFire = nullptr;
    TouchControlsManager* manager = nullptr;
};

TEST_F(LayoutEditorTest, APressSelectsTintsAndSetsTheSlidersToTheStoredValuesOrOne) {
    // The layout is stored before the press because the press is what brings the stored values to
    // the sliders.
    Store("Jump", 1.4f, 0.6f, {300, -100});
    // Jump sits at (300, -100), which shows at pixel (940, 460): canvas y counts up and pointer y
    // counts down.
    Tap({640 + 300, 360 + 100});
    EXPECT_EQ(editor->SelectedBtn.get(), jump->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(editor->ScalerSlider->value, 1.4f);
    EXPECT_FLOAT_EQ(editor->OpacitySlider->value, 0.6f);
    EXPECT_TRUE(editor->ScalerSlider->interactable);
    EXPECT_EQ(jump->GetComponent<Image>()->tint(), editor->SelectedBtnColor);
    // The percentages are compared one frame after the press: 1.4 reads as "140%" and 0.6 as
    // "60%".
    Frames(1);
    EXPECT_EQ(editor->SizeText->text, "140%");
    EXPECT_EQ(editor->OpacityText->text, "60%");

    Tap({640 + 200, 360 + 150});  // never stored: both sliders show 1
    EXPECT_EQ(editor->SelectedBtn.get(), fire->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(editor->ScalerSlider->value, 1);
    EXPECT_FLOAT_EQ(editor->OpacitySlider->value, 1);
    // Selecting Fire must also give the earlier selection its normal colour back, so that one
    // control at a time is tinted.
    EXPECT_EQ(jump->GetComponent<Image>()->tint(), editor->NormalColor);
}

TEST_F(LayoutEditorTest, ADraggedScaledFadedControlIsSavedAndTheMissionControlTakesItUp) {
    // From pixel (840, 510) to (540, 310) is 300 left and 200 up. With y turned over, the control
    // goes from (200, -150) to (-100, 50).
    glm::vec2 from{640 + 200, 360 + 150}, to{640 - 100, 360 - 50};
    Input::FeedPointer(0, PointerKind::Down, from.x, from.y);
    Frames(1);
    // Five moves of (-60, -40) pixels, one a frame, so the drag has to add up over several frames
    // and not just jump once.
    for (int i = 1; i <= 5; ++i) {
        glm::vec2 p = from + (to - from) * (i / 5.f);
        Input::FeedPointer(0, PointerKind::Move, p.x, p.y);
        Frames(1);
    }
    Input::FeedPointer(0, PointerKind::Up, to.x, to.y);
    Frames(1);
    EXPECT_NEAR(At(fire).x, -100, 0.01);
    EXPECT_NEAR(At(fire).y, 50, 0.01);
    // Both calls act on the selected control, which is Fire since the press that began the drag.
    editor->ChangeSize(1.25f);
    editor->ChangeOpacity(0.5f);
    jump->SetActive(false);  // inactive controls are neither saved nor reset
    editor->SaveUI();
    EXPECT_NEAR(Prefs::GetFloat("Firex"), -100, 0.01);
    EXPECT_NEAR(Prefs::GetFloat("Firey"), 50, 0.01);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("FireScale"), 1.25f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("FireOpacity"), 0.5f);
    EXPECT_FALSE(Prefs::HasKey("Jumpx"));
    EXPECT_TRUE(editor->SavedText->activeSelf());
    Frames(1);
    // The manager re-read the store for the mission's copy without a new mission.
    manager->UpdateTouchControlsCustomizationPref();
    // The re-read values are looked at after a frame, once the mission's control has had its turn
    // to apply them.
    Frames(1);
    EXPECT_NEAR(At(hudFire).x, -100, 0.01);
    EXPECT_FLOAT_EQ(Scale(hudFire), 1.25f);
    EXPECT_FLOAT_EQ(Alpha(hudFire), 0.5f);
    // The extra 0.1 s carries the clock past the moment the notice is due to disappear.
    Run(CustomizeUI::kNoticeSeconds + 0.1);
    EXPECT_FALSE(editor->SavedText->activeSelf());

    // Reset puts the authored place back, stores it, and leaves the inactive one alone.
    editor->ResetUI();
    // This is the place the control had when the editor first saw it, not the (-100, 50) it was
    // saved at.
    EXPECT_EQ(At(fire), glm::vec2(200, -150));
    EXPECT_FLOAT_EQ(Scale(fire), 1);
    // Reset writes the authored values instead of deleting the keys, so the store now holds scale
    // 1 and x 200 for Fire.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("FireScale"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Firex"), 200);
    EXPECT_FALSE(Prefs::HasKey("Jumpx"));
    EXPECT_TRUE(editor->ResetText->activeSelf());
}

// Limits are set on the centre of the control, not on its edges, and they are not the same on all
// sides: at the bottom the centre may go past the edge, at the top it may not.
TEST_F(LayoutEditorTest, ADraggedControlIsHeldOnScreenWithItsOddBottomMargin) {
    RectTransform* r = fire->GetComponent<RectTransform>();
    // Unheld, this would show with its centre at pixel (-1360, 2360).
    r->anchoredPosition = {-2000, -2000};  // far off the bottom-left
    Frames(2);
    // Pivot at least w/3 in from the left, and at most h/3 below the bottom edge.
    UiRect s = r->screenRect();
    // A third of the 90 unit width is 30, so the centre stops 30 pixels inside the left edge. The
    // bottom stop is 30 pixels below the 720 line, at 750.
    EXPECT_NEAR(s.x + s.width / 2, 30, 0.5);
    EXPECT_NEAR(s.y + s.height / 2, 720 + 30, 0.5);
    r->anchoredPosition = {2000, 2000};  // off the top-right
    Frames(2);
    s = r->screenRect();
    // On the right the centre stops at 1280 - 30 = 1250, and at the top 30 pixels below the edge,
    // so part of the control stays visible in that corner.
    EXPECT_NEAR(s.x + s.width / 2, 1280 - 30, 0.5);
    EXPECT_NEAR(s.y + s.height / 2, 30, 0.5);
}

// ---- the control sets ----------------------------------------------------------------------------------
TEST_F(TouchLayoutTest, ControlSetsSwitchByNameAndTheLastActiveOnesComeBackExactly) {
    auto* m = scene->CreateObject("Controls")->AddComponent<TouchControlsManager>();
    SceneObject* a = scene->CreateObject("A");
    SceneObject* b1 = scene->CreateObject("B1");
    SceneObject* b2 = scene->CreateObject("B2");
    SceneObject* c = scene->CreateObject("C");
    // C starts off, so the restore at the end can be seen to leave alone what was not on before.
    c->SetActive(false);
    m->touchControlsUI = {{"A", a}, {"B", b1}, {"B", b2}, {"C", c}};
    m->DisableTouchControlsUI("B");  // the first record only
    EXPECT_FALSE(b1->activeSelf());
    EXPECT_TRUE(b2->activeSelf());
    // Brings b1 back so that both B records are on before the list call has to switch them off.
    m->EnableTouchControlsUI("B");
    // A name without a record is passed over and does not stop the rest of the list.
    m->DisableSpecificLevelControls({"B", "Nothing"});  // every record of the name
    EXPECT_FALSE(b1->activeSelf());
    EXPECT_FALSE(b2->activeSelf());
    EXPECT_EQ(m->GetTouchControlsUI("B"), b1);
    EXPECT_EQ(m->GetTouchControlsUI("Nothing"), nullptr);

    // From here A and b1 are on, b2 and C are off. Those first two are what the manager has to
    // remember.
    m->EnableTouchControlsUI("B");
    m->DisableCurrentlyActiveTouchControlsUI();
    m->DisableCurrentlyActiveTouchControlsUI();  // nothing is on: adds nothing
    // Still the two objects from the first call. If the second call cleared or replaced the list,
    // nothing could be restored afterwards.
    EXPECT_EQ(m->currentActiveUIList.size(), 2u);
    EXPECT_FALSE(a->activeSelf());
    m->EnableLastActiveTouchControlsUI();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b1->activeSelf());
    EXPECT_FALSE(b2->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    // The list is emptied by the restore, so the next switch-off starts from a clean record.
    EXPECT_TRUE(m->currentActiveUIList.empty());
}

// The open handler is a toggle: a second press closes the panel. The third press is there so that
// the close handler has an open panel to act on.
TEST_F(TouchLayoutTest, TheScopePanelTogglesOpensTwiceToClosedAndCloses) {
    auto* m = scene->CreateObject("Controls")->AddComponent<TouchControlsManager>();
    SceneObject* panel = scene->CreateObject("ScopePanel");
    panel->SetActive(false);
    m->scopeUI.scopePanel = panel;
    m->OnClickOpenScopePanel();
    EXPECT_TRUE(panel->activeSelf());
    m->OnClickOpenScopePanel();
    EXPECT_FALSE(panel->activeSelf());
    m->OnClickOpenScopePanel();
    m->OnClickCloseScopePanel();
    EXPECT_FALSE(panel->activeSelf());
}
}  // namespace
