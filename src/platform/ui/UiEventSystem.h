#pragma once
// Pointer state per pointer id and the rules that turn presses, moves and releases into UI events.
#include <glm/glm.hpp>

#include "platform/input/Input.h"

class SceneObject;

class UiEventSystem {
public:
    static void Pointer(int id, PointerKind kind, glm::vec2 position);
    static void Scroll(glm::vec2 position, float delta);
    static void Reset();

    // Sends to every enabled component of `o` implementing I; true when there was one.
    template <class I, class Fn>
    static bool Execute(SceneObject* o, Fn fn);
    // `o` or its nearest ancestor with an enabled component implementing I.
    template <class I>
    static SceneObject* HandlerOf(SceneObject* o);
};

#include "platform/core/Scene.h"

template <class I, class Fn>
bool UiEventSystem::Execute(SceneObject* o, Fn fn) {
    if (!o) return false;
    std::vector<I*> targets;
    for (auto& c : o->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<I*>(c.get())) targets.push_back(h);
    for (I* h : targets) fn(*h);
    return !targets.empty();
}

template <class I>
SceneObject* UiEventSystem::HandlerOf(SceneObject* o) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return &t->gameObject();
    return nullptr;
}
