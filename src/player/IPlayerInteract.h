#pragma once
// How an interaction spot tells the player that it stands in it.
class SceneObject;
class Transform;

class IPlayerInteract {
public:
    virtual ~IPlayerInteract() = default;
    // `focusPoint` may be null: the player then keeps the one it had.
    virtual void OnPlayerEnterTrigger(SceneObject* obj, int interactType, int interactID, Transform* focusPoint) = 0;
    virtual void OnPlayerExitTrigger() = 0;
};
