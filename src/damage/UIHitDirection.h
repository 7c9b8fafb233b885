#pragma once
// One side's flash of the hit-direction display: the image shows at full alpha and fades out over
// 1.5 s; another hit from that side while it fades changes nothing.
#include <glm/glm.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Image;

class UIHitDirection : public Component {
public:
    static constexpr float kFadeSeconds = 1.5f;
    Ref<Image> image;
    float val = 0;
    glm::vec4 color{1};
    bool inProcess = false;

    void EnableHitUI();

    static void Describe(TypeBuilder<UIHitDirection>& t);
};
