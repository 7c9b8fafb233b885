#pragma once
// Dresses the ally it sits on in the outfit and weapon finish bought for it on the squad screen (the
// profile's stored choices): the outfit goes on the uniform (renderers with the camouflage surface),
// the weapon finish on the renderers of the weapons it holds, including one handed to it later.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class MeshRenderer;

class AllyOutfit : public Component {
public:
    enum class Ally { Keisha, Taco };
    Ally ally = Ally::Keisha;
    // Texture asset paths by choice index, as the squad screen lists them.
    std::vector<std::string> outfitTextures;
    std::vector<std::string> weaponTextures;

    // The stored choices' textures, or empty when the index has none.
    std::string OutfitTexture() const;
    std::string WeaponTexture() const;
    void Dress();
    // Puts a texture on a renderer as its whole look: the authored tint and pattern would hide it.
    static void Wear(MeshRenderer& renderer, const std::string& texture);

    static void Describe(TypeBuilder<AllyOutfit>& t);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::vector<Ref<MeshRenderer>> uniform_;  // found once: wearing a texture takes the pattern off
    Ref<SceneObject> dressedWeapon_;
};

template <>
struct EnumNames<AllyOutfit::Ally> {
    static constexpr std::array names{"Keisha", "Taco"};
};
