#pragma once
// What every explosion shares: the area hit (one sphere query, full damage to each damageable collider
// in range, no fall-off and no cover) and the show that follows (effect, sound, the hub's shake).
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneLoader.h"

class SceneObject;

class Blast {
public:
    // Explosive hits, then damage, to every collider within `radius` of `centre` on `layerMask`. The
    // exploding object is renamed "Damaged" once it has hurt something, and objects of that name take
    // no damage: a barrel set off by this blast cannot hit the one that set it off. A vehicle's blast
    // (`explosiveHit` false) only damages: it counts as no explosive kill.
    static void Area(SceneObject& source, const glm::vec3& centre, float radius, int damage, std::uint32_t layerMask,
                     bool explosiveHit = true);
    // The explosion's effect (with the template's own rotation), its sound once at the point, the hub's
    // OnExplosion; each step only when there is something to do.
    static void Show(const TemplateRef& effect, const AssetRef<AudioClip>& sound, const glm::vec3& at);
    // The effect alone: a copy of `effect` at `at` keeping the template's rotation.
    static SceneObject* PlaceEffect(const TemplateRef& effect, const glm::vec3& at);
};
