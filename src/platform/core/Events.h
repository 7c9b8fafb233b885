#pragma once
// Two kinds of event.
// Notification<A...>: subscribed in code; a subscription ends by itself when its subscriber is destroyed.
// EventList<A...>: bound in authored data to operations of scene objects, e.g.
//   "onComplete": [ { "target": "/Gameplay", "op": "GameplayManager.MiniObjectiveAcheived", "args": ["wave1"] } ]
// Bindings run in order, with their fixed "args" or, when none are given, the raiser's arguments (an
// operation may take only the leading ones: an (int, float) event can call an (int) operation).
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

template <class... A>
class Notification {
public:
    using Fn = std::function<void(A...)>;
    // `subscriber` may be null for a subscription that lives as long as the notification.
    void Subscribe(Object* subscriber, Fn fn) { subs_.push_back({Ref<Object>(subscriber), subscriber != nullptr, std::move(fn)}); }
    void Unsubscribe(Object* subscriber) {
        std::erase_if(subs_, [&](const Sub& s) { return s.owned && s.owner.get() == subscriber; });
    }
    void Clear() { subs_.clear(); }
    std::size_t count() const {
        std::size_t n = 0;
        for (auto& s : subs_) n += !s.owned || s.owner;
        return n;
    }
    void Invoke(A... args) {
        std::erase_if(subs_, [](const Sub& s) { return s.owned && !s.owner; });
        auto snapshot = subs_;
        for (auto& s : snapshot)
            if (!s.owned || s.owner) s.fn(args...);
    }
    void operator()(A... args) { Invoke(args...); }

private:
    struct Sub {
        Ref<Object> owner;
        bool owned;
        Fn fn;
    };
    std::vector<Sub> subs_;
};

struct EventBinding {
    std::string targetPath;
    std::string opName;  // "Type.Operation"
    Ref<Object> target;
    void* self = nullptr;  // target adjusted to the operation's class; valid while target lives
    const OpInfo* op = nullptr;
    bool fixed = false;
    std::vector<Arg> args;
};

class EventListBase {
public:
    std::vector<EventBinding> bindings;
    std::size_t GetPersistentEventCount() const { return bindings.size(); }
    // Resolves one binding now (for bindings made in code). False when target or operation is unknown.
    bool Bind(Object* target, const std::string& opName, std::vector<Arg> fixedArgs = {}, bool fixed = false);

protected:
    void InvokeBindings(std::span<const Arg> raised);
};

template <class... A>
class EventList : public EventListBase {
public:
    void Invoke(A... args) {
        std::vector<Arg> raised{ArgOf<A>::To(args)...};
        InvokeBindings(raised);
        auto snapshot = listeners_;
        for (auto& l : snapshot) l(args...);
    }
    void AddListener(std::function<void(A...)> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Listeners added in code (what a kit builds binds itself this way).
    std::size_t GetListenerCount() const { return listeners_.size(); }

private:
    std::vector<std::function<void(A...)>> listeners_;
};

namespace events_detail {
void ReadBindings(EventListBase& list, const JsonValue& j, ReadContext& c, std::vector<Arg> sample);
void WriteBindings(const EventListBase& list, JsonValue& o, const WriteContext& ctx);
}  // namespace events_detail

template <class... A>
struct Codec<EventList<A...>> {
    static void Write(const EventList<A...>& v, JsonValue& o, const WriteContext& ctx) {
        events_detail::WriteBindings(v, o, ctx);
    }
    static void Read(EventList<A...>& v, const JsonValue& j, ReadContext& c) {
        events_detail::ReadBindings(v, j, c, std::vector<Arg>{ArgOf<A>::To(std::remove_cvref_t<A>{})...});
    }
};
