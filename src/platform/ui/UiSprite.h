#pragma once
// A picture for images (and anything else drawing a texture): a PNG (or JPEG, TGA, BMP) in the asset
// folder, decoded to RGBA once and shared. Authored as an asset path with its extension: "ui/icon.png".
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/DrawList2D.h"

struct Sprite {
    std::string path;
    std::shared_ptr<Texture2D> texture;
    glm::vec2 size() const { return texture ? glm::vec2(texture->width, texture->height) : glm::vec2(0); }
    static std::shared_ptr<Sprite> LoadAsset(const std::string& path, std::string& error);
    // Decodes image bytes; null with `error` when they are no picture.
    static std::shared_ptr<Sprite> FromMemory(const std::string& path, const unsigned char* data, std::size_t size,
                                              std::string& error);
};
