#pragma once
// Shared set-up of the navigation tests: a fresh scene with a 20 x 20 m floor (top at y = 0), helpers
// for walls, surfaces and agents, and a check that nothing outlives the scene.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"

class NavigationFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Navigation");
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        EXPECT_EQ(NavMesh::BuiltSurfaceCount(), 0u);
        EXPECT_EQ(NavMesh::PlacedAgentCount(), 0u);
    }
    BoxCollider* Box(const std::string& name, glm::vec3 pos, glm::vec3 size) {
        SceneObject* o = scene->CreateObject(name);
        o->transform().SetPosition(pos);
        auto* c = o->AddComponent<BoxCollider>();
        c->size = size;
        return c;
    }
    // A wall 2 m high along z at x = 0, from z = -6 to z = 6.
    void Wall() { Box("Wall", {0, 1, 0}, {1, 2, 12}); }
    // Built at once, as Start would.
    NavMeshSurface* Surface() {
        auto* s = scene->CreateObject("Navigation")->AddComponent<NavMeshSurface>();
        EXPECT_TRUE(s->BuildNavMesh());
        return s;
    }
    NavMeshAgent* Agent(const std::string& name, glm::vec3 pos) {
        SceneObject* o = scene->CreateObject(name);
        o->transform().SetPosition(pos);
        auto* a = o->AddComponent<NavMeshAgent>();
        a->acceleration = 60;
        return a;
    }
    static float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
    Scene* scene = nullptr;
};
