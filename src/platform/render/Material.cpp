/*
 * Exposes material fields to the reflection system, keeps the named shader parameters, and loads
 * shared materials from JSON. Parameters live in small vectors searched from the front, so their
 * order is that of authoring or first setting. LoadAsset fills a material through the same field
 * table that Describe builds.
 */
#include "platform/render/Material.h"

#include "platform/core/Assets.h"

NF_REGISTER(MaterialFloat)
NF_REGISTER(MaterialColor)
NF_REGISTER(Material)

void MaterialFloat::Describe(TypeBuilder<MaterialFloat>& t) {
    t.Field("name", &MaterialFloat::name).Field("value", &MaterialFloat::value);
}
void MaterialColor::Describe(TypeBuilder<MaterialColor>& t) {
    t.Field("name", &MaterialColor::name).Field("value", &MaterialColor::value);
}
// These strings are the keys that LoadAsset reads, so renaming one breaks existing asset files.
void Material::Describe(TypeBuilder<Material>& t) {
    t.Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("surface", &Material::surface)
        .Field("tiling", &Material::tiling)
        .Field("emission", &Material::emission)
        .Field("textureOffset", &Material::textureOffset)
        .Field("transparent", &Material::transparent)
        .Field("unlit", &Material::unlit)
        .Field("floats", &Material::floats)
        .Field("colors", &Material::colors);
}

// If a name was authored twice the first entry wins, here and in SetFloat, so a set value is the
// one read back.
float Material::GetFloat(std::string_view name, float fallback) const {
    for (auto& f : floats)
        if (f.name == name) return f.value;
    return fallback;
}
// Tells a parameter that is absent from one that happens to equal GetFloat's fallback.
bool Material::HasFloat(std::string_view name) const {
    for (auto& f : floats)
        if (f.name == name) return true;
    return false;
}
void Material::SetFloat(std::string_view name, float value) {
    for (auto& f : floats)
        if (f.name == name) {
            f.value = value;
            return;
        }
    floats.push_back({std::string(name), value});
}
glm::vec4 Material::GetColor(std::string_view name, const glm::vec4& fallback) const {
    for (auto& c : colors)
        if (c.name == name) return c.value;
    return fallback;
}
// Overwrites in place or appends, so setting the same name repeatedly does not grow the list.
void Material::SetColor(std::string_view name, const glm::vec4& value) {
    for (auto& c : colors)
        if (c.name == name) {
            c.value = value;
            return;
        }
    colors.push_back({std::string(name), value});
}

// Each call builds a new Material; sharing one instance is up to the caller. Null means failure.
std::shared_ptr<Material> Material::LoadAsset(const std::string& path, std::string& error) {
    auto json = Assets::ReadJson(path, error);
    if (!json) return nullptr;
    auto material = std::make_shared<Material>();
    ReadContext ctx;
    ctx.file = Assets::FullPath(path);
    try {
        // A LoadError can leave the material half filled, so it is discarded rather than returned.
        Registry::Of<Material>().Read(material.get(), *json, ctx, true);
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
    return material;
}
