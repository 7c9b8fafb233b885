// The offer banner: every 3 s the picture on show slides away and the next one takes its place.
#include <gtest/gtest.h>

#include "effects/OffersChangeSprite.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
// Runs a banner of three pictures through a full round on the test clock and compares their places
// with the three fixed points a picture can be at. Each Run adds to the time before it, so the
// checks build on one another.
class OffersChangeSpriteTest : public EngineFixture {};

TEST_F(OffersChangeSpriteTest, PicturesTakeTurnsAndTheOneThatLeftWaitsAtTheStart) {
    SceneManager::SetActiveScene(&SceneManager::CreateScene("Test"));
    Scene* scene = SceneManager::ActiveScene();
    auto* banner = scene->CreateObject("Banner")->AddComponent<OffersChangeSprite>();
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = scene->CreateObject("Offer" + std::to_string(i));
        o->transform().SetLocalPosition(i == 0 ? OffersChangeSprite::kShown : OffersChangeSprite::kParked);
        banner->offers.emplace_back(o);
    }
    auto at = [&](int i) { return banner->offers[static_cast<std::size_t>(i)]->transform().localPosition(); };
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 0.01f; };
    Run(2.9);
    EXPECT_TRUE(near(at(0), OffersChangeSprite::kShown));
    // Brings the clock to 3.6 s, so the slide begun at 3 s has 0.6 s to finish. The later checks,
    // at 6.6 s and 9.6 s, fall at the same point of their turns.
    Run(0.7);
    EXPECT_TRUE(near(at(0), OffersChangeSprite::kGone));
    EXPECT_TRUE(near(at(1), OffersChangeSprite::kShown));
    Run(3);
    EXPECT_TRUE(near(at(0), OffersChangeSprite::kParked)) << "waiting for its next turn";
    EXPECT_TRUE(near(at(1), OffersChangeSprite::kGone));
    EXPECT_TRUE(near(at(2), OffersChangeSprite::kShown));
    Run(3);
    EXPECT_TRUE(near(at(0), OffersChangeSprite::kShown)) << "round to the first again";
}
}  // namespace
