#include "platform/ui/UiSprite.h"

#include "platform/core/Assets.h"
#include "platform/render/TextureCache.h"

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path, std::string& error) {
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
