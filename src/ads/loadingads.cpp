/*
 * Starts loading the splash scene asynchronously as soon as the component starts.
 */
#include "ads/loadingads.h"

#include "platform/core/SceneManager.h"

NF_REGISTER(loadingads)

void loadingads::Describe(TypeBuilder<loadingads>&) {}

void loadingads::Start() { SceneManager::LoadSceneAsync("splash"); }
