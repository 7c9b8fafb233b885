/*
 * Checks the camera's conversions between world, screen, viewport and rays, together with its
 * frustum test, the choice of the main camera and the rendering order. The tests place cameras in
 * an otherwise empty scene and question them directly, with no renderer involved. Expected pixels
 * follow from a 1280 by 720 screen, centre (640, 360), with y growing downwards, except where a
 * test sets its own size. After destroying a camera the tests step the engine before they look
 * again.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/render/Render.h"
#include "support/EngineFixture.h"

namespace {
class RenderCameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
    }
    Camera* MakeCamera(glm::vec3 pos, glm::vec3 euler, const char* name = "Cam") {
        SceneObject* o = scene->CreateObject(name);
        o->transform().SetPosition(pos);
        o->transform().SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
    // Takes away the part of v that runs along the ray and measures what is left, which needs a
    // direction of unit length. For a ray from the origin along z and the point (3, 0, 5), the dot
    // product is 5, (3, 0, 0) remains and the distance is 3. It measures to the endless line, so a
    // point behind the origin can also give 0.
    static float DistanceToRay(const Ray& r, glm::vec3 p) {
        glm::vec3 v = p - r.origin;
        return glm::length(v - r.direction * glm::dot(v, r.direction));
    }
    Scene* scene;
};

TEST_F(RenderCameraTest, ScreenPointOfAWorldPointCastsARayThroughIt) {
    struct Case {
        glm::vec3 pos, euler;
        bool ortho;
    };
    // The poses mix pitch, yaw and roll, and the last one is orthographic, where rays run parallel
    // instead of spreading from one point.
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, false},
                          {{1, 2, -10}, {10, 30, 0}, false},
                          {{-4, 7, 3}, {-35, 200, 15}, false},
                          {{0, 5, 0}, {30, 45, 0}, true}};
    const glm::vec3 offsets[] = {{0, 0, 5}, {2, 1, 8}, {-3, -2, 20}, {0.5f, 4, 3}};
    for (const Case& c : cases) {
        Camera* cam = MakeCamera(c.pos, c.euler);
        cam->orthographic = c.ortho;
        for (glm::vec3 local : offsets) {
            // Offsets are given in the camera's own axes, so each point stays in front of it
            // however the camera is turned.
            glm::vec3 world = cam->transform().TransformPoint(local);
            glm::vec3 screen = cam->WorldToScreenPoint(world);
            // The z of a screen point is the depth along the viewing axis, not the straight
            // distance: offset (2, 1, 8) gives 8. ScreenToWorldPoint below needs this depth to
            // find the way back.
            EXPECT_NEAR(screen.z, local.z, 1e-3f);
            Ray ray = cam->ScreenPointToRay(glm::vec2(screen));
            EXPECT_LT(DistanceToRay(ray, world), 1e-3f) << "camera at " << c.pos.x << "," << c.pos.y;
            // Rules out a ray that points away from the target, which the distance check alone
            // would accept.
            EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0.f);
            glm::vec3 back = cam->ScreenToWorldPoint(screen);
            EXPECT_LT(glm::distance(back, world), 1e-3f);
        }
        Destroy(&cam->gameObject());
        // Lets the engine carry out the removal before the next case adds its camera.
        Engine::Step(Engine::kHeadlessFrame);
    }
}

TEST_F(RenderCameraTest, PointAheadIsTheScreenCentreAndAxesAreNotMirrored) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    // +x is on the right, +y is up (smaller y on screen).
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 640);
    EXPECT_LT(cam->WorldToScreenPoint({0, 1, 10}).y, 360);
    glm::vec3 v = cam->WorldToViewportPoint({0, 0, 10});
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);

    // Turned +90 degrees about y it looks along +x, with -z on its right.
    cam->transform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(cam->WorldToScreenPoint({10, 0, 0}).x, 640, 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint({10, 0, -1}).x, 640);
    Ray centreRay = cam->ViewportPointToRay(glm::vec2(0.5f, 0.5f));
    EXPECT_NEAR(centreRay.direction.x, 1, 1e-5f);
    // The top-left viewport corner looks up and to the left.
    Ray corner = cam->ViewportPointToRay(glm::vec2(0, 0));
    // Brings the direction back into the camera's axes, where x is right and y is up whatever the
    // turn.
    glm::vec3 local = glm::inverse(cam->transform().rotation()) * corner.direction;
    EXPECT_LT(local.x, 0);
    EXPECT_GT(local.y, 0);
}

TEST_F(RenderCameraTest, FollowsScreenSizeAndViewportRect) {
    Device::SetScreenSize(800, 600);
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_NEAR(cam->aspect(), 800.f / 600.f, 1e-5f);
    glm::vec3 c = cam->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(c.x, 400, 1e-3f);
    EXPECT_NEAR(c.y, 300, 1e-3f);
    // The rect is in fractions of the screen: on 800 pixels it covers 400 to 800, so the centre
    // moves to 600 and the aspect becomes 400 / 600.
    cam->rect = {0.5f, 0, 0.5f, 1};  // right half
    c = cam->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(c.x, 600, 1e-3f);
    EXPECT_NEAR(cam->aspect(), 400.f / 600.f, 1e-5f);
    Ray r = cam->ScreenPointToRay(glm::vec2(600, 300));
    EXPECT_NEAR(r.direction.z, 1, 1e-5f);
}

TEST_F(RenderCameraTest, FrustumKeepsWhatIsInViewOnly) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->farClipPlane = 100;
    EXPECT_TRUE(cam->SphereVisible({0, 0, 10}, 0.5f));
    EXPECT_FALSE(cam->SphereVisible({0, 0, -10}, 0.5f));   // behind
    EXPECT_FALSE(cam->SphereVisible({0, 0, 150}, 0.5f));   // past the far plane
    EXPECT_FALSE(cam->SphereVisible({50, 0, 10}, 0.5f));   // far to the side
    // The centre is behind the camera, but a radius of 1 reaches to z = 0.5 in front of it, so the
    // sphere has to be kept.
    EXPECT_TRUE(cam->SphereVisible({0, 0, -0.5f}, 1.f));   // straddles the camera
}

TEST_F(RenderCameraTest, MainIsTheTaggedEnabledCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0}, "First");
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0}, "Second");
    // No camera carries the tag yet, so the first one created is used.
    EXPECT_EQ(Camera::main(), first);
    second->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    second->SetEnabled(true);
    // A disabled component and an inactive object rule a camera out alike, even a tagged one.
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    Destroy(&first->gameObject());
    Engine::Step(Engine::kHeadlessFrame);
    // The first camera is gone and the second is inactive, so there is no main camera and callers
    // have to cope with null.
    EXPECT_EQ(Camera::main(), nullptr);
    second->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), second);
}

TEST_F(RenderCameraTest, CamerasRenderInDepthOrder) {
    // Created before the world camera on purpose: creation order would put it first, so only
    // sorting by depth gives the expected result.
    Camera* overlay = MakeCamera({0, 0, 0}, {0, 0, 0}, "Weapon");
    overlay->depth = 1;
    Camera* world = MakeCamera({0, 0, 0}, {0, 0, 0}, "World");
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], world);
    EXPECT_EQ(all[1], overlay);
}
}  // namespace
