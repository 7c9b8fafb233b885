#pragma once
// The offer pictures of a banner taking turns: every 3 s the one on show slides out, the next slides
// in, and the one that left before waits at the start for its next turn.
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class AudioSource;

class OffersChangeSprite : public Component {
public:
    static constexpr float kEvery = 3, kSlide = 0.5f;
    static constexpr glm::vec3 kParked{-550, 123, 0}, kGone{555, -155, 0}, kShown{0, -6, 0};
    std::vector<Ref<SceneObject>> offers;
    Ref<AudioSource> offerChangeSound;
    int current = 0;

    // One turn: what the 3 s routine does each time.
    void Change();

    static void Describe(TypeBuilder<OffersChangeSprite>& t);

protected:
    void OnEnable() override { StartRoutine(Cycle()); }

private:
    Routine Cycle();
    int previous_ = -1;
};
