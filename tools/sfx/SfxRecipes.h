#pragma once
// Every sound clip the game ships, as a named recipe that synthesises it.
#include <vector>

#include "sfx/SfxSynth.h"

struct SfxRecipe {
    const char* name;  // the file is assets/sounds/<name>.wav
    Buffer (*make)();
};

const std::vector<SfxRecipe>& SfxRecipes();
