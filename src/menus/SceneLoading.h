#pragma once
// The one shape of every menu scene change: wait, load in the background, and move a progress slider
// each frame (to 1 once the load is past 0.85, where the switch-over work begins).
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Slider;

Routine LoadSceneWithProgress(std::string scene, float firstWait, Ref<Slider> slider);
