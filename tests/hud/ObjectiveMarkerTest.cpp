// The objective marker sits over its target's place on screen with the distance under it, and turns
// into an arrow at the screen's edge, pointing the way, when the target is off screen or behind.
#include "hud/ObjectiveMarker.h"

#include <gtest/gtest.h>

#include <string>

#include "kits/Kits.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

namespace {
// A camera at head height looking along +z over a HUD canvas scaled as the mission's is, with the
// marker's parts anchored at the canvas's centre.
class ObjectiveMarkerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Scene& scene = SceneManager::CreateScene("Marker");
        SceneManager::SetActiveScene(&scene);
        SceneManager::BeginBatch();
        SceneObject* eye = scene.CreateObject("Camera");
        eye->tag = "MainCamera";
        eye->transform().SetPosition({0, 1.6f, 0});
        camera = eye->AddComponent<Camera>();
        SceneObject* canvasObject = scene.CreateObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        auto* scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        scaler->matchWidthOrHeight = 0.5f;
        SceneObject* root = Kits::MakeRect(canvasObject->transform(), "Objective", {0, 0}, {0, 0});
        Kits::Stretch(*root->GetComponent<RectTransform>());
        marker = root->AddComponent<ObjectiveMarker>();
        marker->marker = Kits::MakeRect(root->transform(), "Marker", {0, 0}, {40, 40});
        marker->arrow = Kits::MakeRect(root->transform(), "Arrow", {0, 0}, {48, 48});
        marker->distanceText = Kits::MakeRect(root->transform(), "Distance", {0, 0}, {120, 26})->AddComponent<Text>();
        marker->line = Kits::MakeRect(canvasObject->transform(), "Line", {0, 300}, {440, 34})->AddComponent<Text>();
        goal = scene.CreateObject("Goal");
        SceneManager::EndBatch();
        Resize({1280, 720});
    }
    static void Resize(glm::vec2 size) {
        Device::SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Ui::SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    void Aim(const glm::vec3& at) {
        goal->transform().SetPosition(at);
        marker->SetObjective("Breach the gate", &goal->transform());
        Frames(1);
    }
    // Where the arrow points on screen (y down), from how it is turned: it is drawn pointing up.
    glm::vec2 ArrowPoints() const {
        glm::vec3 up = marker->arrow->transform().rotation() * glm::vec3(0, 1, 0);
        return glm::normalize(glm::vec2(up.x, -up.y));
    }

    Camera* camera = nullptr;
    ObjectiveMarker* marker = nullptr;
    SceneObject* goal = nullptr;
};

TEST_F(ObjectiveMarkerTest, APointInFrontIsMarkedWhereItShowsWithItsDistanceUnderIt) {
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2400, 1080)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        Resize(screen);
        Aim({6, 1.6f - marker->heightOffset, 8});  // 10 m away, up and to the right
        ASSERT_TRUE(marker->marker->activeSelf());
        EXPECT_FALSE(marker->arrow->activeSelf());
        const glm::vec3 expected = camera->WorldToScreenPoint(goal->transform().position() + glm::vec3(0, marker->heightOffset, 0));
        const UiRect at = Ui::RectOf(*marker->marker);
        EXPECT_NEAR(at.center().x, expected.x, 1);
        EXPECT_NEAR(at.center().y, expected.y, 1);
        EXPECT_GT(at.center().x, screen.x / 2);
        EXPECT_EQ(marker->distanceText->text, "10 m");
        const UiRect label = Ui::RectOf(marker->distanceText->gameObject());
        EXPECT_TRUE(marker->distanceText->gameObject().activeSelf());
        EXPECT_NEAR(label.center().x, at.center().x, 1);
        EXPECT_GT(label.y, at.y + at.height / 2) << "the distance reads under the marker";
    }
}

TEST_F(ObjectiveMarkerTest, OffScreenOrBehindAnArrowAtTheEdgePointsTheWay) {
    struct Case {
        const char* name;
        glm::vec3 at;
        glm::vec2 way;  // screen axes, y down
    } cases[] = {
        {"behind, to the left", {-8, 0, -10}, {-1, 0}},
        {"behind, to the right", {8, 0, -10}, {1, 0}},
        {"straight behind", {0, 0, -12}, {0, 1}},
        {"ahead, far off to the right", {40, 0, 6}, {1, 0}},
        {"ahead, far off to the left", {-40, 0, 6}, {-1, 0}},
    };
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2400, 1080)}) {
        Resize(screen);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
            Aim(c.at);
            ASSERT_TRUE(marker->arrow->activeSelf());
            EXPECT_FALSE(marker->marker->activeSelf());
            EXPECT_GT(glm::dot(ArrowPoints(), c.way), 0.95f) << ArrowPoints().x << ", " << ArrowPoints().y;
            // At the edge it points to, and wholly on screen.
            const UiRect arrow = Ui::RectOf(*marker->arrow);
            const glm::vec2 fromCentre = arrow.center() - screen / 2.f;
            EXPECT_GT(glm::dot(fromCentre, c.way), (c.way.x != 0 ? screen.x : screen.y) * 0.4f);
            EXPECT_GE(arrow.x, 0);
            EXPECT_GE(arrow.y, 0);
            EXPECT_LE(arrow.x + arrow.width, screen.x);
            EXPECT_LE(arrow.y + arrow.height, screen.y);
            // The distance stays with it, on the screen's side of it.
            const UiRect label = Ui::RectOf(marker->distanceText->gameObject());
            EXPECT_LT(glm::dot(label.center() - arrow.center(), c.way), 0);
            EXPECT_EQ(marker->distanceText->text,
                      std::to_string(std::lround(glm::distance(c.at, camera->transform().position()))) + " m");
        }
    }
}

TEST_F(ObjectiveMarkerTest, AStageWithoutATargetShowsItsLineAndNoMarker) {
    Aim({0, 0, 10});
    ASSERT_TRUE(marker->marker->activeSelf());
    marker->SetObjective("Hold out", nullptr);
    Frames(1);
    EXPECT_EQ(marker->line->text, "Hold out");
    EXPECT_TRUE(marker->line->gameObject().activeSelf());
    EXPECT_FALSE(marker->marker->activeSelf());
    EXPECT_FALSE(marker->arrow->activeSelf());
    EXPECT_FALSE(marker->distanceText->gameObject().activeSelf());
    marker->SetObjective("", nullptr);
    EXPECT_FALSE(marker->line->gameObject().activeSelf()) << "no stage left, no line";
    // A target that goes away takes its marker along.
    Aim({0, 0, 10});
    Destroy(goal);
    Frames(2);
    EXPECT_FALSE(marker->marker->activeSelf());
}
}  // namespace
