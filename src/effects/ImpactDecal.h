#pragma once
// Lays a mark (platform/render/Decal.h) where an effect goes off: a bullet hole, a splash of blood,
// a scorch. Each time its object is shown it looks for the surface it belongs on (`Back`: behind the
// effect, against its forward axis, which the pools turn along the hit normal, and failing that the
// nearest surface within `reach` along the six axes, for hits that came without a normal; `Down`: the
// ground below) and lays one of its `textures` there, flat on the surface, turned at random, sized
// between `minSize` and `maxSize`. Only colliders on `surfaceLayers` take marks, so none lands on a
// character or in the air; a mark goes with the object it lies on.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

enum class DecalProbe { Back, Down };
template <>
struct EnumNames<DecalProbe> {
    static constexpr std::array names{"Back", "Down"};
};

class ImpactDecal : public Component {
public:
    std::vector<std::string> textures;
    float minSize = 0.12f;
    float maxSize = 0.18f;
    glm::vec4 color{1, 1, 1, 1};
    float lifetime = 30;
    float fadeTime = 3;
    DecalProbe probe = DecalProbe::Back;
    float reach = 0.5f;
    std::vector<std::string> surfaceLayers{"Default", "Ground"};
    std::uint32_t randomSeed = 1;

    // Looks for the surface from where the object stands and lays a mark; null when none is in reach.
    SceneObject* Lay();

    static void Describe(TypeBuilder<ImpactDecal>& t);

protected:
    void Awake() override;
    // Laid on the first frame after it shows: a copy made from a template wakes before it is put in
    // its place, a pooled one after.
    void OnEnable() override { pending_ = true; }
    void Update() override;

private:
    float Random01();
    std::uint32_t rng_ = 1;
    bool pending_ = false;
};
