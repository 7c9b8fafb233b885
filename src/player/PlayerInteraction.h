#pragma once
// The player's side of the scene's interaction spots (doors to kick, bomb sites, weapons lying
// about, switches). The last spot entered is the current one, and stays so after the player walks
// out; using it plays the hands rig, the kick or the weapon swap, turns the player toward the spot
// and lets the spot play its own part.
#include <array>
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "player/IPlayerInteract.h"
#include "weapons/IWeaponInteractInfo.h"

class CharacterAnimation;
class CharacterInventory;
class CharacterMesh;
class CharacterSound;
class PlayerAttack;
class PlayerBehaviour;

class PlayerInteraction : public Component, public IPlayerInteract, public IWeaponInteractInfo {
public:
    enum class PlayerInteractType { PickUpWeapon = 0, PlantBomb = 1, Kick = 2, Default = 3 };

    // Template of the hands shown while planting.
    std::string bombPlantHandsRigRef;

    // Run-time.
    PlayerInteractType playerInteractType = PlayerInteractType::Default;
    int interactID = 0;
    Ref<SceneObject> interactObj;
    Ref<Transform> focusPoint;
    bool isInitializedInteraction = false;
    int primaryWeaponType = 0;
    int primaryWeaponIndex = 0;

    void Initialize();
    void OnInteract();
    void OnPlayerEnterTrigger(SceneObject* obj, int interactType, int interactID, Transform* focusPoint) override;
    void OnPlayerExitTrigger() override {}
    void OnInteractPrimaryWeapon(SceneObject* weapon, int primaryWeaponType, int primaryWeaponIndex) override;

    static constexpr float kPlantSeconds = 3.5f;
    static void Describe(TypeBuilder<PlayerInteraction>& t);

private:
    Ref<PlayerAttack> attack_;
    Ref<PlayerBehaviour> behaviour_;
    Ref<CharacterSound> sound_;
    Ref<CharacterInventory> inventory_;
    Ref<CharacterAnimation> animation_;
    Ref<CharacterMesh> mesh_;
};

template <>
struct EnumNames<PlayerInteraction::PlayerInteractType> {
    static constexpr std::array names{"PickUpWeapon", "PlantBomb", "Kick", "Default"};
};
