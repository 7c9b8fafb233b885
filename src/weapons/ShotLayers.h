#pragma once
// What the player's aim ray may stop on. Covers are invisible volumes that only characters use:
// aimed through, never at, or a soldier crouched behind a crate could never be hit over it.
#include <cstdint>

#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"

inline std::uint32_t ShotLayers() { return Physics::DefaultRaycastLayers & ~Layers::GetMask({"Cover"}); }
