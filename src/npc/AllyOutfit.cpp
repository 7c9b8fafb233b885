/*
 * Paints an ally's cloth and gun with textures picked by index from the stored profile. Dress
 * gathers the cloth renderers and repaints them, while LateUpdate watches what is held and paints
 * it when it changes. The two meet in dressedWeapon_: Dress clears it, so the next LateUpdate
 * paints the held weapon again.
 */
#include "npc/AllyOutfit.h"

#include "data/SingltonClass.h"
#include "platform/render/MeshRenderer.h"
#include "weapons/WeaponBehavior.h"

NF_REGISTER(AllyOutfit)

void AllyOutfit::Describe(TypeBuilder<AllyOutfit>& t) {
    t.Field("ally", &AllyOutfit::ally)
        .Field("outfitTextures", &AllyOutfit::outfitTextures)
        .Field("weaponTextures", &AllyOutfit::weaponTextures)
        .Op("Dress", &AllyOutfit::Dress);
}

namespace {
// An index outside the list gives an empty string, which the callers take as "leave the look
// alone".
std::string At(const std::vector<std::string>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : std::string();
}

constexpr std::string_view kSocket = "WeaponSocket";

bool InSocket(const Transform* t) {
    for (; t; t = t->parent())
        if (t->gameObject().name == kSocket) return true;
    return false;
}

// Searches depth first and returns the first match, the starting object included.
SceneObject* FindSocket(Transform& t) {
    if (t.gameObject().name == kSocket) return &t.gameObject();
    for (Transform* c : t.children())
        if (SceneObject* o = FindSocket(*c)) return o;
    return nullptr;
}

// The uniform is the cloth (the camouflage surface), never what the hands hold.
bool IsUniform(const MeshRenderer& r) {
    return r.material.surface == SurfacePattern::Camouflage && !r.GetComponentInParent<WeaponBehavior>() &&
           !InSocket(&r.transform());
}
}  // namespace

void AllyOutfit::Wear(MeshRenderer& renderer, const std::string& texture) {
    Material& m = renderer.material;
    m.texture = texture;
    // The tint turns white so the texture shows its own colours; the alpha stays as it was.
    m.color = {1, 1, 1, m.color.a};
    m.surface = SurfacePattern::None;
}

std::string AllyOutfit::OutfitTexture() const {
    if (!SingltonClass::Instance) return {};
    const ProfileData& p = SingltonClass::Instance->profileData;
    return At(outfitTextures, ally == Ally::Keisha ? p.CurrentKeishaTexture : p.currentTacoTexture);
}

std::string AllyOutfit::WeaponTexture() const {
    if (!SingltonClass::Instance) return {};
    const ProfileData& p = SingltonClass::Instance->profileData;
    return At(weaponTextures, ally == Ally::Keisha ? p.CurrentAktexture : p.CurrentSpasTexture);
}

void AllyOutfit::Start() { Dress(); }

void AllyOutfit::Dress() {
    // A search that found nothing is repeated at the next Dress, since the list is still empty.
    if (uniform_.empty())
        for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true))
            if (IsUniform(*r)) uniform_.emplace_back(r);
    if (std::string outfit = OutfitTexture(); !outfit.empty())
        for (auto& r : uniform_)
            if (r) Wear(*r, outfit);
    dressedWeapon_ = nullptr;
}

// Weapons reach an ally after it starts (the inventory hands them out); each new one is dressed once.
// A character without weapon components carries its gun as a model in the hand's socket.
void AllyOutfit::LateUpdate() {
    WeaponBehavior* weapon = GetComponentInChildren<WeaponBehavior>();
    SceneObject* held = weapon ? &weapon->gameObject() : FindSocket(transform());
    // This also covers empty hands: null equals null and nothing is done. Losing the weapon stores
    // null, so the same weapon is painted again when it returns.
    if (held == dressedWeapon_.get()) return;
    dressedWeapon_ = held;
    if (!held) return;
    if (std::string finish = WeaponTexture(); !finish.empty())
        for (MeshRenderer* r : held->GetComponentsInChildren<MeshRenderer>(true)) Wear(*r, finish);
}
