#pragma once
// PNG textures from the asset folder, decoded once and shared ("textures/crate" or
// "textures/crate.png"). A missing or broken file, or a path leaving the asset folder, logs one error
// and reads as no texture.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/render/DrawList2D.h"

class TextureCache {
public:
    static std::shared_ptr<const Texture2D> Get(const std::string& assetPath);
    static void Clear();
    // Image bytes (PNG, JPEG, TGA, BMP) to RGBA; null when they are no picture.
    static std::shared_ptr<Texture2D> Decode(const unsigned char* data, std::size_t size);
};
