#pragma once
// A spot's own side of an interaction, played when the player uses it.
class Animator;

class IResponseInteract {
public:
    virtual ~IResponseInteract() = default;
    virtual void OnInteractionEvent(float duration, Animator* animator) = 0;
};
