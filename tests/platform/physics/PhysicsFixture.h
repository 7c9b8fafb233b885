/*
 * Gives each physics test a new scene with known gravity and trigger settings, and puts the static
 * physics state back afterwards. Tests build objects through the helpers, step the engine, then
 * read transforms, queries or a ContactLog attached to one of the objects. The helpers build into
 * the current scene pointer, so after a restart everything has to be created again.
 */
#pragma once
// Shared set-up of the physics tests: a fresh scene, helpers that build bodies and colliders, and a
// component that records the contact calls it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"

// Entries are kept in the order the calls arrive, so a test can check both how often a call came
// and which came first.
struct ContactLog : Component {
    struct Entry {
        std::string what;   // "TriggerEnter", "CollisionExit", ...
        std::string other;  // the other collider's object
        Collision collision;
    };
    std::vector<Entry> log;
    // The entry is recorded before the object goes inactive, so the touch that spends it is still
    // counted.
    bool deactivateOnTrigger = false;

    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : log) n += e.what == what;
        return n;
    }
    // The pointer goes into the log vector, so a later push_back may leave it dangling; read it
    // before stepping on.
    const Entry* First(const std::string& what) const {
        for (auto& e : log)
            if (e.what == what) return &e;
        return nullptr;
    }
    void OnTriggerEnter(Collider& c) override {
        log.push_back({"TriggerEnter", c.gameObject().name, {}});
        if (deactivateOnTrigger) gameObject().SetActive(false);
    }
    void OnTriggerStay(Collider& c) override { log.push_back({"TriggerStay", c.gameObject().name, {}}); }
    void OnTriggerExit(Collider& c) override { log.push_back({"TriggerExit", c.gameObject().name, {}}); }
    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }
    void Add(const char* what, const Collision& c) {
        // The other object's name is copied as a string here, before the pointers below are
        // cleared, so it can be read after that object is destroyed.
        Entry e{what, c.collider ? c.collider->gameObject().name : "", c};
        // Pointers in a Collision are only good during the call.
        e.collision.collider = nullptr;
        e.collision.rigidbody = nullptr;
        e.collision.gameObject = nullptr;
        e.collision.transform = nullptr;
        for (auto& p : e.collision.contacts) p.thisCollider = p.otherCollider = nullptr;
        log.push_back(std::move(e));
    }
};

class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Physics");
        Physics::gravity = {0, -9.81f, 0};
        Physics::queriesHitTriggers = true;
    }
    void TearDown() override {
        // The base tear-down comes first, so the count below is taken after it.
        EngineFixture::TearDown();
        // Nothing may outlive its component.
        EXPECT_EQ(Physics::ObjectCount(), 0u);
        // The ignore matrix is static; a pair left ignored by one test would change collisions in
        // the next.
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
        Physics::gravity = {0, -9.81f, 0};
    }
    // A fresh engine and scene, for the next case of a table.
    void Restart() {
        Engine::Reset();
        scene = &SceneManager::CreateScene("Physics");
    }
    SceneObject* Object(const std::string& name, glm::vec3 pos, Transform* parent = nullptr) {
        SceneObject* o = scene->CreateObject(name, parent);
        // The position is in world space even under a parent: a part at {1, 3, 0} below a cart at
        // {0, 3, 0} gets the local offset {1, 0, 0}.
        o->transform().SetPosition(pos);
        return o;
    }
    // A static floor whose top is at y = 0.
    BoxCollider* Ground(const std::string& name = "Ground") {
        // Half the height of 1 added to the centre at -0.5 puts the top at 0.
        auto* c = Object(name, {0, -0.5f, 0})->AddComponent<BoxCollider>();
        c->size = {40, 1, 40};
        return c;
    }
    BoxCollider* StaticBox(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(1)) {
        auto* c = Object(name, pos)->AddComponent<BoxCollider>();
        c->size = size;
        return c;
    }
    Rigidbody* BoxBody(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(1)) {
        SceneObject* o = Object(name, pos);
        o->AddComponent<BoxCollider>()->size = size;
        return o->AddComponent<Rigidbody>();
    }
    Scene* scene = nullptr;
};
