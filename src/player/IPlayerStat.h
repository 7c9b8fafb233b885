#pragma once
// The mission controller applies a level's speed overrides through this, without knowing the player type.
class IPlayerStat {
public:
    virtual ~IPlayerStat() = default;
    virtual void SetPlayerSpeed(int walkSpeed, int runSpeed) = 0;
};
