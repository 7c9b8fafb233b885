/*
 * Loads sprites by path, either from a registered source or by decoding a file from the asset
 * folder. LoadAsset tries the source prefixes first, then checks the path, reads the bytes and
 * hands them to FromMemory. Failures return null and leave a message in error.
 */
#include "platform/ui/UiSprite.h"

#include "platform/core/Assets.h"
#include "platform/render/TextureCache.h"

namespace {
std::vector<std::pair<std::string, Sprite::Source>>& Sources() {
    // Built on first use, so sources can be added during static initialisation in any order.
    static std::vector<std::pair<std::string, Sprite::Source>> sources;
    return sources;
}
}  // namespace

void Sprite::AddSource(const std::string& prefix, Source source) { Sources().emplace_back(prefix, source); }

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path, std::string& error) {
    // The first added prefix that starts the path decides: its result is final even when null,
    // with no fall back to a file.
    for (auto& [prefix, source] : Sources())
        if (path.rfind(prefix, 0) == 0) return source(path, error);
    if (!Assets::StaysInside(path)) {
        error = "cannot read picture " + path + ": an asset path must stay inside the asset folder";
        return nullptr;
    }
    auto bytes = Assets::ReadText(path);
    if (!bytes || bytes->empty()) {
        error = "cannot read picture " + path;
        return nullptr;
    }
    return FromMemory(path, reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(), error);
}

std::shared_ptr<Sprite> Sprite::FromMemory(const std::string& path, const unsigned char* data, std::size_t size,
                                           std::string& error) {
    auto tex = TextureCache::Decode(data, size);
    if (!tex) {
        error = "not a picture: " + path;
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    sprite->texture = std::move(tex);
    return sprite;
}
