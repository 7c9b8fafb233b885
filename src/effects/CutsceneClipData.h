#pragma once
// What a cutscene's text-switch and time-dilation clips carry: the text's colour and size, and the
// time scale while the clip plays (a "Behaviour" track of TimeDilationBehaviour slows the game for a
// moment of a cutscene, then gives back the pace it found).
#include <glm/glm.hpp>

#include "platform/core/Reflect.h"
#include "platform/cutscene/Cutscene.h"

struct TextSwitcherBehaviour {
    glm::vec4 color{1, 1, 1, 1};
    int fontSize = 14;
    static void Describe(TypeBuilder<TextSwitcherBehaviour>& t);
};

struct TimeDilationBehaviour : CutsceneClipBehaviour {
    float timeScale = 1;
    void OnClipEnter() override;
    void OnClipExit() override;
    static void Describe(TypeBuilder<TimeDilationBehaviour>& t);

private:
    float before_ = 1;
};
