#pragma once
// Presentation kits the game uses as they are: the blood overlay (KitBloodOverlay.h), the
// damage-direction arrows (KitDamageDirectionIndicator.h) and the daily-reward calendar
// (KitDailyRewardCalendar.h). Each kit is a component that builds its own UI objects through the Ui
// facility the first time it is needed: under the canvas it is given, else under its own object when
// that is a UI rectangle, else under a screen-space canvas it makes as a child of its object. What a
// kit builds is destroyed with it. Kits fade on real time unless told otherwise, so slow motion and
// the pause do not stretch them.
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

struct Sprite;

class Kits {
public:
    // A white, square picture whose alpha rises from a clear centre to thick, uneven edges; tinted
    // by the image colour. Made once and shared.
    static std::shared_ptr<Sprite> VignetteSprite();
    // A white arrowhead pointing up (to the top of the picture), soft edged. Made once and shared.
    static std::shared_ptr<Sprite> ArrowSprite();

    // The object a kit builds under (`root`, stretched over its parent: see above for which parent)
    // and the topmost object made for it (`made`: the canvas when one was made, else `root`), which
    // the kit switches and destroys. A canvas the kit makes gets `sortingOrder`.
    struct Built {
        SceneObject* root = nullptr;
        SceneObject* made = nullptr;
    };
    static Built MakeRoot(Component& owner, Canvas* canvas, const std::string& name, int sortingOrder);
    // A rectangle under `parent`, anchored at the parent's centre.
    static SceneObject* MakeRect(Transform& parent, const std::string& name, glm::vec2 position,
                                 glm::vec2 size);
    // Stretches a rectangle over its parent.
    static void Stretch(RectTransform& rt);
};

#include "kits/KitBloodOverlay.h"
#include "kits/KitDailyRewardCalendar.h"
#include "kits/KitDamageDirectionIndicator.h"
