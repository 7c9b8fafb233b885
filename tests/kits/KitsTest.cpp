/*
 * Exercises three separate interface kits on a simulated clock: a full-screen blood flash, arrows
 * that point to where damage came from, and a calendar of daily rewards. Each kit has its own
 * fixture on top of a common one that makes an empty scene. The tests change a kit through its
 * public calls, run frames or seconds, then read back both its own state and what reached the
 * screen as rectangles, colours or vertices. Most checks therefore need at least one frame after a
 * change, and the calendar needs a rebuild after its layout fields change.
 */
#include <gtest/gtest.h>

#include "kits/Kits.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace {
class KitsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
    }
    // The minimum is shared by all overlays and outlives the scene, so a floor left by one test
    // would tint the screen in the next.
    void TearDown() override {
        BloodOverlay::SetMinimumAmount(0);
        EngineFixture::TearDown();
    }
    // Alpha of the first full-screen triangles drawn, 0 when none are.
    static float FullScreenAlpha() {
        // Builds the draw list for a 1280 x 720 screen and takes the box around all its vertices.
        // If that box covers the screen, give or take half a pixel, the alpha of the last vertex
        // is returned. This works because these scenes draw nothing but the overlay.
        DrawList2D list;
        Ui::BuildDrawList(list, 1280, 720);
        // The box starts inside out, so the first vertex sets both of its corners.
        glm::vec2 lo(1e30f), hi(-1e30f);
        float alpha = 0;
        for (const Vertex2D& v : list.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            alpha = v.color.a;
        }
        bool full =
            !list.vertices.empty() && lo.x <= 0.5f && lo.y <= 0.5f && hi.x >= 1279.5f && hi.y >= 719.5f;
        return full ? alpha : 0;
    }
    Scene* scene = nullptr;
};

// ---- blood overlay ---------------------------------------------------------------------------------

class KitsBloodOverlayTest : public KitsTest {
protected:
    void SetUp() override {
        KitsTest::SetUp();
        overlay = scene->CreateObject("Main Camera")->AddComponent<BloodOverlay>();
        // Hold and fade together make a flash last 1.5 s; the waiting times in the tests are
        // chosen around that.
        overlay->holdTime = 0.5f;
        overlay->fadeTime = 1;
        Frames(1);
    }
    BloodOverlay* overlay = nullptr;
};

TEST_F(KitsBloodOverlayTest, AFlashShowsThroughTheCanvasHoldsThenFadesOut) {
    EXPECT_EQ(FullScreenAlpha(), 0);  // nothing drawn before a hit
    overlay->Show(0.8f);
    Frames(1);
    EXPECT_NEAR(overlay->image()->color.a, 0.8f, 1e-5f);
    EXPECT_NEAR(FullScreenAlpha(), 0.8f, 1e-3f);
    EXPECT_EQ(overlay->image()->sprite->texture->width, 128);  // the generated vignette

    // Half a second of hold, then half of the 1 s fade: 0.8 x 0.5 = 0.4. The tolerance covers the
    // extra frame run above.
    Seconds(1);  // past the hold, half way through the fade
    EXPECT_NEAR(overlay->amount(), 0.4f, 0.03f);
    // 1.6 s in all, past the 1.5 s life of the flash.
    Seconds(0.6f);
    EXPECT_EQ(overlay->amount(), 0);
    EXPECT_EQ(FullScreenAlpha(), 0);
}

TEST_F(KitsBloodOverlayTest, TheSharedMinimumIsTheFloorOfEveryOverlay) {
    BloodOverlay* other = scene->CreateObject("Other")->AddComponent<BloodOverlay>();
    // The other overlay never gets a hit, yet it must show the floor as well.
    BloodOverlay::SetMinimumAmount(0.3f);
    overlay->Show(0.9f);
    Frames(1);
    EXPECT_NEAR(overlay->amount(), 0.9f, 1e-5f);
    EXPECT_NEAR(other->amount(), 0.3f, 1e-5f);
    // The flash is long over by now, and it has faded down to the floor instead of to 0.
    Seconds(2);
    EXPECT_NEAR(overlay->amount(), 0.3f, 1e-5f);
    overlay->Show(0.1f);  // weaker than the floor: the floor shows
    // Hiding ends the flash but does not go below the shared minimum.
    overlay->Hide();
    Frames(1);
    EXPECT_NEAR(overlay->image()->color.a, 0.3f, 1e-5f);
    // Values above 1 are cut to 1, the strongest alpha there is.
    BloodOverlay::SetMinimumAmount(4);
    EXPECT_EQ(BloodOverlay::minimumAmount, 1);
}

