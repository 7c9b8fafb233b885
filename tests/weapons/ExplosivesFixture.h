#pragma once
// A floor, the mission hub with its events counted, and soldiers built in code: a root with health
// and box body parts on the "Enemy" layer, as the authored soldiers carry them.
#include <gtest/gtest.h>

#include <string>

#include "../damage/DamageFixture.h"
#include "platform/core/SceneLoader.h"

class ExplosivesFixture : public DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        UsePhysicsSettings();
        Floor(200);
        Count(hub->OnExplosion, "Explosion");
    }
    // A soldier standing at `at` with `parts` body parts stacked up its height.
    CharacterDamage* Soldier(glm::vec3 at, int health = 100, int parts = 1, const char* layer = "Enemy") {
        CharacterDamage* d = Character("Enemy", health, at);
        for (int i = 0; i < parts; ++i) {
            CharacterBodyPartDamage* p = Part(d, "Part" + std::to_string(i));
            p->gameObject().layer = Layers::NameToLayer(layer);
            p->gameObject().tag = "Flesh";
            p->transform().SetLocalPosition({0, 0.3f + 0.5f * static_cast<float>(i), 0});
            p->gameObject().AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        }
        return d;
    }
    SceneObject* Spawn(const std::string& path, glm::vec3 at, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        std::string error;
        auto t = Assets::Load<Template>(path, error);
        EXPECT_TRUE(t) << error;
        return t ? SceneLoader::Instantiate(*t, at, rotation) : nullptr;
    }
    template <class T>
    int Alive() {
        int n = 0;
        for (auto& o : scene->objects())
            if (!o->destroyPending() && o->GetComponent<T>()) ++n;
        return n;
    }
};
