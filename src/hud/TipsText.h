#pragma once
// One tip, picked at random, on a label.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Text;

class TipsText : public Component {
public:
    std::vector<std::string> tips;
    Ref<Text> tipsText;

    static void Describe(TypeBuilder<TipsText>& t);

protected:
    void Start() override;
};