TEST_F(KitsBloodOverlayTest, SwitchedOffItShowsNothingAndIgnoresHits) {
    overlay->Show(1);
    Frames(1);
    overlay->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(FullScreenAlpha(), 0);
    // A hit while switched off must not be saved up and shown on return.
    overlay->Show(1);
    overlay->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(overlay->amount(), 0);  // the flash was dropped and the hit while off ignored
    overlay->Show(0.6f);
    Frames(1);
    EXPECT_NEAR(FullScreenAlpha(), 0.6f, 1e-3f);
}

TEST_F(KitsBloodOverlayTest, ItFadesOnRealTimeThroughAPauseUnlessToldOtherwise) {
    for (bool realTime : {true, false}) {
        SCOPED_TRACE(realTime);
        overlay->updateRealTime = realTime;
        // At this scale 1.6 real seconds are 0.016 scaled seconds. On real time the flash is over;
        // on scaled time it is still at the start of its 0.5 s hold, at full strength.
        Time::SetTimeScale(0.01f);
        overlay->Show(1);
        Seconds(1.6f);
        EXPECT_NEAR(overlay->amount(), realTime ? 0.f : 1.f, 1e-3f);
        // Clears the flash that is still held in the second pass and would otherwise outlast the
        // loop.
        overlay->Hide();
        Time::SetTimeScale(1);
    }
}

TEST_F(KitsBloodOverlayTest, DestroyingItTakesItsCanvasAlong) {
    // The image lives on a canvas object of its own, apart from the camera that carries the
    // overlay, so it would stay behind if the overlay did not remove it.
    Ref<SceneObject> canvas(&overlay->image()->transform().parent()->gameObject());
    ASSERT_NE(canvas->GetComponent<Canvas>(), nullptr);
    Destroy(overlay);
    Frames(1);
    // The reference turns false once its object is destroyed, so it can be tested without touching
    // freed memory.
    EXPECT_FALSE(canvas);
}

// ---- damage-direction arrows --------------------------------------------------------------------------

class KitsDamageDirectionTest : public KitsTest {
protected:
    void SetUp() override {
        KitsTest::SetUp();
        player = &scene->CreateObject("Player")->transform();
        indicator = scene->CreateObject("Hud")->AddComponent<DamageDirectionIndicator>();
        // Angles are measured from this transform, so it has to be registered before the first
        // hit.
        indicator->Register(player);
        Frames(1);
    }
    Transform* player = nullptr;
    DamageDirectionIndicator* indicator = nullptr;
};

