#pragma once
// Timed routines as C++20 coroutines, started on a component:
//   Routine Blink() { co_await WaitForSeconds(0.5f); ...; co_await NextFrame(); co_await Other(); }
//   RoutineHandle h = StartRoutine(Blink());
// A routine runs at once up to its first wait, then the frame loop resumes it after Update once its wait
// is over (never on the frame the wait began). It ends with its component, when its object is
// deactivated, or when stopped. Awaiting another Routine runs it to its end first.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class Component;

enum class WaitKind { None, Scaled, Realtime, NextFrame, Until, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double due = 0;
        std::int64_t setFrame = 0;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // co_await on a Routine runs it as a nested step.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// The scheduler behind Component::StartRoutine; the frame loop calls Step once per frame after Update.
class RoutineScheduler {
public:
    static RoutineHandle Start(Component* owner, Routine r, std::string tag = {});
    static void Stop(RoutineHandle h);
    static void StopAll(Component* owner);
    static void StopTagged(Component* owner, const std::string& tag);  // empty tag: every tagged one
    static bool IsRunning(RoutineHandle h);
    static bool HasTagged(const Component* owner, const std::string& tag);
    static void Step();
    static void Clear();
    static std::size_t Count();
};

// At most one routine of a kind: starting it again stops the one before.
class RoutineSlot {
public:
    void Start(Component* owner, Routine r);
    void Stop();
    bool running() const { return RoutineScheduler::IsRunning(handle_); }

private:
    RoutineHandle handle_;
};
