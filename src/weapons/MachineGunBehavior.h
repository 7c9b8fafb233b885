#pragma once
// A machine gun standing in a level that the player can take over: the operator is put behind it,
// the standing mesh is swapped for a working gun in the operator's hands, and the view is held to the
// gun's arc. Stop hands the operator's own weapon back and puts the operator aside.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class IWeapon;

class MachineGunBehavior : public Component {
public:
    static constexpr float kMountTime = 0.5f;
    static constexpr float kLeaveTime = 1;
    // The gun the player is behind, if any: the interact button takes him off it.
    static inline MachineGunBehavior* inUse = nullptr;
    std::string templatePath;
    Ref<Transform> operatePoint;
    Ref<Transform> cancelPoint;
    Ref<Transform> model;
    float maximumLookX = 60;
    float minimumLookX = -60;
    float maximumLookY = 15;
    float minimumLookY = -15;
    float sensitivity = 0.05f;
    Ref<Transform> machineGunOperator;
    Ref<SceneObject> weaponInstance;

    void Launch(Transform* obj);
    void Stop();

    static void Describe(TypeBuilder<MachineGunBehavior>& t);

protected:
    void OnDestroy() override;

private:
    Routine Mount();
    Routine Leave();
    IWeapon* OperatorWeapon() const;
    void ShowModel(bool shown);
};
