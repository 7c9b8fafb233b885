/*
 * Schedules OnDead by its registered name once the component is enabled, so the string passed to
 * Invoke must match the one given to Op. A missing animator or blood object is skipped without
 * affecting the other.
 */
#include "damage/CharacterDeathCutscene.h"

#include "platform/anim/Animation.h"

NF_REGISTER(CharacterDeathCutscene)

void CharacterDeathCutscene::Describe(TypeBuilder<CharacterDeathCutscene>& t) {
    t.Field("delay", &CharacterDeathCutscene::delay)
        .Field("bloodParticle", &CharacterDeathCutscene::bloodParticle)
        .Op("OnDead", &CharacterDeathCutscene::OnDead);
}

void CharacterDeathCutscene::OnEnable() { Invoke("OnDead", delay); }

void CharacterDeathCutscene::OnDead() {
    if (Animator* a = GetComponent<Animator>()) a->Play("Dead");
    if (SceneObject* blood = bloodParticle.get()) blood->SetActive(true);
}
