#pragma once
// A one-off effect copy (an explosion, a splash, a spent shard) that removes itself `seconds` after it
// first shows, so effects made outside the pools do not pile up.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class DestroyAfter : public Component {
public:
    float seconds = 3;

    static void Describe(TypeBuilder<DestroyAfter>& t);

protected:
    void Awake() override;
};
