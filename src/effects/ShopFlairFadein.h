#pragma once
// A flash of light over the shop: fades in while gliding to `endPosition`, fades out, rests, and
// starts again from where it began.
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Image;

class ShopFlairFadein : public Component {
public:
    Ref<Image> image;  // none: the object's own
    glm::vec3 endPosition{0};  // local; a UI object's anchored position
    static void Describe(TypeBuilder<ShopFlairFadein>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Cycle();
    Image* Picture() const;
    glm::vec3 start_{0};  // where it was when first shown
    bool placed_ = false;
};
