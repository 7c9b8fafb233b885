#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Assets.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/RandomStream.h"

void Engine::AddSystem(EngineSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) return;
    systems_.push_back(s);
    // The sort is stable, so systems with equal order() keep the order in which they were added.
    std::stable_sort(systems_.begin(), systems_.end(), [](auto* a, auto* b) { return a->order() < b->order(); });
}

void Engine::RemoveSystem(EngineSystem* s) { std::erase(systems_, s); }

namespace {
// Iterates by index over the components that existed when the phase began; new ones wait a frame.
// Only components whose type overrides the phase's callback are listed for it.
template <class Fn>
void ForEachRunning(std::uint32_t phase, Fn fn) {
    const auto& live = SceneManager::ComponentsCalledFor(phase);
    std::size_t n = live.size();
    // A callback may shrink the live list, so its size is read again on each pass.
    for (std::size_t i = 0; i < n && i < live.size(); ++i) {
        Component* c = live[i];
        if (c && c->started() && c->isActiveAndEnabled() && c->gameObject().scene().activated()) fn(c);
    }
}
}  // namespace

void Engine::Step(double realDelta) {
    int fixedSteps = Time::BeginFrame(realDelta);
    // With a copy, a callback can add a system mid-frame; it joins from the next Step.
    auto systems = systems_;
    for (auto* s : systems) s->BeginFrame();
    SceneManager::RunPendingStarts();
    for (int i = 0; i < fixedSteps; ++i) {
        Time::BeginFixedStep();
        SceneManager::RunPendingStarts();
        ForEachRunning(Callbacks::FixedUpdate, [](Component* c) { c->FixedUpdate(); });
        for (auto* s : systems) s->FixedStep();
        Time::EndFixedStep();
    }
    SceneManager::RunPendingStarts();
    ForEachRunning(Callbacks::Update, [](Component* c) { c->Update(); });
    RoutineScheduler::Step();
    for (auto* s : systems) s->AfterUpdate();
    ForEachRunning(Callbacks::LateUpdate, [](Component* c) { c->LateUpdate(); });
    for (auto* s : systems) s->AfterLateUpdate();
    SceneManager::EndOfFrame();
    if (SceneManager::pendingLoadStep) {
        // Copied first, since the step may replace or clear pendingLoadStep while it runs.
        auto step = SceneManager::pendingLoadStep;
        step();
    }
    for (auto* s : systems) s->EndFrame();
}

namespace {
std::vector<void (*)()>& ResetHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

bool Engine::AddResetHook(void (*hook)()) {
    ResetHooks().push_back(hook);
    return true;
}

void Engine::Reset() {
    SceneManager::Reset();
    Time::Reset();
    RandomStream::ReseedAll();
    Prefs::Reset();
    // A run after a reset loads its own build list and reads assets afresh: a cached asset that a run
    // changed (objective flags, a test's own folder) must not reach the next.
    SceneLoader::ClearBuildList();
    Assets::UnloadUnused();
    for (auto* hook : ResetHooks()) hook();
    quitRequested_ = false;
}
