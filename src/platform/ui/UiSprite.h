#pragma once
// A picture for images (and anything else drawing a texture): a PNG (or JPEG, TGA, BMP) in the asset
// folder, decoded to RGBA once and shared. Authored as an asset path with its extension: "ui/icon.png".
// A sprite may show only part of its texture (`uv`), so many pictures can share one texture and draw
// together. Paths under a prefix a source was added for ("icons/fire") are pictures made in code by
// that source instead of files.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/DrawList2D.h"

struct Sprite {
    std::string path;
    std::shared_ptr<Texture2D> texture;
    glm::vec4 uv{0, 0, 1, 1};  // the part shown: left, top, right, bottom in texture fractions (rows down)
    glm::vec2 size() const {
        return texture ? glm::vec2(texture->width * (uv.z - uv.x), texture->height * (uv.w - uv.y)) : glm::vec2(0);
    }
    static std::shared_ptr<Sprite> LoadAsset(const std::string& path, std::string& error);
    // Serves asset paths starting with `prefix`; null from the source with `error` when it has no such picture.
    using Source = std::shared_ptr<Sprite> (*)(const std::string& path, std::string& error);
    static void AddSource(const std::string& prefix, Source source);
    // Decodes image bytes; null with `error` when they are no picture.
    static std::shared_ptr<Sprite> FromMemory(const std::string& path, const unsigned char* data, std::size_t size,
                                              std::string& error);
};
