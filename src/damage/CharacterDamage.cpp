/*
 * Keeps one character's health and turns each hit into damage, feedback and events. A hit is
 * either lethal and goes to Die, or it lowers the health and then branches by the object's tag:
 * the player gets direction, indicator and regeneration, the others a sound at their position and
 * a health bar update. The first hit the player survives starts the regeneration routine, which
 * from then on also reports health and low-health changes to the event hub. The hub is looked up
 * at each use and may be null, in which case its events are skipped.
 */
#include "damage/CharacterDamage.h"

#include <algorithm>
#include <cmath>

#include "damage/AnimatedHealthBar.h"
#include "damage/CharacterBodyPartDamage.h"
#include "kits/KitBloodOverlay.h"
#include "kits/KitDamageDirectionIndicator.h"
#include "mission/ObjectPoolingManager.h"
#include "mission/SharedEventManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "player/CharacterSound.h"

NF_REGISTER(DamageInfo)
NF_REGISTER(CharacterDamage)

void DamageInfo::Describe(TypeBuilder<DamageInfo>& t) {
    t.Field("Damage", &DamageInfo::Damage).Field("Sender", &DamageInfo::Sender);
}

void CharacterDamage::Describe(TypeBuilder<CharacterDamage>& t) {
    using C = CharacterDamage;
    t.Field("ally", &C::ally)
        .State("characterID", &C::characterID)
        .Field("health", &C::health)
        .Field("maxHealth", &C::maxHealth)
        .Field("destroyTime", &C::destroyTime)
        .Field("hitTag", &C::hitTag)
        .Field("isBulletProof", &C::isBulletProof)
        .Field("isImmortal", &C::isImmortal)
        .Field("deadBody", &C::deadBody)
        .Field("ragdollDeadbody", &C::ragdollDeadbody)
        .Field("hitSound", &C::hitSound)
        .Field("deathSound", &C::deathSound)
        .Field("animatedHealthBar", &C::animatedHealthBar)
        .Field("OnDeathBoundEvent", &C::OnDeathBoundEvent)
        .State("isDead", &C::isDead)
        .State("isRagdollDeath", &C::isRagdollDeath)
        .State("isExplosiveKilled", &C::isExplosiveKilled)
        .State("hitAngle", &C::hitAngle)
        .State("isHealthLowerLimit", &C::isHealthLowerLimit)
        .State("isHealthNormalLimit", &C::isHealthNormalLimit)
        .State("characterSoundComponent", &C::characterSoundComponent)
        .State("deadBodyInstance", &C::deadBodyInstance)
        .State("damageInfo", &C::damageInfo)
        .Op("Heal", &C::Heal)
        .Op("Revive", &C::Revive)
        .Op("kieshaRevive", &C::kieshaRevive)
        .Op("SetHealth", &C::SetHealth)
        .Op("SetCharacterID", &C::SetCharacterID)
        .Op("IsRagdollDie", &C::IsRagdollDie)
        .Op("OnExplosiveHit", &C::OnExplosiveHit)
        .Op("OnMeleeHit", &C::OnMeleeHit)
        .Op("OnHitHealthBar", &C::OnHitHealthBar)
        .Op("DestroyHealthBar", &C::DestroyHealthBar)
        .Op("Die", &C::Die);
}

// ---- kinds ------------------------------------------------------------------------------------------

bool CharacterDamage::IsAlly(const SceneObject* obj) { return obj && obj->CompareTag("kiesha"); }
// Kind comes from the object's tag and is separate from the `ally` flag, which mutes hit effects
// and player feedback. A null object is of no kind.
bool CharacterDamage::IsPlayer(const SceneObject* obj) { return obj && obj->CompareTag("Player"); }
bool CharacterDamage::IsEnemy(const SceneObject* obj) { return obj && obj->CompareTag("Enemy"); }

// ---- hits -------------------------------------------------------------------------------------------

void CharacterDamage::OnHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal,
                            Transform* hitTransform, CharacterBodyPartDamage* bodyPart) {
    // Ignored hits do not reach AnyHit either.
    if (isDead || isBulletProof) return;
    // The sender may go with the hit (a blast's source is spent): a handle, looked at after.
    Ref<Transform> sender(hitTransform);
    TakeHit(damage, hitPoint, hitNormal, hitTransform, bodyPart);
    // Invoked for lethal hits too, so a listener may find the character already dead.
    AnyHit.Invoke(*this, sender.get(), bodyPart);
}

