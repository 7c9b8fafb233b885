/*
 * Gives the player tests a ready world and drives the player in it with timed input. SetUp loads
 * the layer and input tables and lays the ground; a test then calls SpawnPlayer, queues presses
 * with Script, steps the clock and looks at the result. SpawnPlayer has to come before input() and
 * position(), since both go through the player pointer it fills in.
 */
#pragma once
// A flat ground and the player template, stepped on the headless clock; input comes from scripted
// timelines written to a temporary folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kits/TouchControls.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "player/PlayerBehaviour.h"
#include "player/PlayerInput.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

class PlayerFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TouchControls::Reset();
        std::string error;
        ASSERT_TRUE(Layers::LoadProjectSettings(error)) << error;
        ASSERT_TRUE(Input::LoadTable(Input::kDefaultTable, error)) << error;
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
        SceneObject* ground = scene->CreateObject("Ground");
        // The box is 1 unit high and centred half a unit down, so its top face lies at y = 0.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
    }
    void TearDown() override {
        Input::ClearScript();
        EngineFixture::TearDown();
    }

    // The player standing at the origin; `mobile` picks the input mode.
    PlayerBehaviour& SpawnPlayer(bool mobile = true) {
        std::string error;
        auto tmpl = Assets::Load<Template>("templates/Player", error);
        EXPECT_TRUE(tmpl) << error;
        // glm::quat takes w first, so this is the identity rotation.
        player = SceneLoader::Instantiate(*tmpl, {0, 0.9f, 0}, glm::quat(1, 0, 0, 0));
        EXPECT_NE(player, nullptr);
        player->GetComponent<PlayerInput>()->SetCursor(mobile);
        return *player->GetComponent<PlayerBehaviour>();
    }
    PlayerInput& input() { return *player->GetComponent<PlayerInput>(); }

    // `events` is the inside of the timeline's event list.
    void Script(const std::string& events) {
        std::string path = folder / "script.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadScript reads it. A second call overwrites the same file.
        std::ofstream(path) << "{\"events\": [" << events << "]}";
        std::string error;
        // ASSERT_TRUE returns from this function only: a script that fails to load marks the test
        // failed, but its body carries on.
        ASSERT_TRUE(Input::LoadScript(path, error)) << error;
    }
    glm::vec3 position() const { return player->transform().position(); }

    Scene* scene = nullptr;
    SceneObject* player = nullptr;
    TempFolder folder;
};
