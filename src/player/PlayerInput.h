#pragma once
// Turns the input devices into calls on PlayerBehaviour: buttons once per frame, movement once per
// physics step. Touch mode reads the touch-controls kit; desktop mode the engine's input table.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class PlayerBehaviour;

class PlayerInput : public Component {
public:
    Ref<PlayerBehaviour> playerBehaviourComponent;
    bool isMobileControl = true;
    bool isLaunched = false;
    bool isSprint = false;
    float horizontal = 0;
    float vertical = 0;

    void SetCursor(bool mobileMode);
    void Launch(int primaryWeaponID, int secondaryWeaponID, int primaryScopeIndex, int secondaryScopeIndex,
                int projectileID, bool isMelee);
    void SelectCurrentWeapon(int primaryWeaponID, int secondaryWeaponID, int primaryScopeIndex,
                             int secondaryScopeIndex, int projectileID, bool isMelee);
    void Restart();
    void OnClickMove();

    static void Describe(TypeBuilder<PlayerInput>& t);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ReadTouchButtons(PlayerBehaviour& p);
    void ReadDesktopButtons(PlayerBehaviour& p);
};