void CharacterDamage::TakeHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal,
                              Transform* hitTransform, CharacterBodyPartDamage* bodyPart) {
    // Health never drops below 1 through a hit: 20 health and 20 damage would leave 0, so this
    // branch is taken. It returns before the subtraction, so `health` keeps its old value, and an
    // immortal character shrugs the whole hit off without effects or sound.
    if (health - damage < 1) {
        if (!isImmortal) Die(bodyPart);
        return;
    }
    // Subtracted before the events below, which report the new value.
    health -= damage;
    if (!ally)
        if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance)
            pools->SpawnFromPool(hitTag, hitPoint, hitNormal, nullptr);
    SharedEventManager* hub = SharedEventManager::Instance;
    if (IsAlly(&gameObject()) && hub) hub->OnAllyHealthEvent.Invoke(health, maxHealth);
    if (IsPlayer(&gameObject())) {
        PlayerHitFeedback(damage, hitTransform);
    } else {
        PlayHitSound(1, true);
        if (IsEnemy(&gameObject()) && hub) hub->OnHitTarget.Invoke();
        OnHitHealthBar();
    }
    OnHitEvent.Invoke();
}

void CharacterDamage::PlayerHitFeedback(int damage, Transform* hitTransform) {
    SharedEventManager* hub = SharedEventManager::Instance;
    if (!ally) {
        PlayHitSound(0.2f, false);
        // Also stores the angle in `hitAngle`, so it runs even when there is no hub.
        int direction = GetHitDirection(hitTransform);
        if (hub) {
            hub->OnPlayerHit.Invoke();
            hub->OnPlayerHitCustomEvent.Invoke(direction, 1.0f);
            hub->OnPlayerHealthEvent.Invoke(health, maxHealth);
        }
    }
    // Only attackers tagged as enemies are shown; a blast source or other sender gets no
    // indicator.
    if (!ally && hitTransform && IsEnemy(&hitTransform->gameObject())) TellIndicator(damage, &hitTransform->gameObject());
    // Restarted only if it ended with the object switched off; otherwise it runs for good.
    if (!ally && !regenRoutine.running()) regenRoutine.Start(this, Regenerate());
}

// The record keeps the first enemy hit's damage; each later hit only names the new attacker.
void CharacterDamage::TellIndicator(int damage, SceneObject* attacker) {
    if (!damageInfoMade_) {
        damageInfo.Damage = static_cast<float>(damage);
        damageInfoMade_ = true;
    }
    damageInfo.Sender = attacker;
    DamageDirectionIndicator* indicator = indicator_.get();
    // Looked up on first use and kept. The character's own children are searched before the scene,
    // and a failed search is repeated at the next hit.
    if (!indicator) {
        indicator = GetComponentInChildren<DamageDirectionIndicator>();
        if (!indicator) indicator = SceneManager::FindObjectOfType<DamageDirectionIndicator>();
        indicator_ = indicator;
    }
    if (!indicator) return;
    // An indicator that already follows a player is not registered again.
    if (!indicator->player) indicator->Register(&transform());
    indicator->OnHitBy(&attacker->transform());
}

void CharacterDamage::OnMeleeHit() {
    if (IsPlayer(&gameObject()))
        if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnCameraShake.Invoke();
}

void CharacterDamage::OnExplosiveHit(bool byBarrel) {
    // Every blast that reaches the player, once however many of its parts it reaches.
    if (IsPlayer(&gameObject()) && blastFrame_ != Time::frameCount()) {
        blastFrame_ = Time::frameCount();
        if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnPlayerBlastHit.Invoke();
    }
    // A blast can reach several parts of one body, and each calls this; the flag lets only the
    // first announce the kill. The player's blast event stands above it, so later blasts are still
    // reported.
    if (isExplosiveKilled) return;
    isExplosiveKilled = true;
    if (!IsEnemy(&gameObject())) return;
    SharedEventManager* hub = SharedEventManager::Instance;
    if (!hub) return;
    if (byBarrel)
        hub->OnEnemyBarrelKill.Invoke();
    else
        hub->OnEnemyGrenadeKill.Invoke();
}

// Signed angle about the character's up axis from its facing to the direction of fire. Kept to a
// thousandth of a degree so that a shot authored at exactly a border lands on the side the table says.
float CharacterDamage::SignedHitAngle(const Transform& self, const Transform* hitTransform) {
    glm::vec3 up = self.up();
    glm::vec3 from = self.forward();
    // Without a sender the facing itself is used, which gives an angle of 0.
    glm::vec3 to = hitTransform ? hitTransform->forward() : from;
    glm::vec3 fromFlat = from - up * glm::dot(from, up);
    glm::vec3 toFlat = to - up * glm::dot(to, up);
    // Tilt is removed so that shots from above or below are judged by side alone. If either vector
    // is almost parallel to the up axis, nothing usable is left after flattening and the
    // unflattened pair is kept.
    if (glm::length(fromFlat) > 1e-6f && glm::length(toFlat) > 1e-6f) {
        from = fromFlat;
        to = toFlat;
    }
    // Both terms scale with the same vector lengths, so the flattened vectors need no normalizing.
    // A shot flying the way the character faces gives 0, a head-on one gives 180 or -180.
    float angle = glm::degrees(std::atan2(glm::dot(up, glm::cross(from, to)), glm::dot(from, to)));
    return std::round(angle * 1000.f) / 1000.f;
}

