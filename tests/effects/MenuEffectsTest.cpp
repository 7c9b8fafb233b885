// Menu presentation effects that run by themselves: flip-books and the pulsing level glow.
#include <gtest/gtest.h>

#include "effects/FlipBook.h"
#include "effects/LevelGlow.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
class MenuEffectsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = &SceneManager::CreateScene("Test");
        SceneManager::SetActiveScene(scene);
    }
    template <class T>
    T* Book(int images, float t) {
        SceneObject* o = scene->CreateObject("Book");
        // Images and interval are filled in while the object is inactive, so the book has both
        // when it starts on activation.
        o->SetActive(false);
        auto* book = o->AddComponent<T>();
        for (int i = 0; i < images; ++i) book->images.emplace_back(scene->CreateObject("Image" + std::to_string(i)));
        book->t = t;
        o->SetActive(true);
        return book;
    }
    // Gives the index of the one visible image, -1 if there is none and -2 if there are several.
    // After a second hit the value stays at -2, because it is no longer -1.
    static int ShownIndex(const FlipBook& b) {
        int shown = -1;
        for (int i = 0; i < static_cast<int>(b.images.size()); ++i)
            if (b.images[i]->activeSelf()) shown = shown == -1 ? i : -2;
        return shown;
    }
    std::vector<int> Sequence(const FlipBook& b, int steps) {
        std::vector<int> seen;
        for (int i = 0; i < steps; ++i) {
            // Recorded before time moves on, so the first entry is the image shown right after
            // activation and each later one follows a single interval.
            seen.push_back(ShownIndex(b));
            Run(b.t);
        }
        return seen;
    }
    Scene* scene = nullptr;
};

TEST_F(MenuEffectsTest, FlipBooksWrapOrSwingBackAndASingleImageStays) {
    // The first kind starts over after the last image. The second turns round without showing an
    // end image twice, so three images give 0, 1, 2, 1, 0; with two images both orders look the
    // same.
    EXPECT_EQ(Sequence(*Book<SmokeImages>(3, 0.5f), 7), (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(Sequence(*Book<FreeGiftCoins>(3, 0.5f), 7), (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
    EXPECT_EQ(Sequence(*Book<FreeGiftCoins>(2, 0.5f), 4), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(Sequence(*Book<SmokeImages>(1, 0.5f), 3), (std::vector<int>{0, 0, 0}));
}

TEST_F(MenuEffectsTest, TheGlowPulsesInTurnStopsWhenHiddenAndStartsAgainFromTheFirst) {
    SceneObject* o = scene->CreateObject("Glow");
    o->SetActive(false);
    auto* glow = o->AddComponent<LevelGlow>();
    // The rings start at scale 0, so a scale above that comes from the glow.
    for (int i = 0; i < 4; ++i) {
        glow->glows.emplace_back(scene->CreateObject("Ring" + std::to_string(i)));
        glow->glows.back()->transform().SetLocalScale(glm::vec3(0));
    }
    auto scale = [&](int i) { return glow->glows[i]->transform().localScale().x; };
    o->SetActive(true);
    // The checks fall at 0.25, 0.45, 1.65 and 2.05 s after activation. The first ring starts at
    // 0.2 s and shrinks for 1.4 s, so it is gone by 1.6 s, just before the third check.
    Run(0.25);
    EXPECT_GT(scale(0), 0.9f);  // the first springs up after 0.2 s
    EXPECT_FLOAT_EQ(scale(1), 0);
    Run(0.2);
    EXPECT_GT(scale(1), 0.8f);
    Run(1.2);
    EXPECT_LT(scale(0), 0.01f);  // shrunk away over 1.4 s
    Run(0.4);
    EXPECT_GT(scale(0), 0.8f);  // the next cycle, after a 1 s pause behind the fourth
    o->SetActive(false);
    // Rings caught halfway are set to 0 by hand. The 3 s wait is longer than a full cycle, so a
    // pulse still running would show.
    for (int i = 0; i < 4; ++i) glow->glows[i]->transform().SetLocalScale(glm::vec3(0));
    Run(3);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(scale(i), 0) << i;
    o->SetActive(true);
    Run(0.25);
    EXPECT_GT(scale(0), 0.9f);
    // The third ring is still at 0, so the cycle began again at the first instead of carrying on
    // where it was hidden.
    EXPECT_FLOAT_EQ(scale(2), 0);
}
}  // namespace
