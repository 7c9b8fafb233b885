// Many touching bodies leaving the world at once, in every order their parts can go: destroyed in
// one frame, their colliders switched off before or after their bodies, or with the whole scene.
#include <functional>

#include "platform/physics/PhysicsFixture.h"

namespace {
class PhysicsRemovalTest : public PhysicsFixture {
protected:
    // A heap of `count` bodies, each of a box on itself and two on child objects, resting on each
    // other and the ground.
    std::vector<SceneObject*> Heap(int count) {
        Ground();
        std::vector<SceneObject*> out;
        for (int i = 0; i < count; ++i) {
            SceneObject* o = Object("Body" + std::to_string(i), {0.3f * static_cast<float>(i % 3), 0.6f + 0.9f * i, 0.2f * (i % 2)});
            o->AddComponent<BoxCollider>()->size = {0.8f, 0.4f, 0.8f};
            for (int k = 0; k < 2; ++k) {
                SceneObject* part = Object("Part", o->transform().position() + glm::vec3(k ? 0.5f : -0.5f, 0, 0), &o->transform());
                part->AddComponent<BoxCollider>()->size = glm::vec3(0.4f);
            }
            auto* rb = o->AddComponent<Rigidbody>();
            rb->mass = 5;
            out.push_back(o);
        }
        Frames(120);
        return out;
    }
};

TEST_F(PhysicsRemovalTest, TouchingBodiesLeaveInOneFrameInAnyOrder) {
    struct Case {
        const char* what;
        std::function<void(std::vector<SceneObject*>&)> remove;
    };
    const Case cases[] = {
        {"destroyed together", [](std::vector<SceneObject*>& heap) { for (auto* o : heap) Destroy(o); }},
        {"colliders off, then bodies", [](std::vector<SceneObject*>& heap) {
             for (auto* o : heap)
                 for (Collider* c : o->GetComponentsInChildren<Collider>()) c->SetEnabled(false);
             for (auto* o : heap) o->GetComponent<Rigidbody>()->SetEnabled(false);
         }},
        {"bodies off, then colliders", [](std::vector<SceneObject*>& heap) {
             for (auto* o : heap) o->GetComponent<Rigidbody>()->SetEnabled(false);
             for (auto* o : heap)
                 for (Collider* c : o->GetComponentsInChildren<Collider>()) c->SetEnabled(false);
         }},
        {"bodies off with a query between", [](std::vector<SceneObject*>& heap) {
             for (auto* o : heap) {
                 o->GetComponent<Rigidbody>()->SetEnabled(false);
                 Physics::OverlapSphere(o->transform().position(), 1);
             }
             for (auto* o : heap) Destroy(o);
         }},
        {"parts first, immediately", [](std::vector<SceneObject*>& heap) {
             for (auto* o : heap) {
                 std::vector<Transform*> parts = o->transform().children();
                 for (Transform* part : parts) SceneManager::DestroyImmediate(&part->gameObject());
             }
             for (auto* o : heap) SceneManager::DestroyImmediate(o);
         }},
        {"deactivated", [](std::vector<SceneObject*>& heap) { for (auto* o : heap) o->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        auto heap = Heap(8);
        c.remove(heap);
        Frames(3);
        EXPECT_EQ(Physics::ObjectCount(), 1u) << "only the ground";
    }
}

// A fast body's step also leaves contacts for where it was about to be; the body and what it was
// heading for may then go one after the other, before the next step.
TEST_F(PhysicsRemovalTest, FastBodiesAndWhatTheyHeadForLeaveOneAfterTheOther) {
    struct Case {
        const char* what;
        bool intoEachOther;  // else down onto the ground
        bool fastFirst;      // which one goes first
        bool unload;         // the scene goes instead
    };
    const Case cases[] = {
        {"the fast one, then the ground", false, true, false},
        {"the ground, then the fast one", false, false, false},
        {"two fast ones into each other", true, true, false},
        {"with the scene", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        auto ball = [this](const std::string& name, glm::vec3 at, glm::vec3 velocity) {
            SceneObject* o = Object(name, at);
            o->AddComponent<SphereCollider>()->radius = 0.1f;
            auto* rb = o->AddComponent<Rigidbody>();
            rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
            Frames(1);
            rb->SetVelocity(velocity);
            return o;
        };
        Collider* ground = Ground();
        SceneObject* fast = ball("Fast", {0, 0.45f, 0}, c.intoEachOther ? glm::vec3(30, 0, 0) : glm::vec3(0, -30, 0));
        SceneObject* other = c.intoEachOther ? ball("Other", {0.55f, 0.45f, 0}, {-30, 0, 0}) : &ground->gameObject();
        if (c.intoEachOther) fast->transform().SetPosition({0, 0.45f, 0});
        Frames(1);
        if (c.unload) {
            SceneManager::UnloadScene(scene);
            scene = &SceneManager::CreateScene("Physics");
        } else {
            SceneManager::DestroyImmediate(c.fastFirst ? fast : other);
            SceneManager::DestroyImmediate(c.fastFirst ? other : fast);
        }
        Frames(2);
    }
}

TEST_F(PhysicsRemovalTest, UnloadingASceneOfTouchingBodies) {
    Heap(8);
    SceneManager::UnloadScene(scene);
    Frames(2);
    EXPECT_EQ(Physics::ObjectCount(), 0u);
    scene = &SceneManager::CreateScene("Physics");
}
}  // namespace
