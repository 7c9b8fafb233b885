/*
 * Picks a model's level of detail, counts its triangles, and loads it by checking the path,
 * reading the bytes and handing them to GlbReader.
 */
#include "platform/render/Model.h"

#include <algorithm>

#include "platform/core/Assets.h"
#include "platform/render/GlbReader.h"

int Model::LodFor(float pixelRadius) const {
    int lod = 0;
    // With three levels, radius 20 is under 48 and then 24, giving level 2; the size test stops it
    // there.
    for (float limit = 48; lod + 1 < static_cast<int>(lods.size()) && pixelRadius < limit; limit *= 0.5f) ++lod;
    return lod;
}

long long Model::triangles(int lod) const {
    long long n = 0;
    // Out-of-range levels clamp to the nearest one, which relies on lods not being empty.
    for (const ModelPart& p : lods[static_cast<std::size_t>(std::clamp(lod, 0, static_cast<int>(lods.size()) - 1))].parts)
        n += static_cast<long long>(p.mesh->indices.size() / 3);
    return n;
}

std::shared_ptr<Model> Model::LoadAsset(const std::string& path, std::string& error) {
    std::string file = Assets::FullPath(path, ".glb");
    if (!Assets::StaysInside(path)) {
        error = file + ": an asset path must stay inside the asset folder";
        return nullptr;
    }
    auto bytes = Assets::ReadText(path, ".glb");
    if (!bytes) {
        error = file + ": cannot be read";
        return nullptr;
    }
    return GlbReader::Read(*bytes, file, error);
}
