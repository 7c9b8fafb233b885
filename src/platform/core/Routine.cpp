/*
 * Drives coroutines from one process-wide list of entries, each holding a stack of nested
 * coroutine frames. Start runs a new entry at once up to its first wait; Step then polls the
 * innermost frame's wait and has Run resume it when that wait is over. Awaiters resume nothing
 * themselves: they write the wait into the promise, where Ready and Run read it back. A stop only
 * marks the entry and frees its frames, and Step erases the entry after its pass. The list has no
 * lock, so calls must stay on one thread.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
struct Entry {
    std::uint64_t id = 0;
    Ref<Component> owner;
    // Compared by address and never dereferenced, so matching does not depend on whether owner
    // still resolves.
    const Component* ownerKey = nullptr;
    std::vector<Routine::Handle> stack;  // innermost last
    std::string tag;
    bool stopped = false;
    // Set while Run is resuming this entry. An executing frame must not be destroyed, so StopEntry
    // then leaves the freeing to Run.
    bool running = false;
};

struct State {
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextId = 1;
};
State& S() {
    static State s;
    return s;
}

// Innermost first, since a nested routine may refer to locals in the frames that await it.
void DestroyFrames(Entry& e) {
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
    e.stack.clear();
}

// Waits are authored as floats (0.1f is a hair above 0.1); a microsecond of slack keeps them on time.
constexpr double kWaitTolerance = 1e-6;

void MarkWait(Routine::Handle h, WaitKind kind, double due) {
    auto& p = h.promise();
    p.wait = kind;
    p.due = due;
    p.setFrame = Time::frameCount();
}

// The frame test holds even for a zero delay: WaitForSeconds(0) begun on frame 10 is due at once,
// yet resumes on frame 11 at the earliest.
bool Ready(Routine::promise_type& p) {
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::Scaled: return Time::frameCount() > p.setFrame && Time::timeAsDouble() + kWaitTolerance >= p.due;
        case WaitKind::Realtime:
            return Time::frameCount() > p.setFrame && Time::unscaledTimeAsDouble() + kWaitTolerance >= p.due;
        case WaitKind::NextFrame: return Time::frameCount() > p.setFrame;
        case WaitKind::Until: return p.until && p.until();
        case WaitKind::Child: return false;
    }
    return false;
}

// Resumes the innermost step until the routine waits or ends.
void Run(Entry& e) {
    e.running = true;
    while (!e.stack.empty() && !e.stopped) {
        Routine::Handle top = e.stack.back();
        // A parent resumed after its child still reads Child; clearing it keeps the test below
        // from acting on the previous suspension.
        top.promise().wait = WaitKind::None;
        top.resume();
        if (e.stopped) break;
        if (top.done()) {
            top.destroy();
            e.stack.pop_back();
            continue;  // the parent goes on at once
        }
        auto& p = top.promise();
        if (p.wait == WaitKind::Child) {
            // The child is suspended at its start, so the next turn of the loop begins it. If A
            // awaits B and B waits a second, the stack is [A, B] when Run returns; later B ends,
            // is popped, and A goes on in that same call.
            e.stack.push_back(std::exchange(p.child, {}));
            continue;
        }
        break;
    }
    e.running = false;
    // No frame is executing any more, so a stop requested during the resume can free them now. An
    // emptied stack counts as stopped too: Step calls stack.back() on each entry not marked so.
    if (e.stopped) DestroyFrames(e);
    if (e.stack.empty()) e.stopped = true;
}

// Ids start at 1, so the empty handle's 0 matches nothing.
Entry* FindEntry(std::uint64_t id) {
    for (auto& e : S().entries)
        if (e->id == id && !e->stopped) return e.get();
    return nullptr;
}

void StopEntry(Entry& e) {
    e.stopped = true;
    if (!e.running) DestroyFrames(e);
}
}  // namespace

// The exception ends here and the coroutine goes to its final suspend point, so Run sees it as
// done and an awaiting parent goes on.
void Routine::promise_type::unhandled_exception() { Log::Error("A timed routine failed and was stopped"); }

void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = child;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    MarkWait(h, WaitKind::Scaled, Time::timeAsDouble() + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    MarkWait(h, WaitKind::Realtime, Time::unscaledTimeAsDouble() + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept { MarkWait(h, WaitKind::NextFrame, 0); }
void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    MarkWait(h, WaitKind::Until, 0);
    // await_ready has already found the predicate false once; from here on Ready polls it through
    // the promise.
    h.promise().until = std::move(predicate);
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine r, std::string tag) {
    // A refused routine is still owned by r, whose destructor frees the frame.
    if (!r.valid() || !owner) return {};
    if (!owner->gameObject().activeInHierarchy()) return {};  // inactive objects run no routines
    auto e = std::make_unique<Entry>();
    e->id = S().nextId++;
    e->owner = owner;
    e->ownerKey = owner;
    e->tag = std::move(tag);
    e->stack.push_back(r.Release());
    Entry* raw = e.get();
    S().entries.push_back(std::move(e));
    Run(*raw);  // entries may have grown; raw stays valid (owned by unique_ptr)
    // The handle is also empty when the routine ended without ever waiting.
    return raw->stopped ? RoutineHandle{} : RoutineHandle{raw->id};
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (Entry* e = FindEntry(h.id)) StopEntry(*e);
}

void RoutineScheduler::StopAll(Component* owner) {
    for (auto& e : S().entries)
        if (e->ownerKey == owner && !e->stopped) StopEntry(*e);
}

// Untagged routines never match, not even with an empty tag, so cancelling invokes leaves those
// begun by StartRoutine alone.
void RoutineScheduler::StopTagged(Component* owner, const std::string& tag) {
    for (auto& e : S().entries)
        if (e->ownerKey == owner && !e->stopped && !e->tag.empty() && (tag.empty() || e->tag == tag)) StopEntry(*e);
}

bool RoutineScheduler::IsRunning(RoutineHandle h) { return h.id && FindEntry(h.id) != nullptr; }

bool RoutineScheduler::HasTagged(const Component* owner, const std::string& tag) {
    for (auto& e : S().entries)
        if (e->ownerKey == owner && !e->stopped && !e->tag.empty() && (tag.empty() || e->tag == tag)) return true;
    return false;
}

void RoutineScheduler::Step() {
    auto& entries = S().entries;
    // By index, with the size read anew each time, because Run may start routines and reallocate
    // the list.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry* e = entries[i].get();
        if (e->stopped) continue;
        Component* owner = e->owner.get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            StopEntry(*e);
            continue;
        }
        if (Ready(e->stack.back().promise())) Run(*e);
    }
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
}

void RoutineScheduler::Clear() {
    for (auto& e : S().entries) DestroyFrames(*e);
    S().entries.clear();
}

std::size_t RoutineScheduler::Count() {
    std::size_t n = 0;
    for (auto& e : S().entries) n += !e->stopped;
    return n;
}

// The old routine is stopped even if the new one is refused. Until the new one reaches its first
// wait handle_ is empty, so running() reads false inside it.
void RoutineSlot::Start(Component* owner, Routine r) {
    Stop();
    handle_ = RoutineScheduler::Start(owner, std::move(r));
}

void RoutineSlot::Stop() {
    RoutineScheduler::Stop(handle_);
    handle_ = {};
}
