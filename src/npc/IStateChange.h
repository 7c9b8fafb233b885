#pragma once
// How covers and vehicles talk to the characters that use them.
#include <string>

class IStateChange {
public:
    virtual ~IStateChange() = default;
    // A cover was taken by this character.
    virtual void SetCoverState(float angle, const std::string& animationName, float aimAngle) = 0;
    // This character left a cover.
    virtual void ExitCoverState() = 0;
    // A vehicle switching its riders: "Ride" when they board, "Active" when they get off.
    virtual void SetStateRuntime(const std::string& m_state, float radius) = 0;
};
