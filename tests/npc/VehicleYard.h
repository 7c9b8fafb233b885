#pragma once
// Open ground for the machines: the authored jeep and gun post, real soldiers riding or manning them
// (spawned by a wave, as the levels do), a rider stand-in that notes what it is told, and the hub's
// explosions counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoldierYard.h"
#include "mission/EnemyGenerator.h"
#include "mission/NPCManager.h"
#include "npc/IStateChange.h"
#include "platform/core/Reflect.h"

// What a rider is told and when (game seconds).
class RiderProbe : public Component, public IStateChange {
public:
    struct Told {
        std::string state;
        float radius;
        float at;
    };
    std::vector<Told> told;
    void SetCoverState(float, const std::string&, float) override {}
    void ExitCoverState() override {}
    void SetStateRuntime(const std::string& m_state, float radius) override {
        told.push_back({m_state, radius, Time::time()});
    }
};

class VehicleYard : public SoldierYard {
protected:
    VehicleYard() : SoldierYard("templates/EnemySoldier", 240) {}

    void SetUp() override {
        SoldierYard::SetUp();
        npcs = scene->CreateObject("NPCs")->AddComponent<NPCManager>();
        hub->OnExplosion.AddListener([this] { ++explosions; });
    }
    SceneObject* Load(const std::string& path, glm::vec3 at, float yaw = 0, bool active = true) {
        std::string error;
        auto t = Assets::Load<Template>(path, error);
        EXPECT_TRUE(t) << error;
        if (!t) return nullptr;
        SceneObject* o = SceneLoader::Instantiate(*t, at, glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
        o->SetActive(active);
        return o;
    }
    // A container whose children are the route's points.
    Transform* Route(const std::vector<glm::vec3>& points) {
        SceneObject* r = scene->CreateObject("Route");
        for (std::size_t i = 0; i < points.size(); ++i) {
            SceneObject* p = scene->CreateObject("P" + std::to_string(i), &r->transform());
            p->transform().SetPosition(points[i]);
        }
        return &r->transform();
    }
    // A wave of authored soldiers spawned at (and under) `seats`, which shows `then` once they are in.
    EnemyGenerator* Crew(const std::vector<Transform*>& seats, SceneObject* then) {
        auto* wave = scene->CreateObject("Wave")->AddComponent<EnemyGenerator>();
        for (Transform* seat : seats) {
            Enemy e;
            e.enemyTemplate = TemplateRef{"templates/EnemySoldier", tmpl};
            e.spawnPosition = seat;
            e.spawnParent = seat;
            e.percentHealth = 100;
            wave->enemy.push_back(e);
        }
        wave->enableObjects = {then};
        wave->onCompleteEvent.AddListener([this] { ++wavesDone; });
        wave->OnPublicSpawn();
        return wave;
    }
    // The soldiers alive under `root`.
    static std::vector<CharacterDamage*> Aboard(SceneObject& root) {
        std::vector<CharacterDamage*> out;
        for (CharacterDamage* d : root.GetComponentsInChildren<CharacterDamage>(true))
            if (&d->gameObject() != &root) out.push_back(d);
        return out;
    }

    NPCManager* npcs = nullptr;
    int explosions = 0;
    int wavesDone = 0;
};
