#include "platform/ui/UiSprite.h"

#include <stb/stb_image.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Assets.h"

namespace {
std::vector<std::pair<std::string, Sprite::Source>>& Sources() {
    static std::vector<std::pair<std::string, Sprite::Source>> sources;
    return sources;
}
}  // namespace

void Sprite::AddSource(const std::string& prefix, Source source) { Sources().emplace_back(prefix, source); }

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path, std::string& error) {
    for (auto& [prefix, source] : Sources())
        if (path.rfind(prefix, 0) == 0) return source(path, error);
    std::string full = Assets::FullPath(path);
    std::ifstream in(full, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && bytes.empty()) {
        error = "cannot read picture " + path;
        return nullptr;
    }
    return FromMemory(path, bytes.data(), bytes.size(), error);
}

std::shared_ptr<Sprite> Sprite::FromMemory(const std::string& path, const unsigned char* data, std::size_t size,
                                           std::string& error) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = size ? stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4) : nullptr;
    if (!pixels) {
        error = "not a picture: " + path;
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>();
    tex->width = w;
    tex->height = h;
    tex->channels = 4;
    tex->pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    tex->id = Texture2D::NextId();
    stbi_image_free(pixels);
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    sprite->texture = std::move(tex);
    return sprite;
}
