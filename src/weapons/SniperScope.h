#pragma once
// On a sniper rifle: while its wielder, the player, looks through the scope the view sways with his
// breathing; holding "Sprint" (which cannot sprint while aiming) holds the breath and steadies it
// for a few seconds, after which he is winded and sways harder until he has his breath back. The
// scope picture shows the breath left as a bar.
#include <glm/vec2.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class PlayerBehaviour;

class SniperScope : public Component {
public:
    static constexpr const char* kHoldButton = "Sprint";
    static constexpr const char* kBreathBar = "View/Breath/Fill";  // under the scope picture
    float swayDegrees = 0.6f;   // the breathing sway's reach each side, in degrees of view
    float breathSeconds = 4;    // how long a full breath holds
    float recoverSeconds = 3;   // from empty back to a full breath
    float steadyShare = 0.08f;  // of the sway left while holding
    float windedShare = 2;      // of the sway while winded

    float breath = 4;           // seconds of breath left
    bool winded = false;        // ran out; no holding until the breath is full again
    bool holding = false;
    float amplitude = 0;        // share of swayDegrees swaying now
    float swayTime = 0;
    glm::vec2 applied{0};       // yaw and pitch the sway has turned the view by

    // Where the sway has the view now against where the player points it, in degrees (yaw, pitch).
    glm::vec2 Offset() const { return applied; }
    float BreathShare() const { return breathSeconds > 0 ? breath / breathSeconds : 0; }

    static void Describe(TypeBuilder<SniperScope>& t);

protected:
    void Update() override;
    void OnDisable() override;

private:
    PlayerBehaviour* Wielder() const;
    void Breathe(bool wantsHold, float dt);
    void Turn(PlayerBehaviour* p, glm::vec2 offset);
    void ShowBreath(bool aimed) const;
};
