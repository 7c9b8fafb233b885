#pragma once
// Boots the game and opens one mission scene of the build list as the level select does: a fresh data
// folder, the game's layer and physics settings, stepped on the headless clock.
#include <gtest/gtest.h>

#include <string>

#include "menus/LevelselectionManager.h"
#include "mission/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"

class MissionSceneFixture : public EngineFixture {
protected:
    struct Mission {
        std::string scene;
        int level = 1;        // the campaign level it is played as
        double briefing = 0;  // seconds run for the briefing to hand over control; 0 leaves it showing
        bool desktop = false; // keys and mouse instead of the touch controls
    };
    explicit MissionSceneFixture(Mission mission) : mission_(std::move(mission)) {}

    void SetUp() override {
        EngineFixture::SetUp();
        UseFreshDataFolder();
        if (mission_.desktop) Prefs::SetInt("PCMode", 1);
        GameplayManager::LevelCurrentLevel = 0;
        std::string error;
        ASSERT_TRUE(Layers::LoadProjectSettings(error)) << error;
        ASSERT_TRUE(Physics::LoadProjectSettings(error)) << error;
        ASSERT_TRUE(SceneLoader::LoadBuildList(error)) << error;
        ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
        Engine::Step(Engine::kHeadlessFrame);
        LevelselectionManager::currentLevel = mission_.level;
        ASSERT_TRUE(SceneLoader::LoadNow(mission_.scene, error)) << error;
        gm = GameplayManager::Instance;
        ASSERT_TRUE(gm);
        if (mission_.briefing <= 0) return;
        Run(mission_.briefing);
        ASSERT_TRUE(gm->isPlayerLaunched);
    }

    static SceneObject* At(const char* path) { return SceneManager::FindPath(path); }
    template <class T>
    static T* Get(const char* path) {
        SceneObject* o = At(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static bool Shown(const char* path) {
        SceneObject* o = At(path);
        return o && o->activeInHierarchy();
    }

    GameplayManager* gm = nullptr;

private:
    Mission mission_;
};
