/*
 * Checks that a timed showing of the character's body ends by itself and that a permanent showing
 * outlasts it. The fixture puts a separate body renderer under the player object and starts with
 * it hidden, so a visible body comes from the call under test.
 */
#include "player/CharacterMesh.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Render.h"
#include "support/EngineFixture.h"

namespace {

class CharacterMeshTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Mesh");
        SceneObject* o = scene->CreateObject("Player");
        body = scene->CreateObject("Body", &o->transform())->AddComponent<MeshRenderer>();
        mesh = o->AddComponent<CharacterMesh>();
        mesh->characterMeshRenderer = body;
        mesh->DisableMesh();
    }
    Scene* scene = nullptr;
    MeshRenderer* body = nullptr;
    CharacterMesh* mesh = nullptr;
};

TEST_F(CharacterMeshTest, TheBodyShowsForTheGivenTimeUnlessShownForGood) {
    mesh->EnableMeshForTime(1);
    EXPECT_TRUE(body->enabled());
    Seconds(0.9f);
    EXPECT_TRUE(body->enabled());
    Seconds(0.2f);
    EXPECT_FALSE(body->enabled());
    // Shown for good (a death) during a timed showing: the earlier timer no longer hides it.
    mesh->EnableMeshForTime(1);
    // Half of the one-second timer has run when EnableMesh is called. The further second carries
    // the clock to 1.5 s, past the moment the old timer would have hidden the body.
    Seconds(0.5f);
    mesh->EnableMesh();
    Seconds(1);
    EXPECT_TRUE(body->enabled());
}

}  // namespace
