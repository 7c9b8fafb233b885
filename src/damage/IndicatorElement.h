#pragma once
// What a navigation marker's label should say when its marker object is set up.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class IndicatorElement : public Component {
public:
    std::string indicatorText = "REACH";

    void IndicatorSetting(SceneObject* indicatorGO);

    static void Describe(TypeBuilder<IndicatorElement>& t);
};
