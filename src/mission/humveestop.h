#pragma once
// A stop on the convoy's road: the player's humvee that drives in holds at its next route point until
// the mission moves it on, driving on faster or slower as the level asks.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class humveestop : public Component {
public:
    bool speedFast = false;
    bool speedSlow = false;
    float FastSpeed = 0;
    float SlowSpeed = 0;

    static void Describe(TypeBuilder<humveestop>& t);

protected:
    void OnTriggerEnter(Collider& other) override;
};
