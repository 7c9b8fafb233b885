/*
 * Moves an operator onto and off a mounted gun through two timed routines. Launch stores the
 * operator and starts Mount, which halts his own weapon, waits, seats him at the operate point,
 * hides the standing model and creates the working gun. Stop starts Leave, which hands that gun
 * back for cancelling, shows the model again and moves him to the cancel point. Both find the
 * operator through machineGunOperator, while inUse marks the gun that the interact button acts on.
 */
#include "weapons/MachineGunBehavior.h"

#include "hud/UIManager.h"
#include "mission/SharedEventManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "weapons/IWeapon.h"

NF_REGISTER(MachineGunBehavior)

void MachineGunBehavior::Describe(TypeBuilder<MachineGunBehavior>& t) {
    using M = MachineGunBehavior;
    t.Field("templatePath", &M::templatePath)
        .Field("operatePoint", &M::operatePoint)
        .Field("cancelPoint", &M::cancelPoint)
        .Field("model", &M::model)
        .Field("maximumLookX", &M::maximumLookX)
        .Field("minimumLookX", &M::minimumLookX)
        .Field("maximumLookY", &M::maximumLookY)
        .Field("minimumLookY", &M::minimumLookY)
        .Field("sensitivity", &M::sensitivity)
        .State("machineGunOperator", &M::machineGunOperator)
        .State("weaponInstance", &M::weaponInstance)
        .Op("Launch", &M::Launch)
        .Op("Stop", &M::Stop);
}

// Asks the operator object first and its parents after that, so the weapon interface may sit
// higher up the hierarchy. Gives null when there is no operator or nothing on that path has the
// interface.
IWeapon* MachineGunBehavior::OperatorWeapon() const {
    Transform* op = machineGunOperator.get();
    if (!op) return nullptr;
    if (IWeapon* w = op->GetComponent<IWeapon>()) return w;
    return op->GetComponentInParent<IWeapon>();
}

void MachineGunBehavior::ShowModel(bool shown) {
    if (Transform* m = model.get()) m->gameObject().SetActive(shown);
}

void MachineGunBehavior::Launch(Transform* obj) {
    // Stored before the routine starts, because Mount finds the operator only through this
    // reference.
    machineGunOperator = obj;
    StartRoutine(Mount());
}

Routine MachineGunBehavior::Mount() {
    if (IWeapon* w = OperatorWeapon()) w->HaltOnMountedWeapon();
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnStartMountedWeapon.Invoke();
    co_await WaitForSeconds(kMountTime);
    // Fetched after the wait, since the operator or the seat may have been destroyed in the
    // meantime.
    Transform* op = machineGunOperator.get();
    Transform* point = operatePoint.get();
    if (op && point) {
        op->SetPositionAndRotation(point->position(), point->rotation());
        op->SetParent(point);
    }
    ShowModel(false);
    std::string error;
    auto gun = Assets::Load<Template>(templatePath, error);
    if (!gun) {
        Log::Error("MachineGunBehavior: " + error);
        co_return;
    }
    weaponInstance = SceneLoader::Instantiate(*gun);
    if (IWeapon* w = OperatorWeapon())
        w->SetMountedWeapon(weaponInstance.get(), maximumLookY, minimumLookY, maximumLookX, minimumLookX, sensitivity);
    // Nothing else gets a player off the gun: the interact button (and its key) does.
    inUse = this;
    if (UIManager* hud = UIManager::Instance) hud->ToggleInteract(true);
}

void MachineGunBehavior::OnDestroy() {
    // Another gun may hold the mark by now, so only this gun's own mark is cleared.
    if (inUse == this) inUse = nullptr;
}

void MachineGunBehavior::Stop() { StartRoutine(Leave()); }

// The operator stays a child of the operate point after it is put aside.
Routine MachineGunBehavior::Leave() {
    // Cleared before the wait, so the interact button no longer finds this gun during the
    // one-second leave.
    if (inUse == this) inUse = nullptr;
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnStopMountedWeapon.Invoke();
    co_await WaitForSeconds(kLeaveTime);
    IWeapon* w = OperatorWeapon();
    if (w) w->CancelMountedWeapon(weaponInstance.get());
    ShowModel(true);
    Transform* op = machineGunOperator.get();
    if (op)
        if (Transform* aside = cancelPoint.get()) op->SetPositionAndRotation(aside->position(), aside->rotation());
}
