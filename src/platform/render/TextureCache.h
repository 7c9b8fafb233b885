#pragma once
// PNG textures from the asset folder, decoded once and shared ("textures/crate" or
// "textures/crate.png"). A missing or broken file logs one error and reads as no texture.
#include <memory>
#include <string>

#include "platform/render/DrawList2D.h"

class TextureCache {
public:
    static std::shared_ptr<const Texture2D> Get(const std::string& assetPath);
    static void Clear();
};
