/*
 * Answers a hit with one random clip at half volume and ignores the damage, point and normal.
 */
#include "weapons/BulletWhiz.h"

#include <random>

#include "platform/audio/AudioSource.h"
#include "platform/core/RandomStream.h"

NF_REGISTER(BulletWhiz)

void BulletWhiz::Describe(TypeBuilder<BulletWhiz>& t) {
    t.Field("whizSoundArray", &BulletWhiz::whizSoundArray).Field("audioSource", &BulletWhiz::audioSource);
}

void BulletWhiz::OnHit(int, const glm::vec3&, const glm::vec3&, Transform*) {
    AudioSource* source = audioSource.get();
    if (!source || whizSoundArray.empty()) return;
    static RandomStream rng(20270204u);
    // The distribution includes both ends, hence size minus one; the empty check above keeps that
    // subtraction from wrapping around.
    const auto i = std::uniform_int_distribution<std::size_t>(0, whizSoundArray.size() - 1)(rng.engine());
    source->PlayOneShot(whizSoundArray[i], 0.5f);
}
