/*
 * Receives its wording from IndicatorElement and passes it to a UI Text held by reference.
 */
#pragma once
// The label of a navigation marker.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Text;

class IndicatorText : public Component {
public:
    Ref<Text> indicatorText;

    void SetIndicatorText(const std::string& text);

    static void Describe(TypeBuilder<IndicatorText>& t);
};
