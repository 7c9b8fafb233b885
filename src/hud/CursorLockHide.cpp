/*
 * Hides the pointer once, but asks for the lock again every update.
 */
#include "hud/CursorLockHide.h"

#include "platform/device/Device.h"

NF_REGISTER(CursorLockHide)

void CursorLockHide::Start() { Device::SetCursorVisible(false); }

void CursorLockHide::Update() { Device::SetCursorLocked(true); }
