/*
 * Keeps cross-fading two stacked images. OnEnable gives them pictures 0 and 1 and starts Cycle,
 * where current names the image that is fading out. After the hold that image is hidden, takes the
 * next picture and becomes the one to fade in. holdSeconds must therefore not be shorter than
 * fadeSeconds, or a picture would change while still visible.
 */
#include "menus/LoadingTransitions.h"

#include "platform/anim/Tween.h"
#include "platform/ui/Ui.h"

NF_REGISTER(LoadingTransitions)

void LoadingTransitions::Describe(TypeBuilder<LoadingTransitions>& t) {
    using L = LoadingTransitions;
    t.Field("levelSprites", &L::levelSprites)
        .Field("levelImage", &L::levelImage)
        .Field("fadeSeconds", &L::fadeSeconds)
        .Field("holdSeconds", &L::holdSeconds);
}

void LoadingTransitions::OnEnable() {
    if (levelImage.size() < 2 || !levelImage[0] || !levelImage[1]) return;
    Show(0, 0);
    Show(1, 1);
    levelImage[0]->color.a = 1;
    levelImage[1]->color.a = 0;
    cycle_.Start(this, Cycle());
}

void LoadingTransitions::Show(int image, int picture) {
    Image* img = levelImage[static_cast<std::size_t>(image)].get();
    if (img && picture >= 0 && picture < static_cast<int>(levelSprites.size()))
        img->sprite = levelSprites[static_cast<std::size_t>(picture)];
}

Routine LoadingTransitions::Cycle() {
    int counter = 2;
    int current = 0;
    const int last = static_cast<int>(levelSprites.size()) - 1;
    for (;;) {
        for (int i : {0, 1}) {
            Image* img = levelImage[static_cast<std::size_t>(i)].get();
            if (!img) continue;
            // A fade still running on this image would fight the new one over its alpha.
            Tween::Kill(img);
            const float to = i == current ? 0.f : 1.f;
            Tween::Float(img, img->color.a, to, fadeSeconds, [img](float v) { img->color.a = v; });
        }
        co_await WaitForSeconds(holdSeconds);
        // The counter is advanced before use, so the first pass skips picture 2.
        ++counter;
        Show(current, counter);
        // With 5 pictures last is 4: the order is 0, 1, 3, 4, then 0, 1, 2, 3, 4 over and over.
        if (counter >= last) counter = -1;
        current = 1 - current;
    }
}
