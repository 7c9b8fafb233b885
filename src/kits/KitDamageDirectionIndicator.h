#pragma once
// HUD arrows toward where hits came from, relative to the registered player's facing (see Kits.h for
// where it builds its UI). An arrow sits `radius` canvas units from the screen centre and points
// outward: straight up for a hit from ahead, right for one from the right, down for one from
// behind. It fades out over fadeTime and turns with the player meanwhile. A hit close in angle to a
// showing arrow (within mergeAngle), or from the same attacker, refreshes that arrow instead of
// adding one; an attacker's arrow follows the attacker while it shows.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Canvas;
class Image;

class DamageDirectionIndicator : public Component {
public:
    Ref<Transform> player;
    Ref<Canvas> canvas;  // draw under this canvas; none: see Kits.h
    float radius = 160;
    glm::vec2 arrowSize{56, 56};
    glm::vec4 color{1, 0.15f, 0.1f, 1};
    float fadeTime = 1.5f;
    float mergeAngle = 20;
    int maxArrows = 8;
    int sortingOrder = 40;
    bool updateRealTime = true;

    // The player whose facing the arrows are relative to; null hides every arrow.
    void Register(Transform* playerTransform);
    void OnHit(const glm::vec3& fromWorldPosition);
    void OnHitBy(Transform* attacker);

    struct ArrowView {
        SceneObject* object;
        float angle;  // degrees clockwise from straight ahead, -180..180
        float alpha;
    };
    // The arrows showing now.
    std::vector<ArrowView> Arrows() const;
    // Degrees clockwise (seen from above) from the player's forward to `point`, in (-180, 180]: 0
    // ahead, 90 right, 180 behind, -90 left. Height is ignored; a point straight above reads 0.
    static float AngleTo(const Transform& player, const glm::vec3& point);

    static void Describe(TypeBuilder<DamageDirectionIndicator>& t);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Arrow {
        Ref<SceneObject> object;
        Ref<Image> image;
        Ref<Transform> source;
        glm::vec3 point{0};
        float elapsed = 0;
        bool live = false;
    };
    void EnsureBuilt();
    void Hit(const glm::vec3& point, Transform* source);
    Arrow* FindArrowFor(float angle, Transform* source);
    Arrow& FreeArrow();
    void Place(Arrow& a);
    void HideAll();
    Ref<SceneObject> made_;
    Ref<SceneObject> root_;
    std::vector<Arrow> arrows_;
};
