#pragma once
// A menu figure going through its paces for ever: fire for 2 s, reload for 7 s, run for 3 s.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Animator;

class Animate : public Component {
public:
    Ref<Animator> animator;  // none: the object's own
    static void Describe(TypeBuilder<Animate>& t);

protected:
    void Start() override { StartRoutine(Cycle()); }

private:
    Routine Cycle();
};
