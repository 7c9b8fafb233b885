/*
 * Checks the grey and contrast look of a camera by reading what its screen pass would show, frame
 * by frame, while flashes and slides run. MakeCamera builds the camera, a test starts an effect on
 * the controller or through the manager, and Run or Watch steps the clock. The values live in a
 * material shared with the caller, so most tests hand in one with leftover values that creation
 * must replace.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenEffect.h"
#include "player/PostProcessVolumeController.h"
#include "player/PostProcessingManager.h"
#include "support/EngineFixture.h"

namespace {

// A gameplay camera whose picture passes through its own material, and the scene's relay to it.
class PostProcessTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
    }

    // `material` null: a controller authored without one.
    PostProcessVolumeController* MakeCamera(std::shared_ptr<Material> material) {
        // The material has to be in place before the controller initialises, so it is assigned
        // inside the batch, after AddComponent and before EndBatch.
        SceneManager::BeginBatch();
        cam = scene->CreateObject("MainCamera");
        lens = cam->AddComponent<Camera>();
        cam->AddComponent<ScreenEffect>();
        auto* post = cam->AddComponent<PostProcessVolumeController>();
        if (material) post->PostProcessMat = {"materials/Test", material};
        SceneManager::EndBatch();
        return post;
    }
    static std::shared_ptr<Material> DirtyMaterial() {
        auto m = std::make_shared<Material>();
        m->SetFloat("_Grayscale", 0.9f);  // left over from an earlier mission
        // The contrast is stored under this exact spelling, and the check after Destroy reads it
        // back by the same name.
        m->SetFloat("_Contract", -1);
        return m;
    }
    ScreenEffect::Params Pass() const { return ScreenEffect::For(*lens); }
    // Runs for `seconds`, keeping the extreme the pass showed and when.
    struct Extreme {
        float value;
        // Seconds since Watch began, not engine time.
        double at;
    };
    // `grey` picks grayscale over contrast, and `highest` picks the maximum over the minimum.
    // Sampling follows each step, so the value shown before the first frame is not considered.
    Extreme Watch(double seconds, bool grey, bool highest) {
        double start = Time::timeAsDouble();
        // Starts beyond any value the pass shows, so the first frame always replaces it.
        Extreme e{highest ? -1e9f : 1e9f, 0};
        double end = start + seconds;
        while (Time::timeAsDouble() < end) {
            Engine::Step(Engine::kHeadlessFrame);
            float v = grey ? Pass().grayscale : Pass().contrast;
            // The comparison is strict, so when a peak lasts several frames `at` keeps the time it
            // was first reached.
            if (highest ? v > e.value : v < e.value) e = {v, Time::timeAsDouble() - start};
        }
        return e;
    }

    Scene* scene = nullptr;
    SceneObject* cam = nullptr;
    Camera* lens = nullptr;
};

TEST_F(PostProcessTest, CreationWritesTheDefaultsIntoTheSharedMaterial) {
    auto material = DirtyMaterial();
    auto* post = MakeCamera(material);
    EXPECT_TRUE(post->enabled());
    EXPECT_TRUE(Pass().active);
    EXPECT_FLOAT_EQ(Pass().grayscale, 0);
    EXPECT_FLOAT_EQ(Pass().contrast, 1.15f);
    EXPECT_FLOAT_EQ(post->currentContrastValue, 1.15f);
    post->SetGreyScale(0.7f);
    EXPECT_FLOAT_EQ(Pass().grayscale, 0.7f) << "written at once";
    Destroy(cam);
    // Gives the destruction a frame to take effect. The test's own shared_ptr keeps the material
    // alive for the checks below.
    Engine::Step(Engine::kHeadlessFrame);
    EXPECT_FLOAT_EQ(material->GetFloat("_Grayscale"), 0) << "the asset does not keep the mission's look";
    EXPECT_FLOAT_EQ(material->GetFloat("_Contract"), 1.15f);
}

TEST_F(PostProcessTest, GreyFlashPeaksAndReturnsToTheDefault) {
    auto* post = MakeCamera(DirtyMaterial());
    post->SetGreyScaleBlink();
    Extreme peak = Watch(1.0, true, true);
    EXPECT_FLOAT_EQ(peak.value, 1);
    // The tolerance allows for the peak being seen only on whole frames.
    EXPECT_NEAR(peak.at, 0.8, 0.04);
    Run(1.0);
    EXPECT_FLOAT_EQ(Pass().grayscale, 0);
}

TEST_F(PostProcessTest, NegativeFlashReturnsToTheDefaultContrastNotThePreviousOne) {
    auto* post = MakeCamera(DirtyMaterial());
    // Moves the contrast away from 1.15 first; otherwise a return to the previous value and a
    // return to the default would look the same.
    post->SetContrast(0.5f);
    Run(2.05);
    EXPECT_FLOAT_EQ(Pass().contrast, 0.5f);
    post->SetNegativeContrastBlink();
    Extreme low = Watch(0.9, false, false);
    EXPECT_FLOAT_EQ(low.value, -1);
    EXPECT_NEAR(low.at, 0.7, 0.04);
    Run(0.5);
    EXPECT_FLOAT_EQ(Pass().contrast, 1.15f);
    post->SetNegativeContrastLerp();
    Run(1.0);
    EXPECT_GT(Pass().contrast, -1) << "the slide takes two seconds";
    Run(1.05);
    EXPECT_FLOAT_EQ(Pass().contrast, -1);
}

TEST_F(PostProcessTest, ASecondGreySlideIsDroppedButAFlashIsNot) {
    auto* post = MakeCamera(DirtyMaterial());
    post->SetGreyScaleLerp(0.5f, 2);
    EXPECT_TRUE(post->isGreyScaleInProcess);
    Run(0.5);
    // Asks for 1 within half a second while the first slide still has 1.5 s to go. If it were
    // accepted, the value at 2.05 s would not be 0.5.
    post->SetGreyScaleLerp(1, 0.5f);
    Run(1.55);
    EXPECT_FLOAT_EQ(Pass().grayscale, 0.5f) << "the second slide never ran";
    EXPECT_FALSE(post->isGreyScaleInProcess);

    post->SetGreyScaleLerp(0.2f, 2);
    post->SetGreyScaleBlink();
    // The slide runs from 0.5 down to 0.2, so a peak of 1 can only come from the flash.
    EXPECT_FLOAT_EQ(Watch(1.0, true, true).value, 1) << "a flash runs alongside a slide";
    // Brings the total to 2.1 s, just past the end of the two-second slide.
    Run(1.1);
    EXPECT_FLOAT_EQ(Pass().grayscale, 0.2f) << "the slide's last write wins";
}

TEST_F(PostProcessTest, WithoutAMaterialThePictureIsUnchanged) {
    auto* post = MakeCamera(nullptr);
    EXPECT_FALSE(post->enabled());
    EXPECT_FALSE(Pass().active);
    post->SetGreyScaleBlink();
    post->SetNegativeContrastBlink();
    post->SetGreyScale(1);
    Run(1);
    EXPECT_FALSE(Pass().active);
    EXPECT_FLOAT_EQ(Pass().grayscale, 0);
    // With no active pass the contrast reads as a neutral 1, not the controller's default of 1.15.
    EXPECT_FLOAT_EQ(Pass().contrast, 1);
}

TEST_F(PostProcessTest, ManagerForwardsSceneEventsToTheCamera) {
    MakeCamera(DirtyMaterial());
    SceneObject* relay = scene->CreateObject("PostProcessing");
    auto* manager = relay->AddComponent<PostProcessingManager>();
    manager->SetGreyScale(0.4f);  // no camera yet: nothing happens
    EXPECT_FLOAT_EQ(Pass().grayscale, 0);
    manager->SetCamera(cam);
    manager->SetGreyScale(0.4f);
    EXPECT_FLOAT_EQ(Pass().grayscale, 0.4f);
    // The manager passes on only a target.
    manager->SetGreyScaleLerp(1);
    Run(1.0);
    EXPECT_LT(Pass().grayscale, 1) << "the relayed slide takes two seconds";
    Run(1.05);
    EXPECT_FLOAT_EQ(Pass().grayscale, 1);
    manager->SetNegativeContrast();
    Run(2.05);
    // Passes 1.15 on its way from the default to -1, so the run of 2.05 s covers the full
    // two-second slide before the exact comparison.
    EXPECT_FLOAT_EQ(Pass().contrast, -1);
    manager->SetNormalContrast(1.15f);
    Run(2.05);
    EXPECT_FLOAT_EQ(Pass().contrast, 1.15f);
    manager->SetNegativeContrastBlink();
    EXPECT_FLOAT_EQ(Watch(0.9, false, false).value, -1);
    manager->SetGreyScaleBlink();
    Run(1.85);
    EXPECT_FLOAT_EQ(Pass().grayscale, 0);
}

}  // namespace
