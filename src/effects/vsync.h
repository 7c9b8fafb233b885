#pragma once
// Writes the platform's vertical-sync count into a label ("vSyncCount is 0"), a diagnostic.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Text;

class vsync : public Component {
public:
    Ref<Text> text;  // none: the object's own
    static void Describe(TypeBuilder<vsync>& t);

protected:
    void Start() override;
};
