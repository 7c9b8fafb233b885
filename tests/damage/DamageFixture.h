/*
 * Subscribes to the hub's events during SetUp and turns every raise into a count under a string
 * key, which tests read back through Events. Characters are a root object with child objects as
 * body parts, each pointing back to its owner, so a hit on a part reaches the owner's health.
 * Shoot calls the part directly and needs no collider or ray. The helpers build into the scene
 * made by SetUp, so a derived SetUp must call this one first.
 */
#pragma once
// A scene with the mission hub whose events are counted, and helpers that build characters with body
// parts in code. Stepped on the headless clock.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "damage/CharacterBodyPartDamage.h"
#include "damage/CharacterDamage.h"
#include "kits/KitBloodOverlay.h"
#include "mission/SharedEventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"

class DamageFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        // Comes before any object is made, because helpers such as Floor look up layers by name.
        ASSERT_TRUE(Layers::LoadProjectSettings(error)) << error;
        // Gravity and the overlay minimum are global state, so they are set here whatever an
        // earlier test left behind.
        Physics::gravity = {0, -9.81f, 0};
        BloodOverlay::SetMinimumAmount(0);
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
        hub = scene->CreateObject("Events")->AddComponent<SharedEventManager>();
        Count(hub->OnPlayerHit, "PlayerHit");
        Count(hub->OnPlayerDead, "PlayerDead");
        Count(hub->OnAllyDead, "AllyDead");
        Count(hub->OnEnemyDeath, "EnemyDeath");
        Count(hub->OnEnemyHeadShot, "HeadShot");
        Count(hub->OnEnemyGrenadeKill, "GrenadeKill");
        Count(hub->OnEnemyBarrelKill, "BarrelKill");
        Count(hub->OnCameraShake, "CameraShake");
        Count(hub->OnHitTarget, "HitTarget");
        // This event and the two health events carry arguments, so Count does not fit them; their
        // listeners also keep the last values received.
        hub->OnPlayerHitCustomEvent.AddListener([this](int dir, float f) {
            lastDirection = dir;
            lastDirectionValue = f;
            ++events["PlayerHitCustom"];
        });
        hub->OnPlayerHealthEvent.AddListener([this](int h, int m) {
            lastPlayerHealth = {h, m};
            ++events["PlayerHealth"];
        });
        hub->OnAllyHealthEvent.AddListener([this](int h, int m) {
            lastAllyHealth = {h, m};
            ++events["AllyHealth"];
        });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        BloodOverlay::SetMinimumAmount(0);
    }

    // Which layers pass each other, as the game sets them.
    static void UsePhysicsSettings() {
        std::string error;
        ASSERT_TRUE(Physics::LoadProjectSettings(error)) << error;
    }
    // A floor `size` across with its top at y = 0, tagged and layered as the scenes' ground.
    SceneObject* Floor(float size) {
        SceneObject* ground = scene->CreateObject("Ground");
        ground->tag = "Ground";
        ground->layer = Layers::NameToLayer("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        // The box is 1 thick and centred at y = -0.5, which puts its top at 0.
        ground->AddComponent<BoxCollider>()->size = {size, 1, size};
        return ground;
    }

    void Count(EventList<>& list, const std::string& name) {
        // The name is captured by value because the listener outlives this call.
        list.AddListener([this, name] { ++events[name]; });
    }
    // A name that was never counted reads as 0, so a misspelt key makes a check for zero pass
    // unnoticed.
    int Events(const std::string& name) { return events[name]; }

    // A character root carrying CharacterDamage, tagged `tag`.
    CharacterDamage* Character(const std::string& tag, int health = 100, glm::vec3 at = {0, 0, 0}) {
        // The tag Enemy gives EnemyCharacter, the name tests search for. Two characters with one
        // tag share it.
        SceneObject* o = scene->CreateObject(tag + "Character");
        o->tag = tag;
        o->transform().SetPosition(at);
        auto* d = o->AddComponent<CharacterDamage>();
        d->health = health;
        return d;
    }
    // The name serves as both the object's name and the body part's name. The part gets no
    // collider, so rays cannot find it.
    CharacterBodyPartDamage* Part(CharacterDamage* owner, const std::string& name, int multiplier = 1) {
        SceneObject* o = scene->CreateObject(name, &owner->transform());
        auto* p = o->AddComponent<CharacterBodyPartDamage>();
        p->characterDamageComponent = owner;
        p->bodyPartName = name;
        p->damageMultiplyer = multiplier;
        return p;
    }
    // The transform a shot comes from, facing along yaw degrees (0: +z, 90: +x).
    Transform* Shooter(float yaw, const std::string& tag = "Untagged") {
        SceneObject* o = scene->CreateObject("Shooter");
        o->tag = tag;
        o->transform().SetRotation(QuatFromEuler({0, yaw, 0}));
        return &o->transform();
    }
    // Hits at the part's pivot with a normal along -z. Without a shooter the part receives a null
    // transform.
    void Shoot(CharacterBodyPartDamage* part, int damage, Transform* from = nullptr) {
        part->OnHit(damage, part->transform().position(), {0, 0, -1}, from);
    }

    Scene* scene = nullptr;
    SharedEventManager* hub = nullptr;
    std::map<std::string, int> events;
    int lastDirection = 0;
    float lastDirectionValue = 0;
    // Real health is not expected below 0, so -1 shows that no health event has arrived yet.
    std::pair<int, int> lastPlayerHealth{-1, -1}, lastAllyHealth{-1, -1};
};
