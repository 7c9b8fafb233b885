/*
 * Checks that a texture is found by its path below the asset root, and that a path leading out of
 * it gives null and one log line. Root, cache and log capture are shared static state, so the test
 * sets them first and puts them back at the end.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/TextureCache.h"
#include "support/TempFolder.h"

namespace {
TEST(TextureCacheTest, ReadsTexturesFromInsideTheAssetFolderOnly) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "assets/textures");
    unsigned char pixels[2 * 2 * 4] = {};
    ASSERT_NE(stbi_write_png((dir / "assets/textures/crate.png").c_str(), 2, 2, 4, pixels, 2 * 4), 0);
    // A valid picture that does exist, so a refusal cannot be put down to a missing or broken
    // file.
    ASSERT_NE(stbi_write_png((dir / "secret.png").c_str(), 2, 2, 4, pixels, 2 * 4), 0);
    Assets::SetRoot(dir / "assets");
    TextureCache::Clear();
    std::vector<std::string> logged;
    Log::SetCapture(&logged);

    auto crate = TextureCache::Get("textures/crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->width, 2);
    const std::string outside[] = {"../secret", "textures/../../secret.png", dir / "secret.png"};
    for (const std::string& path : outside) {
        logged.clear();
        EXPECT_FALSE(TextureCache::Get(path)) << path;
        ASSERT_EQ(logged.size(), 1u) << path;
        EXPECT_NE(logged[0].find(path + ": an asset path must stay inside the asset folder"), std::string::npos)
            << logged[0];
    }

    // The capture points at a local vector, so it is taken off before that goes.
    Log::SetCapture(nullptr);
    TextureCache::Clear();
    Assets::SetRoot(NINEFOLD_ASSET_DIR);
}
}  // namespace