// The range for 2 contains both side ranges, so the sides must be tested first. An angle of 90
// gives 4 and -90 gives 3; 130 passes both side tests and gives 2; 170 is outside all of them and
// gives 1. The borders are exclusive: exactly 40 gives 2.
int CharacterDamage::DirectionOfAngle(float angle) {
    if (angle > 40 && angle < 120) return 4;
    if (angle > -120 && angle < -60) return 3;
    if (angle > -140 && angle < 140) return 2;
    return 1;
}

int CharacterDamage::GetHitDirection(Transform* hitTransform) {
    hitAngle = SignedHitAngle(transform(), hitTransform);
    return DirectionOfAngle(hitAngle);
}

CharacterSound* CharacterDamage::Sound() {
    // Found on first use and cached; it stays null for a character without the component, and
    // PlayHitSound then plays the clip at the character's position.
    if (!characterSoundComponent) characterSoundComponent = GetComponent<CharacterSound>();
    return characterSoundComponent.get();
}

void CharacterDamage::PlayHitSound(float volume, bool atPosition) {
    CharacterSound* sound = Sound();
    if (!hitSound) return;
    if (!sound)
        AudioSource::PlayClipAtPoint(hitSound, transform().position(), volume);
    else if (atPosition)
        sound->PlaySoundOnPoint(hitSound, transform().position());
    else
        sound->PlayOneShot(hitSound, volume);
}

// ---- health -----------------------------------------------------------------------------------------

int CharacterDamage::HealthPercent() const { return maxHealth > 0 ? health * 100 / maxHealth : 0; }

void CharacterDamage::Heal(int amount) {
    // Capped at the maximum: 90 plus 25 with a maximum of 100 gives 100.
    health = std::min(health + amount, maxHealth);
    BloodOverlay::SetMinimumAmount(0);
}

void CharacterDamage::Revive() {
    // OnHit ignores a character while this is set, so it has to be cleared before hits count
    // again.
    isDead = false;
    health = maxHealth;
    BloodOverlay::SetMinimumAmount(0);
}

void CharacterDamage::kieshaRevive() {
    Revive();
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnAllyHealthEvent.Invoke(health, maxHealth);
}

void CharacterDamage::SetHealth(int value) {
    // Both values change together, so the character ends up at full health whatever it had lost.
    health = value;
    maxHealth = value;
}

void CharacterDamage::SetCharacterID(int id) { characterID = id; }

void CharacterDamage::IsRagdollDie() { isRagdollDeath = true; }

// Low health is entered below 40 % and left above 50 %, so hovering around one border does not
// start and stop the warning sound on every tick.
void CharacterDamage::ReportHealth() {
    SharedEventManager* hub = SharedEventManager::Instance;
    if (hub) hub->OnPlayerHealthEvent.Invoke(health, maxHealth);
    // The percentage is cut to a whole number: 101 of 200 gives 50, which does not yet count as
    // above 50.
    int p = HealthPercent();
    if (p > 50) {
        // The overlay floor rises as health falls: 80 % sets 0.2. At 50 % or less this line is not
        // reached and the last floor stays.
        BloodOverlay::SetMinimumAmount(1 - static_cast<float>(p) / 100.f);
        if (isHealthLowerLimit) {
            if (hub) hub->OnPlayerRegainHealth();
            isHealthLowerLimit = false;
            isHealthNormalLimit = true;
        }
    } else if (p < 40 && isHealthNormalLimit) {
        if (hub) hub->OnPlayerLowHealth();
        isHealthLowerLimit = true;
        isHealthNormalLimit = false;
    }
}

// Runs while dead too; a revive sets the maximum anyway. A maximum below 100 still heals a point per
// tick instead of nothing.
Routine CharacterDamage::Regenerate() {
    isHealthLowerLimit = false;
    isHealthNormalLimit = true;
    for (;;) {
        // Reported before the first wait, so the hit that started the routine shows at once.
        ReportHealth();
        co_await WaitForSeconds(0.9f);
        // One percent of the maximum per tick: with 100, going from 1 to full takes 99 ticks,
        // about 89 seconds.
        if (health < maxHealth) health += std::max(1, maxHealth / 100);
    }
}

// ---- health bar -------------------------------------------------------------------------------------

void CharacterDamage::OnHitHealthBar() {
    if (AnimatedHealthBar* bar = animatedHealthBar.get()) bar->OnHealthChange(health, maxHealth);
}

// Detached first, so the bar outlives the corpse swap and fades where it was.
void CharacterDamage::DestroyHealthBar() {
    AnimatedHealthBar* bar = animatedHealthBar.get();
    if (!bar) return;
    // Moving the bar to the scene root also frees it from whatever happens to the character's
    // object during the bar's remaining two seconds.
    bar->transform().SetParent(nullptr, true);
    bar->DestroyHealthBar();
}
