#pragma once
// What both effect pools share: copies go out strictly in turn (the front one to the back), copies
// destroyed meanwhile with a parent they were lent to drop out, and a copy still showing from its
// last turn starts over when it is shown again.
#include <deque>

#include "platform/core/Scene.h"

template <class T>
T* TakeInTurn(std::deque<Ref<T>>& queue) {
    while (!queue.empty() && !queue.front()) queue.pop_front();
    if (queue.empty()) return nullptr;
    Ref<T> front = queue.front();
    queue.pop_front();
    queue.push_back(front);
    return front.get();
}

inline void ShowAfresh(SceneObject& object) {
    if (object.activeSelf()) object.SetActive(false);
    object.SetActive(true);
}
