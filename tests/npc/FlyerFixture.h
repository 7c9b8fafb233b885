#pragma once
// Open ground for the flying enemies: the authored drone and chopper, a stand-in for the player, walls
// to fly into and the enemies' bullet pool.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../damage/DamageFixture.h"
#include "mission/EnemyGenerator.h"
#include "mission/ObjectPoolingManager.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "weapons/CharacterInventory.h"
#include "weapons/WeaponBehavior.h"

class FlyerFixture : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        UsePhysicsSettings();
        Floor(200);
        std::string error;
        auto* pools = scene->CreateObject("Pools")->AddComponent<ObjectPoolingManager>();
        pools->waitForPoolSeconds = 0;
        TemplateRef bullet{"templates/effects/EnemyBullet", Assets::Load<Template>("templates/effects/EnemyBullet", error)};
        ASSERT_TRUE(bullet) << error;
        pools->objectPoolList = {{"EnemyBullet", bullet, 24}};
        drone = Assets::Load<Template>("templates/Drone", error);
        ASSERT_TRUE(drone) << error;
        chopper = Assets::Load<Template>("templates/Chopper", error);
        ASSERT_TRUE(chopper) << error;
        Frames(2);
    }
    // The player stand-in: a body capsule on the player's layer that takes hits and never dies.
    CharacterDamage* Player(glm::vec3 at) {
        CharacterDamage* d = Character("Player", 100, at + glm::vec3(0, 0.9f, 0));
        d->isImmortal = true;
        d->gameObject().layer = Layers::NameToLayer("Player");
        auto* c = d->gameObject().AddComponent<CapsuleCollider>();
        c->radius = 0.4f;
        c->height = 1.8f;
        auto* rb = d->gameObject().AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        d->gameObject().AddComponent<CharacterBodyPartDamage>()->characterDamageComponent = d;
        return d;
    }
    SceneObject* Wall(glm::vec3 centre, glm::vec3 size) {
        SceneObject* w = scene->CreateObject("Wall");
        w->transform().SetPosition(centre);
        w->AddComponent<BoxCollider>()->size = size;
        return w;
    }
    // A copy of `tmpl` at `at` facing +z, its gun's shots counted in `shots`.
    template <typename Behavior>
    Behavior* Spawn(const std::shared_ptr<Template>& tmpl, glm::vec3 at) {
        SceneObject* o = SceneLoader::Instantiate(*tmpl, at, glm::quat(1, 0, 0, 0));
        if (!o) return nullptr;
        Gun(o)->OnFireBoundEvent.AddListener([this] { ++shots; });
        return o->GetComponent<Behavior>();
    }
    // A wave of one flyer from `path` at `at` (with `route` as its waypoint); its wave for the id it drew.
    EnemyGenerator* Wave(const std::string& path, const std::shared_ptr<Template>& tmpl, glm::vec3 at,
                         Transform* route = nullptr) {
        SceneObject* point = scene->CreateObject("SpawnPoint");
        point->transform().SetPosition(at);
        auto* wave = scene->CreateObject("Wave")->AddComponent<EnemyGenerator>();
        Enemy e;
        e.enemyTemplate = TemplateRef{path, tmpl};
        e.spawnPosition = &point->transform();
        e.wayPoint = route;
        e.percentHealth = 50;
        wave->enemy = {e};
        wave->OnPublicSpawn();
        return wave;
    }
    static WeaponBehavior* Gun(SceneObject* o) { return o->GetComponent<CharacterInventory>()->weaponList.at(0).get(); }
    // Runs until `done` holds or `limit` seconds pass; the seconds it took.
    float Until(const std::function<bool()>& done, float limit) {
        const float start = Time::time();
        while (!done() && Time::time() - start < limit) Frames(1);
        return Time::time() - start;
    }
    static glm::vec2 Flat(glm::vec3 p) { return {p.x, p.z}; }

    std::shared_ptr<Template> drone;
    std::shared_ptr<Template> chopper;
    int shots = 0;
};
