/*
 * Turns an asset path into a shared, read-only texture, going to the file on the first request and
 * answering later ones from one map. Get looks in the map, Load checks the path and reads the
 * bytes, and Decode, which also works alone on bytes from elsewhere, makes the pixels. The map has
 * no lock, so calls from several threads must not overlap.
 */
#include "platform/render/TextureCache.h"

#include <stb_image.h>

#include <climits>
#include <map>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace {
std::map<std::string, std::shared_ptr<const Texture2D>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Texture2D>> cache;
    return cache;
}

std::shared_ptr<const Texture2D> Load(const std::string& assetPath) {
    std::string file = Assets::FullPath(assetPath, ".png");
    if (!Assets::StaysInside(assetPath)) {
        Log::Error("Cannot load the texture " + assetPath +
                   ": an asset path must stay inside the asset folder");
        return nullptr;
    }
    auto bytes = Assets::ReadText(assetPath, ".png");
    auto tex =
        bytes ? TextureCache::Decode(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size())
              : nullptr;
    if (!tex) Log::Error("Cannot load the texture " + file);
    return tex;
}
}  // namespace

std::shared_ptr<Texture2D> TextureCache::Decode(const unsigned char* data, std::size_t size) {
    // stb_image takes the length as an int, so a size above INT_MAX would not survive the cast
    // below.
    if (size == 0 || size > static_cast<std::size_t>(INT_MAX)) return nullptr;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    if (!pixels) return nullptr;
    auto tex = std::make_shared<Texture2D>();
    tex->width = w;
    tex->height = h;
    tex->channels = 4;
    tex->pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    tex->id = Texture2D::NextId();
    stbi_image_free(pixels);
    return tex;
}

std::shared_ptr<const Texture2D> TextureCache::Get(const std::string& assetPath) {
    if (assetPath.empty()) return nullptr;
    auto& cache = Cache();
    auto it = cache.find(assetPath);
    if (it != cache.end()) return it->second;
    auto tex = Load(assetPath);
    cache[assetPath] = tex;  // failures are remembered too, so the error shows once
    return tex;
}

// Drops only the map's references: a texture still held elsewhere lives on. Remembered failures go
// too, so a missing file is tried again.
void TextureCache::Clear() {
    Cache().clear();
}
