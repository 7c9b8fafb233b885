#pragma once
// What a cutscene's text-switch and time-dilation clips carry: the text's colour and size, and the
// time scale while the clip plays.
#include <glm/glm.hpp>

#include "platform/core/Reflect.h"

struct TextSwitcherBehaviour {
    glm::vec4 color{1, 1, 1, 1};
    int fontSize = 14;
    static void Describe(TypeBuilder<TextSwitcherBehaviour>& t);
};

struct TimeDilationBehaviour {
    float timeScale = 1;
    static void Describe(TypeBuilder<TimeDilationBehaviour>& t);
};
