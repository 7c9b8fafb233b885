#pragma once
// A small yard for one soldier's brain: a floor with its navigation mesh, the enemies' bullet pool and
// the authored soldier's template, on the headless clock. Stand-ins for the others are each test's own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../damage/DamageFixture.h"
#include "mission/ObjectPoolingManager.h"
#include "platform/core/SceneLoader.h"
#include "platform/nav/Navigation.h"

class SoldierYard : public DamageFixture {
protected:
    SoldierYard(std::string soldierTemplate, float size) : soldierTemplate_(std::move(soldierTemplate)), size_(size) {}

    void SetUp() override {
        DamageFixture::SetUp();
        UsePhysicsSettings();
        Floor(size_);
        auto* nav = scene->CreateObject("Navigation")->AddComponent<NavMeshSurface>();
        nav->walkableMask = 1 << Layers::NameToLayer("Ground");
        auto* pools = scene->CreateObject("Pools")->AddComponent<ObjectPoolingManager>();
        pools->waitForPoolSeconds = 0;
        std::string error;
        TemplateRef bullet{"templates/effects/EnemyBullet", Assets::Load<Template>("templates/effects/EnemyBullet", error)};
        ASSERT_TRUE(bullet) << error;
        pools->objectPoolList = {{"EnemyBullet", bullet, 24}};
        tmpl = Assets::Load<Template>(soldierTemplate_, error);
        ASSERT_TRUE(tmpl) << error;
        Frames(30);  // pools filled, mesh built
    }
    // The player as soldiers find him: a capsule on the "Player" layer standing at `at`, with a rigid
    // body for the test to set.
    CharacterDamage* PlayerStandIn(glm::vec3 at) {
        CharacterDamage* d = Character("Player", 100, at + glm::vec3(0, 0.9f, 0));
        d->gameObject().layer = Layers::NameToLayer("Player");
        auto* c = d->gameObject().AddComponent<CapsuleCollider>();
        c->radius = 0.4f;
        c->height = 1.8f;
        d->gameObject().AddComponent<Rigidbody>();
        return d;
    }
    // Runs until `done` holds or `limit` seconds pass; the seconds it took.
    static float Until(const std::function<bool()>& done, float limit) {
        const float start = Time::time();
        while (!done() && Time::time() - start < limit) Frames(1);
        return Time::time() - start;
    }

    std::shared_ptr<Template> tmpl;
    int shots = 0;

private:
    std::string soldierTemplate_;
    float size_;
};
