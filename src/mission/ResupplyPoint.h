#pragma once
// An ammunition crate: the player within `radius` of it gets a full magazine in every gun he carries
// and their reserves topped up to `spareMagazines` magazines, at most once every `cooldown` seconds,
// so standing by it is a refill now and then, not one a frame. Measured, not a trigger volume: a
// player standing still by the crate is still by it.
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class ResupplyPoint : public Component {
public:
    int spareMagazines = 10;
    float radius = 1.8f;
    float cooldown = 5;
    EventList<> onResupply;

    // Refills the guns of `character`; false when it carries none.
    bool Resupply(SceneObject& character);
    static void Describe(TypeBuilder<ResupplyPoint>& t);

protected:
    void Update() override;

private:
    Ref<SceneObject> player_;
    float readyAt_ = 0;
};
