#pragma once
// Campaign pictures behind the level select: the picture drifts slowly aside, then cross-fades into
// the next (wrapping round) while drifting back, and so on while shown.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Image;

class CampaignSpriteChange : public Component {
public:
    std::vector<Ref<Image>> images;
    static void Describe(TypeBuilder<CampaignSpriteChange>& t);
    // Index of the picture now showing (or fading in).
    int current() const { return current_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Cycle();
    glm::vec3 rest_{0};  // where it was when first shown
    bool placed_ = false;
    int current_ = 0;
};
