/*
 * Resets the state that outlives a test, loads the project settings and build list, then boots the
 * holders before a derived test opens its own scene. Each load is followed by frames, so the
 * scene's first updates have run when a test looks at it. Tests then reach objects by scene path
 * and read the captured log through Errors().
 */
#pragma once
// Boots the game's long-lived holders and opens one menu scene, as the road does, with the log captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SingltonClass.h"
#include "menus/LevelselectionManager.h"
#include "menus/WeaponLoadout.h"
#include "mission/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

class MenuSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseFreshDataFolder();
        // These are statics, so a level or weapon picked by one test would otherwise carry over
        // into the next.
        LevelselectionManager::currentLevel = 1;
        GameplayManager::LevelCurrentLevel = 0;
        WeaponLoadout::primaryWeapon = WeaponLoadout::primaryWeaponType = WeaponLoadout::primaryWeaponIndex = 0;
        WeaponLoadout::secondaryWeapon = WeaponLoadout::secondaryWeaponType = WeaponLoadout::secondaryWeaponIndex = 0;
        std::string error;
        ASSERT_TRUE(Layers::LoadProjectSettings(error)) << error;
        ASSERT_TRUE(SceneLoader::LoadBuildList(error)) << error;
        // Set before Boot loads, so its errors count too. Open() does not clear the log, so
        // Errors() covers every scene since, unless a test clears it.
        Log::SetCapture(&log);
        ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
        Frames(1);
    }
    void TearDown() override {
        // The capture points at this fixture's own log, which is destroyed after the test, so it
        // must be detached first.
        Log::SetCapture(nullptr);
        EngineFixture::TearDown();
    }
    // Quits and starts the game again over the same data folder: only what was saved comes back.
    void Restart(const std::string& scene) {
        Engine::Reset();
        Ui::Reset();
        std::string error;
        ASSERT_TRUE(SceneLoader::LoadBuildList(error)) << error;  // as the game loads it at start-up
        ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
        Frames(1);
        Open(scene);
    }
    // A failed ASSERT leaves only this function; the calling test carries on.
    void Open(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(SceneLoader::LoadNow(scene, error)) << error;
        Frames(2);
    }
    static GameData& Game() { return SingltonClass::Instance->gameData; }
    static ProfileData& Profile() { return SingltonClass::Instance->profileData; }
    static SceneObject* At(const std::string& path) {
        SceneObject* o = SceneManager::FindPath(path);
        EXPECT_TRUE(o) << path;
        return o;
    }
    static bool Shown(const std::string& path) {
        SceneObject* o = At(path);
        return o && o->activeInHierarchy();
    }
    // Null means either no such object, which At() has already recorded as a failure, or no such
    // component, which records nothing. Callers check before use.
    template <class T>
    static T* Get(const std::string& path) {
        SceneObject* o = At(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        // Only a line that starts with "error" counts; the word further along does not.
        for (const auto& line : log)
            if (line.rfind("error", 0) == 0) out.push_back(line);
        return out;
    }
    std::vector<std::string> log;
};