// Angles run clockwise from the player's facing, with the left side negative. The arrow sits 160
// pixels from the centre at (160 sin a, -160 cos a): for 135 degrees that is (113.14, 113.14),
// below and to the right.
TEST_F(KitsDamageDirectionTest, ArrowsPointTowardTheHitRelativeToThePlayersFacing) {
    struct Case {
        const char* name;
        float playerYaw;
        glm::vec3 from;
        float angle;
        glm::vec2 onScreen;  // arrow centre from the screen centre, pixels, y down
    } cases[] = {
        {"front", 0, {0, 1, 10}, 0, {0, -160}},
        {"right", 0, {10, 0, 0}, 90, {160, 0}},
        {"behind", 0, {0, 0, -10}, 180, {0, 160}},
        {"left", 0, {-10, 0, 0}, -90, {-160, 0}},
        {"front of a player facing right", 90, {10, 0, 0}, 0, {0, -160}},
        {"left of a player facing right", 90, {0, 0, 10}, -90, {-160, 0}},
        {"behind-right", 0, {5, 0, -5}, 135, {113.14f, 113.14f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A yaw of 90 turns the player to face +x, so a hit from +z, in front before, now comes
        // from the left.
        player->SetPositionAndRotation({0, 0, 0}, QuatFromEuler({0, c.playerYaw, 0}));
        EXPECT_NEAR(DamageDirectionIndicator::AngleTo(*player, c.from), c.angle, 1e-3f);
        indicator->OnHit(c.from);
        Frames(1);
        auto arrows = indicator->Arrows();
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_NEAR(arrows[0].angle, c.angle, 1e-3f);
        // Screen centre taken off, so the result compares directly with the offsets in the table.
        glm::vec2 centre = Ui::RectOf(*arrows[0].object).center() - glm::vec2(640, 360);
        EXPECT_NEAR(centre.x, c.onScreen.x, 0.05f);
        EXPECT_NEAR(centre.y, c.onScreen.y, 0.05f);
        // The arrowhead points outward: its top is further from the centre than its middle.
        auto corners = arrows[0].object->GetComponent<RectTransform>()->GetWorldCorners();
        glm::vec2 top = (glm::vec2(corners[1]) + glm::vec2(corners[2])) / 2.f - glm::vec2(640, 360);
        // The middle of the top edge must be over 20 pixels further out than the arrow's centre;
        // an arrow placed rightly but not rotated would fail here.
        EXPECT_GT(glm::length(top), glm::length(centre) + 20);
        Seconds(2);  // gone before the next case
        ASSERT_TRUE(indicator->Arrows().empty());
    }
}

TEST_F(KitsDamageDirectionTest, AnArrowFadesOutOverItsTime) {
    indicator->OnHit({0, 0, 10});
    Frames(1);
    ASSERT_EQ(indicator->Arrows().size(), 1u);
    SceneObject* arrow = indicator->Arrows()[0].object;
    // One frame of 1/60 s out of a 1.5 s life costs 1/90 of the alpha.
    EXPECT_NEAR(indicator->Arrows()[0].alpha, 1 - 1 / 90.f, 1e-3f);
    // Half of the life, so the alpha is down by another 0.5.
    Seconds(0.75f);
    EXPECT_NEAR(indicator->Arrows()[0].alpha, 0.5f - 1 / 90.f, 0.02f);
    Seconds(0.75f);
    EXPECT_TRUE(indicator->Arrows().empty());
    // The arrow's object is switched off and not destroyed, which is why the pointer taken earlier
    // can still be used.
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(KitsDamageDirectionTest, NearbyHitsRefreshOneArrowAndOtherSidesAddArrows) {
    indicator->OnHit({0, 0, 10});
    // Two thirds of the 1.5 s life are gone, so without a refresh the arrow would be at about a
    // third of its alpha.
    Seconds(1);
    indicator->OnHit({1, 0, 10});  // about 6 degrees off: the same arrow, bright again
    Frames(1);
    ASSERT_EQ(indicator->Arrows().size(), 1u);
    EXPECT_GT(indicator->Arrows()[0].alpha, 0.95f);
    // 90 degrees to the left, too far from the front arrow to be merged with it.
    indicator->OnHit({-10, 0, 0});
    Frames(1);
    EXPECT_EQ(indicator->Arrows().size(), 2u);
    // The two arrows on screen already fill this limit, so the next new direction has to replace
    // one of them.
    indicator->maxArrows = 2;
    indicator->OnHit({0, 0, -10});  // full: the oldest arrow makes way
    Frames(1);
    auto arrows = indicator->Arrows();
    ASSERT_EQ(arrows.size(), 2u);
    for (auto& a : arrows) EXPECT_NE(a.angle, 0);
}

TEST_F(KitsDamageDirectionTest, ArrowsTurnWithThePlayerAndFollowTheirAttacker) {
    Transform* enemy = &scene->CreateObject("Enemy")->transform();
    enemy->SetPosition({0, 0, 10});
    indicator->OnHitBy(enemy);
    // A second hit by the same attacker refreshes its arrow; it does not add another.
    indicator->OnHitBy(enemy);
    Frames(1);
    ASSERT_EQ(indicator->Arrows().size(), 1u);
    EXPECT_NEAR(indicator->Arrows()[0].angle, 0, 1e-3f);
    // The arrow follows the attacker's current place, not the place of the hit: +x is 90 degrees
    // to the right.
    enemy->SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_NEAR(indicator->Arrows()[0].angle, 90, 1e-3f);
    player->SetRotation(QuatFromEuler({0, 90, 0}));  // now facing the attacker
    Frames(1);
    EXPECT_NEAR(indicator->Arrows()[0].angle, 0, 1e-3f);
    // Once the attacker is gone there is no place left to follow, but the arrow must neither
    // vanish at once nor read the destroyed transform.
    Destroy(&enemy->gameObject());
    Frames(1);
    EXPECT_EQ(indicator->Arrows().size(), 1u);  // keeps its last direction while it fades
}

TEST_F(KitsDamageDirectionTest, WithoutAPlayerThereIsNothingToShow) {
    indicator->OnHit({0, 0, 10});
    Frames(1);
    // Taking the player away drops the arrows at once; the check comes before another frame is
    // run.
    indicator->Register(nullptr);
    EXPECT_TRUE(indicator->Arrows().empty());
    // With nobody registered a hit has no direction to measure from, so it is ignored.
    indicator->OnHit({0, 0, 10});
    Frames(1);
    EXPECT_TRUE(indicator->Arrows().empty());
}

// ---- daily-reward calendar ----------------------------------------------------------------------------

class KitsCalendarTest : public KitsTest {
protected:
    void SetUp() override {
        KitsTest::SetUp();
        calendar = scene->CreateObject("Calendar")->AddComponent<DailyRewardCalendar>();
        calendar->columns = 4;
        calendar->cellSize = {100, 120};
        calendar->spacing = {10, 10};
        calendar->rewardTexts = {"150", "500", "1000"};
        // Collects the day number of each accepted press, so a test can tell a press that did
        // nothing from one that claimed.
        calendar->onDayClicked.AddListener([this](int day) { clicked.push_back(day); });
        calendar->Rebuild();  // the fields above changed after the calendar woke
        Frames(1);
    }
    DailyRewardCalendar* calendar = nullptr;
    std::vector<int> clicked;
};

// The grid starts at ((1280 - 430) / 2, (720 - 250) / 2) = (425, 235). A column step is 110 and a
// row step 130, so day 4 is at 425 + 330 = 755, and day 7, third in the second row, at (645, 365).
TEST_F(KitsCalendarTest, DaysAreLaidOutInRowsOfTheColumnCountAroundTheCentre) {
    // 4 x 100 + 3 x 10 = 430 wide, 2 x 120 + 10 = 250 high, centred on 1280 x 720.
    struct Case {
        int day;
        float x, y;
    } cases[] = {{1, 425, 235}, {2, 535, 235}, {4, 755, 235}, {5, 425, 365}, {7, 645, 365}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        ASSERT_NE(calendar->DayObject(c.day), nullptr);
        UiRect r = Ui::RectOf(*calendar->DayObject(c.day));
        EXPECT_NEAR(r.x, c.x, 0.01f);
        EXPECT_NEAR(r.y, c.y, 0.01f);
        EXPECT_NEAR(r.width, 100, 0.01f);
        EXPECT_NEAR(r.height, 120, 0.01f);
    }
    // The calendar has seven days here, counted from 1; a day outside that gives null.
    EXPECT_EQ(calendar->DayObject(8), nullptr);
    Transform& day2 = calendar->DayObject(2)->transform();
    EXPECT_EQ(day2.Find("Title")->gameObject().GetComponent<Text>()->text, "Day 2");
    EXPECT_EQ(day2.Find("Reward")->gameObject().GetComponent<Text>()->text, "500");
    // There are three reward texts for seven days, and days past the end of the list show an empty
    // reward.
    EXPECT_EQ(calendar->DayObject(7)->transform().Find("Reward")->gameObject().GetComponent<Text>()->text,
              "");

    // With fewer days than columns the grid shrinks to the days it has: 3 x 100 + 2 x 10 = 320
    // wide, so day 1 starts 160 left of the centre.
    calendar->dayCount = 3;
    calendar->Rebuild();
    Frames(1);
    EXPECT_EQ(calendar->DayObject(4), nullptr);
    EXPECT_NEAR(Ui::RectOf(*calendar->DayObject(1)).x, 640 - 160, 0.01f);  // 3 wide now
}

TEST_F(KitsCalendarTest, EachDayShowsItsStateAndOnlyTheAvailableOneCanBePressed) {
    using S = CalendarDayState;
    // Three states for seven days: the days not given are locked.
    calendar->SetStates({S::Claimed, S::Claimed, S::Available});
    Frames(1);
    struct Case {
        int day;
        S state;
        glm::vec4 color;
        const char* status;
    } cases[] = {
        {1, S::Claimed, calendar->claimedColor, "CLAIMED"},
        {3, S::Available, calendar->availableColor, "CLAIM"},
        {4, S::Locked, calendar->lockedColor, ""},
        {7, S::Locked, calendar->lockedColor, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        SceneObject* cell = calendar->DayObject(c.day);
        EXPECT_EQ(calendar->GetDayState(c.day), c.state);
        EXPECT_EQ(cell->GetComponent<Image>()->color, c.color);
        EXPECT_EQ(cell->transform().Find("Status")->gameObject().GetComponent<Text>()->text, c.status);
        EXPECT_EQ(cell->transform().Find("Highlight")->gameObject().activeSelf(), c.state == S::Available);
        EXPECT_EQ(cell->GetComponent<Button>()->IsInteractable(), c.state == S::Available);
    }
    // Click returns true for days that cannot be pressed as well, so its result does not show a
    // claim. The list of clicked days does.
    EXPECT_TRUE(Ui::Click(calendar->DayObject(4)->path()));
    EXPECT_TRUE(Ui::Click(calendar->DayObject(1)->path()));
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(Ui::Click(calendar->DayObject(3)->path()));
    EXPECT_EQ(clicked, std::vector<int>{3});

    // Once claimed, the same day must stop reacting, so the list below still holds a single 3.
    calendar->SetDayState(3, S::Claimed);
    // Setting a day that does not exist is ignored, and reading it gives Locked.
    calendar->SetDayState(9, S::Available);  // no such day
    EXPECT_EQ(calendar->GetDayState(9), S::Locked);
    EXPECT_TRUE(Ui::Click(calendar->DayObject(3)->path()));
    EXPECT_EQ(clicked, std::vector<int>{3});
}

// A last day of -1 means never claimed. A claim one day later goes on with the streak; a longer
// gap starts again at day 1 unless resetting is off. When the last claim is today, or later than
// today because the clock went back, nothing can be claimed.
TEST_F(KitsCalendarTest, StreakRulesGiveTheDueDay) {
    using S = CalendarDayState;
    const S L = S::Locked, A = S::Available, C = S::Claimed;
    struct Case {
        const char* name;
        std::int64_t last;
        int streak;
        std::int64_t today;
        bool resetOnMiss;
        int due;
        bool claimable;
        std::vector<S> states;
    } cases[] = {
        {"never claimed", -1, 0, 100, true, 1, true, {A, L, L, L}},
        {"claimed today", 100, 2, 100, true, 3, false, {C, C, L, L}},
        {"next day", 100, 2, 101, true, 3, true, {C, C, A, L}},
        {"missed a day", 100, 2, 102, true, 1, true, {A, L, L, L}},
        {"missed a day, kept", 100, 2, 105, false, 3, true, {C, C, A, L}},
        {"run complete", 100, 4, 101, true, 1, true, {A, L, L, L}},
        {"run complete today", 100, 4, 100, true, 1, false, {C, C, C, C}},
        {"clock set back", 100, 1, 98, true, 2, false, {C, L, L, L}},
        {"streak past the end", 100, 9, 100, true, 1, false, {C, C, C, C}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule needs no calendar object: four days, then the last claim, the streak and today
        // as day numbers.
        CalendarProgress p = DailyRewardCalendar::Progress(4, c.last, c.streak, c.today, c.resetOnMiss);
        EXPECT_EQ(p.dueDay, c.due);
        EXPECT_EQ(p.claimable, c.claimable);
        EXPECT_EQ(p.states, c.states);
    }
    // The same rule applied to the calendar on screen: last claim on day 100, streak 2, now day
    // 101, so day 3 is open and the days after it stay locked.
    calendar->ShowProgress(100, 2, 101);
    EXPECT_EQ(calendar->GetDayState(2), S::Claimed);
    EXPECT_EQ(calendar->GetDayState(3), S::Available);
    EXPECT_EQ(calendar->GetDayState(4), S::Locked);
}

TEST_F(KitsCalendarTest, DayNumbersCountLocalCalendarDays) {
    const std::int64_t noonUtc =
        1798027200;  // 2026-12-23 12:00 UTC: the 23rd in every time zone but the far east
    std::int64_t day = DailyRewardCalendar::DayNumber(noonUtc);
    // The time is 20810.5 days after the epoch. Depending on the time zone the local date can be a
    // neighbouring one, hence the tolerance of 1.
    EXPECT_NEAR(static_cast<double>(day), 20810, 1);
    // Later moments are compared with the day found above, so these checks hold in whichever zone
    // the test runs; the second one also crosses a year's end.
    EXPECT_EQ(DailyRewardCalendar::DayNumber(noonUtc + 86400), day + 1);
    EXPECT_EQ(DailyRewardCalendar::DayNumber(noonUtc + 365 * 86400), day + 365);
}
}  // namespace
