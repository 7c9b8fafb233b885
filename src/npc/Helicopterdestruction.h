#pragma once
// A shot-down helicopter: it spins down towards where the player stands and, with `groundCollision`,
// breaks on whatever it hits first.
#include "npc/FallingWreck.h"

class Helicopterdestruction : public FallingWreck {
public:
    float speed = 0;
    Ref<Transform> playerpos;

    static void Describe(TypeBuilder<Helicopterdestruction>& t);

protected:
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
};
