#include "platform/render/TextureCache.h"

#include <filesystem>
#include <map>
#include <stb_image.h>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace {
std::map<std::string, std::shared_ptr<const Texture2D>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Texture2D>> cache;
    return cache;
}

std::shared_ptr<const Texture2D> Decode(const std::string& assetPath) {
    std::filesystem::path file = std::filesystem::path(Assets::Root()) / assetPath;
    if (!file.has_extension()) file += ".png";
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("Cannot load the texture " + file.string());
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>();
    tex->width = w;
    tex->height = h;
    tex->channels = 4;
    tex->pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    tex->id = Texture2D::NextId();
    stbi_image_free(data);
    return tex;
}
}  // namespace

std::shared_ptr<const Texture2D> TextureCache::Get(const std::string& assetPath) {
    if (assetPath.empty()) return nullptr;
    auto& cache = Cache();
    auto it = cache.find(assetPath);
    if (it != cache.end()) return it->second;
    auto tex = Decode(assetPath);
    cache[assetPath] = tex;  // failures are remembered too, so the error shows once
    return tex;
}

void TextureCache::Clear() { Cache().clear(); }
