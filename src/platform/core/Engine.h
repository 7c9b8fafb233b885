#pragma once
// The frame loop. One Step is one frame:
//   systems' BeginFrame (input) -> fixed steps (FixedUpdate, then systems' FixedStep: physics)
//   -> Update -> timed routines -> systems' AfterUpdate (animation, tweens) -> LateUpdate
//   -> systems' AfterLateUpdate (rendering) -> end of frame (destroys, scene switches) -> EndFrame.
// Facilities plug in as EngineSystems instead of the loop knowing about each of them.
#include <string>
#include <vector>

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep() {}
    virtual void AfterUpdate() {}
    virtual void AfterLateUpdate() {}
    virtual void EndFrame() {}
    // Systems run in ascending order within each phase.
    virtual int order() const { return 0; }
};

class Engine {
public:
    static void AddSystem(EngineSystem* s);
    static void RemoveSystem(EngineSystem* s);
    static void Step(double realDelta);
    // Drops every scene, routine and clock state, the preference cache, the build list and the assets
    // nothing holds, then runs the reset hooks; systems stay registered (tests, benchmarks, shutdown).
    static void Reset();
    // State kept outside the scenes (statics carried across scene loads, the services' stand-ins)
    // that Reset must put back as a fresh process has it. Register with NF_ON_ENGINE_RESET.
    static bool AddResetHook(void (*hook)());
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ClearQuit() { quitRequested_ = false; }
    // Headless runs step a fixed 1/60 s per frame.
    static constexpr double kHeadlessFrame = 1.0 / 60.0;

private:
    static inline std::vector<EngineSystem*> systems_;
    static inline bool quitRequested_ = false;
};

// At namespace scope in a .cpp: `NF_ON_ENGINE_RESET(ResetStatics);` runs ResetStatics on every Reset.
#define NF_RESET_CONCAT_(a, b) a##b
#define NF_RESET_CONCAT(a, b) NF_RESET_CONCAT_(a, b)
#define NF_ON_ENGINE_RESET(fn) \
    namespace {                \
    const bool NF_RESET_CONCAT(nf_reset_hook_, __LINE__) = Engine::AddResetHook(fn); \
    }

// The one instance of system S, added to the frame loop the first time it is asked for.
template <class S>
S& RegisteredSystem() {
    static S system;
    static const bool added = (Engine::AddSystem(&system), true);
    (void)added;
    return system;
}
