/*
 * Builds a small live scene for weapon tests and gives helpers to put targets and weapons into it.
 * SetUp has to finish first, since the helpers and game() use the scene, holder and camera it
 * creates. A test then adds dummies and weapons, acts, and reads the outcome from a dummy's hits
 * or from CentreHit. The members are plain pointers into the scene, and nothing here deletes them.
 */
#pragma once
// A camera at the origin looking along +z, the weapon catalogue, the live progress record and
// damage dummies to shoot at, stepped on the headless clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "damage/IDamage.h"
#include "data/JsonClassData.h"
#include "data/SingltonClass.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "support/EngineFixture.h"
#include "weapons/WeaponBehavior.h"

// Records every hit it takes.
class DamageDummy : public Component, public IDamage {
public:
    struct HitRecord {
        int damage;
        glm::vec3 point;
        Transform* from;
    };
    std::vector<HitRecord> hits;
    // This overload carries no position or shooter, so the record gets a zero point and a null
    // from; checks on those two mean something only for the longer overload.
    void OnHit(int damage) override { hits.push_back({damage, glm::vec3(0), nullptr}); }
    void OnHit(int damage, const glm::vec3& point, const glm::vec3&, Transform* from) override {
        hits.push_back({damage, point, from});
    }
};

class WeaponFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseFreshDataFolder();
        std::string error;
        // A failed ASSERT leaves SetUp at once and the test body is skipped, so holder and camera
        // can still be null afterwards.
        ASSERT_TRUE(Layers::LoadProjectSettings(error)) << error;
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
        SceneObject* holders = scene->CreateObject("Holders");
        holder = holders->AddComponent<SingltonClass>();
        SceneObject* catalogueObject = scene->CreateObject("Catalogue");
        // Held inactive until testjson has its path and its loaded asset, so the component goes
        // active with the catalogue in place.
        catalogueObject->SetActive(false);
        auto* catalogue = catalogueObject->AddComponent<JsonClassData>();
        catalogue->testjson.path = "data/WeaponCatalogue";
        catalogue->testjson.asset = Assets::Load<TextAsset>(catalogue->testjson.path, error);
        ASSERT_TRUE(catalogue->testjson) << error;
        catalogueObject->SetActive(true);
        SceneObject* cameraObject = scene->CreateObject("MainCamera");
        cameraObject->tag = "MainCamera";
        camera = cameraObject->AddComponent<Camera>();
    }
    // A damageable box of `size` centred at `position`.
    DamageDummy* Dummy(const glm::vec3& position, const glm::vec3& size = {1, 1, 1}) {
        SceneObject* o = scene->CreateObject("Dummy");
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>()->size = size;
        return o->AddComponent<DamageDummy>();
    }
    // A bare weapon with a muzzle, by kind.
    WeaponBehavior* MakeWeapon(WeaponType type, const char* name = "Weapon") {
        SceneObject* o = scene->CreateObject(name);
        SceneObject* muzzle = scene->CreateObject("Muzzle", &o->transform());
        muzzle->transform().SetLocalPosition({0, -0.2f, 0.5f});
        auto* w = o->AddComponent<WeaponBehavior>();
        w->weaponType = type;
        w->bulletPoint = &muzzle->transform();
        return w;
    }
    // What lies under the screen centre, as the player's fire ray finds it.
    RaycastHit CentreHit(float length = 500) const {
        Ray ray = camera->ViewportPointToRay(glm::vec2(0.5f, 0.5f));
        RaycastHit hit;
        // The return value is dropped, so a miss has to be told from the contents of hit.
        Physics::Raycast(ray.origin, ray.direction, hit, length);
        return hit;
    }
    GameData& game() { return holder->gameData; }

    Scene* scene = nullptr;
    SingltonClass* holder = nullptr;
    Camera* camera = nullptr;
};
