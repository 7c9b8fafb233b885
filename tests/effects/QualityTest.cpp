// The start-up choice of rendering quality and frame rate from the device's memory.
#include <gtest/gtest.h>

#include "data/SingltonClass.h"
#include "effects/Quality.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderQuality.h"
#include "platform/device/Device.h"
#include "support/EngineFixture.h"

namespace {
class QualityTest : public EngineFixture {};

TEST_F(QualityTest, MemoryPicksTheLevelAndTheFrameRate) {
    UseFreshDataFolder();
    Scene& scene = SceneManager::CreateScene("Test");
    SceneManager::SetActiveScene(&scene);
    auto* holder = scene.CreateObject("Holder")->AddComponent<SingltonClass>();
    auto* quality = scene.CreateObject("Quality")->AddComponent<Quality>();
    struct Case {
        int mb, level, fps;
    } cases[] = {{1024, 0, 30}, {2200, 0, 30}, {2201, 1, 30}, {4499, 1, 30}, {4500, 1, 77}, {4501, 2, 45}, {8192, 2, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mb);
        Device::SetHeadlessMemory(c.mb);
        Device::SetTargetFrameRate(77);
        quality->SetQuality();
        EXPECT_EQ(Device::GetQualityLevel(), c.level);
        EXPECT_EQ(holder->profileData.qualityLevel, c.level);
        EXPECT_EQ(Device::targetFrameRate(), c.fps);
    }
}

// The boot scene makes the choice before anything else runs, and what it chose is what the renderer
// draws with (it reads the device's level every frame).
TEST_F(QualityTest, TheBootSceneChoosesForTheWholeRun) {
    UseFreshDataFolder();
    std::string error;
    ASSERT_TRUE(Layers::LoadProjectSettings(error)) << error;
    ASSERT_TRUE(SceneLoader::LoadBuildList(error)) << error;
    struct Case {
        int mb, level, shadowMap;
    } cases[] = {{2048, 0, 0}, {8192, 2, 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mb);
        Device::Reset();
        Device::SetHeadlessMemory(c.mb);
        ASSERT_TRUE(SceneLoader::LoadNow("Boot", error)) << error;
        Frames(1);
        EXPECT_EQ(Device::vSyncCount(), 0);
        EXPECT_EQ(Device::GetQualityLevel(), c.level);
        EXPECT_EQ(SingltonClass::Instance->profileData.qualityLevel, c.level);
        EXPECT_EQ(RenderQuality::ForLevel(Device::GetQualityLevel()).shadowMapSize, c.shadowMap);
    }
}
}  // namespace
