// The sniper rifle in play on the port: the Zoom button brings up the scope picture at the scope's
// magnification, the view sways with the breath, and holding Sprint steadies it for a few seconds
// before the player is winded and sways harder until the breath bar has filled again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "data/SingltonClass.h"
#include "mission/MissionSceneFixture.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiGraphic.h"
#include "weapons/CharacterInventory.h"
#include "weapons/SniperScope.h"
#include "weapons/WeaponBehavior.h"

namespace {
constexpr const char* kOverlay = "/ScopeOverlay";

class SniperScopeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseFreshDataFolder();
        std::string error;
        ASSERT_TRUE(Layers::LoadProjectSettings(error)) << error;
        ASSERT_TRUE(Physics::LoadProjectSettings(error)) << error;
        ASSERT_TRUE(SceneLoader::LoadBuildList(error)) << error;
        ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
        Engine::Step(Engine::kHeadlessFrame);
        SingltonClass::Instance->gameData.sniper[1].unlocked = true;
        LevelselectionManager::currentLevel = 5;
        GameplayManager::LevelCurrentLevel = 0;
        ASSERT_TRUE(SceneLoader::LoadNow("SEA_PORT", error)) << error;
        gm = GameplayManager::Instance;
        ASSERT_TRUE(gm);
        Run(15);
        ASSERT_TRUE(gm->isPlayerLaunched);
    }
    static void Button(const char* name, bool down) {
        InputScriptEvent e;
        e.kind = InputScriptEvent::Kind::Button;
        e.name = name;
        e.down = down;
        Input::ApplyScripted(e);
    }
    static void Press(const char* name) {
        Button(name, true);
        Frames(1);
        Button(name, false);
        Frames(1);
    }
    WeaponBehavior* Held() {
        auto* inventory = gm->mainPlayer->GetComponent<CharacterInventory>();
        return inventory ? inventory->GetSelectedWeapon() : nullptr;
    }
    static Camera* View() { return SceneManager::FindPath("/MainCamera")->GetComponent<Camera>(); }
    static glm::vec3 Forward() { return SceneManager::FindPath("/MainCamera")->transform().forward(); }
    // The widest the view strays from where it pointed at the start, in degrees, over `seconds`.
    static float Sway(double seconds) {
        const glm::vec3 start = Forward();
        float widest = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            widest = std::max(widest, glm::degrees(std::acos(std::clamp(glm::dot(start, Forward()), -1.f, 1.f))));
        }
        return widest;
    }
    static float BreathBar() {
        SceneObject* fill = SceneManager::FindPath(std::string(kOverlay) + "/" + SniperScope::kBreathBar);
        return fill ? fill->GetComponent<Image>()->fillAmount : -1;
    }
    GameplayManager* gm = nullptr;
};

TEST_F(SniperScopeTest, ZoomShowsTheScopePictureAtTheScopesMagnificationAndZoomAgainPutsItAway) {
    WeaponBehavior* rifle = Held();
    ASSERT_TRUE(rifle);
    EXPECT_EQ(rifle->weaponType, WeaponType::Sniper);
    EXPECT_FALSE(SceneManager::FindPath(kOverlay)->activeSelf());
    const float hip = View()->fieldOfView;
    Press("Zoom");
    Run(1);
    EXPECT_TRUE(SceneManager::FindPath(kOverlay)->activeSelf());
    // The level's rifle comes with its 8x sight: a fifth of the normal view or less.
    EXPECT_LE(View()->fieldOfView, 6.f);
    EXPECT_LT(View()->fieldOfView, hip / 5);
    Press("Zoom");
    Run(1);
    EXPECT_FALSE(SceneManager::FindPath(kOverlay)->activeSelf());
    EXPECT_NEAR(View()->fieldOfView, hip, 1.f);
}

TEST_F(SniperScopeTest, HeldBreathSteadiesTheViewForAWhileThenThePlayerIsWindedUntilTheBarRefills) {
    Press("Zoom");
    Run(1);
    const float breathing = Sway(3);
    EXPECT_GT(breathing, 0.25f) << "the view sways with the breath";
    EXPECT_FLOAT_EQ(BreathBar(), 1.f);
    Button(SniperScope::kHoldButton, true);
    Run(0.6);  // the sway settles
    const float held = Sway(2);
    EXPECT_LT(held, breathing * 0.3f);
    EXPECT_LT(BreathBar(), 0.5f);
    Run(2);  // the breath ran out at 4 s with the button still held; it comes back from empty
    EXPECT_LT(BreathBar(), 0.25f);
    Run(0.6);
    EXPECT_GT(Sway(2), breathing) << "winded, he sways harder, held button or not";
    Button(SniperScope::kHoldButton, false);
    Run(3.2);
    EXPECT_FLOAT_EQ(BreathBar(), 1.f);
    // With the breath back, holding steadies the view again.
    Button(SniperScope::kHoldButton, true);
    Run(0.6);
    EXPECT_LT(Sway(1.5), breathing * 0.3f);
    Button(SniperScope::kHoldButton, false);
}

}  // namespace
