#pragma once
// The level-select screen. The mission code only reads the selected campaign level.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class LevelselectionManager : public Component {
public:
    // Campaign level being played or selected, counted from 1; kept across scenes.
    static inline int currentLevel = 1;

    // TODO: locks, stars, highlights, level clicks and ComingSoon (the route into a mission).
};
