#pragma once
// Cutscenes: timelines authored as JSON assets (CutsceneAsset.h) played on scene objects bound to their
// tracks by a CutscenePlayer component (CutscenePlayer.h), with signals back into the game and clips
// whose behaviour the game supplies (CutsceneClipBehaviour.h).
#include "platform/cutscene/CutsceneAsset.h"
#include "platform/cutscene/CutsceneClipBehaviour.h"
#include "platform/cutscene/CutscenePlayer.h"
