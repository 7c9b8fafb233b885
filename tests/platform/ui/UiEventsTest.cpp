/*
 * Feeds made-up pointer, key, text and wheel events into the UI and checks which objects are hit,
 * which handlers run and how the widgets change. Pointer helpers hand events straight to Ui, so
 * their effects can be read back at once; springing, coasting and group start-up need Frames to
 * let time pass. One group of tests builds its canvases in code, the other loads a menu scene from
 * a temporary project and clicks its buttons by path. The last test goes through Input instead,
 * where events reach the UI when a frame runs. Coordinates are screen pixels, y down, with the
 * centre at (640, 360).
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/UiTestKit.h"
#include "support/TempFolder.h"

namespace {
// Counts what the event system sends it.
struct Probe : Component, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
               IPointerClickHandler {
    // Keeps arrival order, so a test can compare the whole sequence and not just totals.
    std::vector<std::string> heard;
    // Raised by Hit alone; a pointer click on the probe itself adds "click" to heard and leaves
    // this count as it is.
    int clicks = 0;
    void OnPointerEnter(PointerEventData&) override { heard.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { heard.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { heard.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { heard.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { heard.push_back("click"); }
    void Hit() { ++clicks; }
    // Publishes Hit under a name, which is how a button loaded from a scene file can be bound to
    // it without any C++ reference.
    static void Describe(TypeBuilder<Probe>& t) { t.Op("Hit", &Probe::Hit); }
};
}  // namespace
NF_REGISTER(Probe)

namespace {
// Adds pointer shorthand to the UI fixture. The helpers all use pointer 0, so a Press, MoveTo and
// Release in a row are one finger's gesture.
class UiEventsTest : public UiTest {
protected:
    void Press(glm::vec2 p) { Ui::FeedPointer(0, PointerKind::Down, p.x, p.y); }
    void MoveTo(glm::vec2 p) { Ui::FeedPointer(0, PointerKind::Move, p.x, p.y); }
    void Release(glm::vec2 p) { Ui::FeedPointer(0, PointerKind::Up, p.x, p.y); }
    // Moves in equal steps, the last of which lands exactly on the end point before the release: y
    // 300 to 420 in four steps visits 330, 360, 390 and 420. No frame runs in between, so the
    // whole gesture takes no UI time; a test that needs a flick speed must move and run frames
    // itself.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / float(steps)));
        Release(to);
    }
};

TEST_F(UiEventsTest, HitsPickTheTopmostTargetAndSkipWhatCannotBeHit) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    SceneObject* back = Picture(low, "Back", {0, 0}, {400, 400});
    SceneObject* front = Picture(low, "Front", {0, 0}, {100, 100});  // later sibling: drawn over Back
    SceneObject* label = Picture(front->GetComponent<RectTransform>(), "Label", {0, 0}, {50, 50});
    SceneObject* overlay = Picture(high, "Overlay", {300, 0}, {100, 100});
    glm::vec2 centre(640, 360);
    auto hits = Ui::Raycast(centre.x, centre.y);
    // Hits are listed front to back: a child lies over its parent, and a later sibling over an
    // earlier one.
    EXPECT_EQ(hits, (std::vector<SceneObject*>{label, front, back}));
    EXPECT_EQ(Ui::Raycast(940, 360).front(), overlay);  // the higher sorting order wins over Back

    // Takes the label out of hit testing without hiding it, so the picture beneath becomes the
    // first hit.
    label->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(Ui::Raycast(centre.x, centre.y).front(), front);
    auto* group = front->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;  // Front and everything under it let pointers through
    EXPECT_EQ(Ui::Raycast(centre.x, centre.y), std::vector<SceneObject*>{back});
    group->blocksRaycasts = true;
    front->SetActive(false);
    EXPECT_EQ(Ui::Raycast(centre.x, centre.y), std::vector<SceneObject*>{back});
    high->SetEnabled(false);
    // Back spans x 440..840, so with the High canvas off nothing is left at 940. The point (100,
    // 100) lies outside every picture.
    EXPECT_TRUE(Ui::Raycast(940, 360).empty());
    EXPECT_TRUE(Ui::Raycast(100, 100).empty());
}

// Runs against a real scene load. Each test gets a new fixture object, and with it its own
// temporary project and a freshly loaded Menu scene, so changes to buttons and groups don't carry
// over.
class UiSceneFileTest : public UiEventsTest {
protected:
    void SetUp() override {
        UiEventsTest::SetUp();
        // The root has to point at the temporary folder before the loads below, since they are
        // given no folder of their own.
        Assets::SetRoot(dir.path().string());
        std::filesystem::create_directories(dir.path() / "scenes");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it. The other files written here rely on the same thing.
        std::ofstream(dir / "project.json") << R"({"layers": {"5": "UI"}, "tags": []})";
        std::ofstream(dir / "build.json") << R"({"scenes": ["Menu"]})";
        std::string e;
        // A fatal failure in SetUp keeps the test body from running, so the tests may take a
        // loaded scene for granted.
        ASSERT_TRUE(Layers::LoadProjectSettings(e)) << e;
        std::ifstream in(std::string(NINEFOLD_TEST_DIR) + "/fixtures/ui/Menu.json");
        // Without this check a missing fixture would be copied as an empty scene file and show up
        // later as a confusing load error.
        ASSERT_TRUE(in) << "missing fixture";
        std::ofstream(dir / "scenes/Menu.json") << in.rdbuf();
        ASSERT_TRUE(SceneLoader::LoadNow("Menu", e)) << e;
    }
    // Looks the probe up by path on every call. The fixture scene must hold an object /Counter
    // with a Probe on it, because the result is used without a null check.
    Probe* counter() { return SceneManager::FindPath("/Counter")->GetComponent<Probe>(); }
    TempFolder dir;
};

TEST_F(UiSceneFileTest, ClickingAButtonByPathRunsItsBoundOperation) {
    ASSERT_TRUE(Ui::Click("/Canvas/Panel/Play"));
    EXPECT_EQ(counter()->clicks, 1);
    // The label child takes the hit; the click still reaches the button above it.
    SceneObject* label = SceneManager::FindPath("/Canvas/Panel/Play/Label");
    glm::vec2 c = Ui::RectOf(*label).center();
    // Confirms that the label really is the front hit; otherwise the clicks below would not show
    // that a hit on a child is passed up to its button.
    EXPECT_EQ(Ui::Raycast(c.x, c.y).front(), label);
    Press(c);
    Release(c);
    EXPECT_EQ(counter()->clicks, 2);
}

TEST_F(UiSceneFileTest, DisabledButtonsAndCoveredButtonsDoNotClick) {
    std::vector<std::string> log;
    // The log is captured because a click that can't reach its target is expected to leave a
    // message as well as return false.
    Log::SetCapture(&log);
    auto* play = SceneManager::FindPath("/Canvas/Panel/Play")->GetComponent<Button>();
    play->interactable = false;
    EXPECT_TRUE(Ui::Click("/Canvas/Panel/Play"));  // it is hit, but does nothing
    play->interactable = true;
    // The button's own flag is on again here, so it is the group on its parent panel that holds
    // the click back.
    SceneManager::FindPath("/Canvas/Panel")->GetComponent<CanvasGroup>()->interactable = false;
    EXPECT_TRUE(Ui::Click("/Canvas/Panel/Play"));
    EXPECT_EQ(counter()->clicks, 0);
    SceneManager::FindPath("/Canvas/Panel")->GetComponent<CanvasGroup>()->interactable = true;
    // With the cover on, the button is no longer what a pointer at its centre would hit, so Click
    // returns false, unlike the disabled cases above.
    SceneManager::FindPath("/Canvas/Cover")->SetActive(true);
    EXPECT_FALSE(Ui::Click("/Canvas/Panel/Play"));
    EXPECT_FALSE(Ui::Click("/Canvas/Nothing"));
    // The capture points at a local vector, so it must be taken off before that vector goes out of
    // scope.
    Log::SetCapture(nullptr);
    EXPECT_EQ(counter()->clicks, 0);
    // Four clicks were tried: the two on a disabled button log nothing, the covered one and the
    // unknown path account for one message each.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(UiSceneFileTest, ReleasingOffTheButtonOrDraggingAScrollViewCancelsTheClick) {
    glm::vec2 c = Ui::RectOf("/Canvas/Panel/Play").center();
    Press(c);
    // The press began on the button, but the pointer is outside it at the release, and a click
    // needs both on the same target.
    MoveTo({5, 5});
    Release({5, 5});
    EXPECT_EQ(counter()->clicks, 0);
    // A button inside a scroll view: a drag moves the list and is no click.
    SceneObject* item = SceneManager::FindPath("/Canvas/List/Content/Item0");
    auto* content = SceneManager::FindPath("/Canvas/List/Content")->GetComponent<RectTransform>();
    glm::vec2 start = Ui::RectOf(*item).center();
    float before = content->anchoredPosition.y;
    Drag(start, start + glm::vec2(0, -60));  // finger up the screen: the list scrolls up
    EXPECT_EQ(counter()->clicks, 0);
    // Screen y runs down while anchoredPosition runs up, so a drag of -60 pixels raises the
    // content by +60.
    EXPECT_NEAR(content->anchoredPosition.y, before + 60, 0.5f);
    // A tap on the same item clicks it.
    Press(Ui::RectOf(*item).center());
    // The rectangle is looked up again because the drag moved the item, and the old start point no
    // longer marks its centre.
    Release(Ui::RectOf(*item).center());
    EXPECT_EQ(counter()->clicks, 1);
}

TEST_F(UiEventsTest, PointerEventsArriveInOrderWithEnterAndExit) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* a = Picture(canvas, "A", {0, 0}, {100, 100});
    auto* probe = a->AddComponent<Probe>();
    Press({640, 360});
    MoveTo({645, 362});
    Release({645, 362});
    // The press itself brings the enter, as the pointer had not been over A before. The small move
    // stays inside A and adds nothing. Exit follows the click because a released pointer stops
    // being over the object, which is why the next bare move enters again.
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    probe->heard.clear();
    MoveTo({640, 360});  // hovering (a mouse without a button)
    MoveTo({10, 10});
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(UiEventsTest, SliderFollowsPressAndDragAndRoundsToWholeNumbers) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* s = Picture(canvas, "Slider", {0, 0}, {200, 20});  // spans x 540..740
    // Anchors from (0, 0) to (1, 1) with no extra size make the area cover the slider exactly, so
    // fractions of it are fractions of the slider.
    SceneObject* area = Rect(s->GetComponent<RectTransform>(), "Fill Area", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    SceneObject* fill = Picture(area->GetComponent<RectTransform>(), "Fill", {0, 0}, {0, 0});
    auto* slider = s->AddComponent<Slider>();
    // The slider takes over the size of this rectangle; the zero size given to Fill above is just
    // a start.
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    Press({590, 360});  // a quarter along
    // The value is (x - 540) / 200 of the range, so x 590 gives 0.25 * 10.
    EXPECT_NEAR(slider->value, 2.5f, 1e-3);
    // These moves pass through 3 and 5 and end on 8, which must also be the last value the
    // listener hears.
    for (float x : {600.f, 640.f, 700.f}) MoveTo({x, 360});
    Release({700, 360});
    EXPECT_NEAR(slider->value, 8, 1e-3);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), 8, 1e-3);
    ExpectRect(Ui::RectOf(*fill), 540, 350, 160, 20);  // the fill spans 0..0.8 of the area
    Drag({540, 360}, {900, 360});
    EXPECT_EQ(slider->value, 10);  // clamped at the end
    slider->wholeNumbers = true;
    Drag({700, 360}, {651, 360});
    EXPECT_EQ(slider->value, 6);  // 5.55 rounds to 6
    // Values set from code are clamped to the range as well, here up to minValue.
    slider->SetValue(-3);
    EXPECT_EQ(slider->value, 0);
    changes.clear();
    slider->SetValueWithoutNotify(4);
    EXPECT_TRUE(changes.empty());
}

TEST_F(UiEventsTest, TogglesInAGroupAreExclusive) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<SceneObject*> checks;
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = Picture(canvas, "T" + std::to_string(i), {-200.f + 200.f * float(i), 0}, {100, 100});
        SceneObject* check = Picture(o->GetComponent<RectTransform>(), "Check", {0, 0}, {50, 50});
        check->GetComponent<Image>()->raycastTarget = false;
        auto* t = o->AddComponent<Toggle>();
        // Switched off before joining, so the group finds no toggle on and has to choose one
        // itself when it starts.
        t->isOn = false;
        t->graphic = check->GetComponent<Image>();
        t->SetGroup(group);
        toggles.push_back(t);
        checks.push_back(check);
    }
    Frames(1);  // the group starts: a strict group keeps one toggle on
    EXPECT_TRUE(toggles[0]->isOn);
    std::vector<std::string> changes;
    // Listeners are added after the group has started, so its own first switch is not in the
    // record. The index is captured by value because the loop variable is gone when the callbacks
    // run.
    for (int i = 0; i < 3; ++i)
        toggles[i]->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    ASSERT_TRUE(Ui::Click("/Canvas/T2"));
    // The toggle that loses its place reports before the one that takes it.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_TRUE(toggles[2]->isOn);
    ASSERT_TRUE(Ui::Click("/Canvas/T2"));  // the one that is on stays on
    EXPECT_TRUE(toggles[2]->isOn);
    DrawList2D list;
    Ui::BuildDrawList(list, 1280, 720);
    // Every box is a quad of four vertices. The marks of the two toggles that are off must not be
    // drawn, or the count would be 24 instead of 16.
    EXPECT_EQ(list.vertices.size(), 4u * 4u);  // three boxes and one check mark
    group->allowSwitchOff = true;
    // The same click that changed nothing a moment ago now turns the toggle off and leaves the
    // group empty.
    ASSERT_TRUE(Ui::Click("/Canvas/T2"));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiEventsTest, InputFieldTakesTypedTextWithinItsLimit) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* box = Picture(canvas, "Name", {0, 0}, {300, 40});
    SceneObject* text = Rect(box->GetComponent<RectTransform>(), "Text", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    auto* label = text->AddComponent<Text>();
    auto* field = box->AddComponent<InputField>();
    field->textComponent = label;
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
    Ui::FeedText("ignored");  // nothing has focus yet
    ASSERT_TRUE(Ui::Click("/Canvas/Name"));
    EXPECT_TRUE(field->isFocused());
    Ui::FeedText("Zoë<b>xyz");
    EXPECT_EQ(field->text, "Zoë<b");  // five characters, the ë counting once
    // The field is full, so one character has to go before "!" can fit.
    Ui::FeedKey(KeyCode::Backspace);
    Ui::FeedText("!");
    EXPECT_EQ(field->text, "Zoë<!");
    // The label gets its text from the field during layout, so it is read after a layout pass.
    Ui::Layout();
    EXPECT_EQ(label->text, "Zoë<!");
    // Rich text is off while the field drives the label, so typed text such as "<b" is shown as it
    // is and not taken for markup.
    EXPECT_FALSE(label->supportRichText);
    // A line break ends the edit instead of being added to the text.
    Ui::FeedText("\n");
    EXPECT_EQ(ended, std::vector<std::string>{"Zoë<!"});
    EXPECT_FALSE(field->isFocused());
    // Escape puts back what the edit began with; a press elsewhere ends an edit too.
    ASSERT_TRUE(Ui::Click("/Canvas/Name"));
    Ui::FeedKey(KeyCode::Backspace);
    Ui::FeedKey(KeyCode::Escape);
    EXPECT_EQ(field->text, "Zoë<!");
    ASSERT_TRUE(Ui::Click("/Canvas/Name"));
    // The point lies outside the box, and the press alone is enough to take focus away.
    Press({10, 10});
    EXPECT_FALSE(field->isFocused());
    // One call for each edit that ended: by line break, by Escape and by the press elsewhere.
    EXPECT_EQ(ended.size(), 3u);
}

TEST_F(UiEventsTest, ElasticScrollSpringsBackAndInertiaCoasts) {
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* view = Picture(canvas, "View", {0, 0}, {200, 200});  // y 260..460
    // The content hangs from the view's top edge and takes its width. anchoredPosition.y is
    // therefore 0 at the top and 1000 - 200 = 800 at the bottom.
    SceneObject* content = Rect(view->GetComponent<RectTransform>(), "Content", {0, 0}, {0, 1000}, {0, 1}, {1, 1}, {0.5f, 1});
    auto* sr = view->AddComponent<ScrollRect>();
    sr->content = content->GetComponent<RectTransform>();
    sr->horizontal = false;
    auto* rt = content->GetComponent<RectTransform>();
    // Pulled down past the top it stretches less than the finger moved, then springs back.
    Drag({640, 300}, {640, 420});
    EXPECT_LT(rt->anchoredPosition.y, 0);
    EXPECT_GT(rt->anchoredPosition.y, -120);
    Frames(120);
    EXPECT_NEAR(rt->anchoredPosition.y, 0, 0.5f);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-3);
    // A flick upward keeps going after the release, slowing down, and stops inside the content.
    Press({640, 440});
    for (int i = 1; i <= 4; ++i) {
        MoveTo({640, 440 - 30.f * float(i)});
        // A frame after each move gives the drag a speed to carry on with, here 30 pixels a frame.
        Frames(1);
    }
    Release({640, 320});
    float released = rt->anchoredPosition.y;
    Frames(5);
    float coasting = rt->anchoredPosition.y;
    EXPECT_GT(coasting, released);
    // Long enough for the coasting to die out completely, as the exact zero velocity below
    // requires.
    Frames(600);
    EXPECT_GT(rt->anchoredPosition.y, coasting);
    EXPECT_LE(rt->anchoredPosition.y, 800.5f);  // 1000 tall in a 200 view
    EXPECT_EQ(sr->velocity(), glm::vec2(0));
    // The wheel scrolls too, clamped at the ends.
    sr->SetVerticalNormalizedPosition(1);
    // One step of the wheel moves the content by 20 units, and a negative step goes towards its
    // end.
    Ui::FeedScroll(640, 360, -1);
    EXPECT_NEAR(rt->anchoredPosition.y, 20, 1e-3);
    // Five steps back would be 100 units, to -80, but the wheel stops at the top and does not
    // stretch past it as a drag does.
    Ui::FeedScroll(640, 360, 5);
    EXPECT_NEAR(rt->anchoredPosition.y, 0, 1e-3);
}

TEST_F(UiEventsTest, InputTouchesDriveTheUiEachFrame) {
    // Input state is shared by the whole program, so it is cleared before and after this test.
    Input::Reset();
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* b = Picture(canvas, "B", {0, 0}, {100, 100});
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Input::FeedPointer(0, PointerKind::Down, 640, 360);
    // Running a frame between down and up lets the UI see the pointer held before it is let go.
    Frames(1);
    Input::FeedPointer(0, PointerKind::Up, 640, 360);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    // A mouse without a button held hovers: the button highlights.
    button->colors.highlightedColor = {0, 1, 0, 1};
    Input::FeedMousePosition(600, 350);
    Frames(1);
    EXPECT_TRUE(button->isPointerInside());
    EXPECT_EQ(b->GetComponent<Image>()->tint(), glm::vec4(0, 1, 0, 1));
    Input::FeedMousePosition(10, 10);
    Frames(1);
    EXPECT_FALSE(button->isPointerInside());
    // Cuts the UI off from Input: the same press and release as before must leave the click count
    // at 1.
    Ui::SetFollowInput(false);
    Input::FeedPointer(0, PointerKind::Down, 640, 360);
    Frames(1);
    Input::FeedPointer(0, PointerKind::Up, 640, 360);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    Input::Reset();
}
}  // namespace
