/*
 * Loads each listed icon as a sprite and checks its pixels in the shared atlas, then checks that a
 * misspelt name fails to load. The sprite's uv rectangle selects the alpha values, which are then
 * measured for coverage, a clear border and uniqueness across all icons.
 */
#include <gtest/gtest.h>

#include <set>

#include "kits/HudIcons.h"
#include "platform/core/Assets.h"

namespace {
// Coverage of one icon's part of the atlas, row by row.
std::vector<int> AlphaOf(const Sprite& s) {
    const Texture2D& t = *s.texture;
    t.Ready();
    int x0 = static_cast<int>(s.uv.x * t.width), y0 = static_cast<int>(s.uv.y * t.height);
    int x1 = static_cast<int>(s.uv.z * t.width), y1 = static_cast<int>(s.uv.w * t.height);
    std::vector<int> a;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) a.push_back(t.pixels[static_cast<std::size_t>((y * t.width + x) * 4 + 3)]);
    return a;
}

TEST(HudIconsTest, EveryIconIsDrawnInsideItsOwnCellOfOneAtlas) {
    std::set<std::vector<int>> seen;
    for (std::string_view name : HudIcons::Names()) {
        std::string error;
        auto s = Assets::Load<Sprite>("icons/" + std::string(name), error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->texture, HudIcons::atlas()) << name << ": one texture, one batch";
        std::vector<int> alpha = AlphaOf(*s);
        // The border test takes row and column from this side length, so it relies on square
        // cells.
        int n = static_cast<int>(std::sqrt(static_cast<double>(alpha.size())));
        int covered = 0, edge = 0;
        for (int i = 0; i < n * n; ++i) {
            if (alpha[static_cast<std::size_t>(i)] > 128) covered++;
            int x = i % n, y = i / n;
            if ((x == 0 || y == 0 || x == n - 1 || y == n - 1) && alpha[static_cast<std::size_t>(i)] > 8) edge++;
        }
        // In a 64 by 64 cell, 205 to 3685 pixels must have alpha above 128.
        EXPECT_GT(covered, n * n / 20) << name << " draws something";
        EXPECT_LT(covered, n * n * 9 / 10) << name << " is a shape, not a block";
        EXPECT_EQ(edge, 0) << name << " stays inside its cell";
        // Only alpha is compared, so icons differing just in colour count as duplicates.
        EXPECT_TRUE(seen.insert(alpha).second) << name << " looks like another icon";
    }
}

TEST(HudIconsTest, AnUnknownIconFailsTheLoadWithItsName) {
    std::string error;
    EXPECT_FALSE(Assets::Load<Sprite>("icons/fier", error));
    EXPECT_NE(error.find("fier"), std::string::npos);
}
}  // namespace
