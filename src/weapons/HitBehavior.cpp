/*
 * Registers the health, blast and effect settings of a hittable object, prepares its layer mask
 * and plays its clips.
 */
#include "weapons/HitBehavior.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"

NF_REGISTER(HitBehavior)

void HitBehavior::Describe(TypeBuilder<HitBehavior>& t) {
    t.Field("health", &HitBehavior::health)
        .Field("effectDamage", &HitBehavior::effectDamage)
        .Field("effectRadius", &HitBehavior::effectRadius)
        .Field("isPartOfObjective", &HitBehavior::isPartOfObjective)
        .Field("invincible", &HitBehavior::invincible)
        .Field("soundFx", &HitBehavior::soundFx)
        .Field("explosionTemplate", &HitBehavior::explosionTemplate)
        .Field("aftermathTemplate", &HitBehavior::aftermathTemplate)
        .Field("effectOnLayer", &HitBehavior::effectOnLayer);
}

// Resolves the names once; the mask does not follow later changes to effectOnLayer.
void HitBehavior::Awake() { layerMask_ = Layers::GetMask(effectOnLayer); }

// An unset clip is skipped, so callers need not check for one.
void HitBehavior::PlayAudio(const AssetRef<AudioClip>& audio, const glm::vec3& position) const {
    if (audio) AudioSource::PlayClipAtPoint(audio, position, 1);
}
