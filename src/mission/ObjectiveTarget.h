#pragma once
// Marks something whose destruction counts for a Destroy objective ("drone"): its death binding calls
// Report, which tells the hub, whose listeners keep the count.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class ObjectiveTarget : public Component {
public:
    std::string objectiveName;
    // Once per target, however many deaths reach it.
    void Report();
    static void Describe(TypeBuilder<ObjectiveTarget>& t);

private:
    bool reported_ = false;
};
