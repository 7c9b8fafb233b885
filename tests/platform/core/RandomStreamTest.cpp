// Runs after a reset draw what a fresh process draws: a benchmark or test that plays a mission
// several times in one process must see the same soldiers' decisions every time.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/RandomStream.h"

namespace {
std::vector<unsigned> Draw(RandomStream& s, int n) {
    std::vector<unsigned> out;
    for (int i = 0; i < n; ++i) out.push_back(s.engine()());
    return out;
}

TEST(RandomStreamTest, EngineResetTakesEveryStreamBackToItsSeed) {
    RandomStream a(7u), b(8u);
    const auto firstA = Draw(a, 5), firstB = Draw(b, 3);
    Draw(a, 11);
    Engine::Reset();
    EXPECT_EQ(Draw(a, 5), firstA);
    EXPECT_EQ(Draw(b, 3), firstB);
}

TEST(RandomStreamTest, AStreamGoneIsNoLongerReseeded) {
    auto* gone = new RandomStream(9u);
    delete gone;
    RandomStream kept(9u);
    const auto first = Draw(kept, 4);
    Engine::Reset();  // must not touch the deleted stream
    EXPECT_EQ(Draw(kept, 4), first);
}
}  // namespace
