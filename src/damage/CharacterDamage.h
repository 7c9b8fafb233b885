#pragma once
// Health of one character: the player, allies, the companion, enemies and other armed characters.
// Hits arrive through the body parts (CharacterBodyPartDamage) on its hit colliders; this decides what
// a hit and a death do and reports them to the mission hub. The player's locomotion listens to the two
// death notifications and revives through Revive().
#include <cstdint>
#include <string>

#include "damage/IEffect.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Events.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

class AnimatedHealthBar;
class CharacterBodyPartDamage;
class CharacterSound;
class DamageDirectionIndicator;

// What the damage-direction indicator is told about an enemy hit on the player.
struct DamageInfo {
    float Damage = 0;
    Ref<SceneObject> Sender;
    static void Describe(TypeBuilder<DamageInfo>& t);
};

class CharacterDamage : public Component, public IEffect {
public:
    bool ally = false;
    int characterID = 0;
    int health = 100;
    int maxHealth = 100;
    float destroyTime = 5;
    std::string hitTag = "Hit";
    bool isBulletProof = false;
    bool isImmortal = false;
    TemplateRef deadBody;
    TemplateRef ragdollDeadbody;
    AssetRef<AudioClip> hitSound;
    AssetRef<AudioClip> deathSound;
    Ref<AnimatedHealthBar> animatedHealthBar;
    EventList<> OnDeathBoundEvent;
    bool isDead = false;
    bool isRagdollDeath = false;
    bool isExplosiveKilled = false;
    float hitAngle = 0;
    bool isHealthLowerLimit = false;
    bool isHealthNormalLimit = true;
    Ref<CharacterSound> characterSoundComponent;
    Ref<SceneObject> deadBodyInstance;
    RoutineSlot regenRoutine;
    DamageInfo damageInfo;

    Notification<> OnHitEvent;
    Notification<> OnNormalDeadEvent;
    Notification<> OnRagdollDeadEvent;
    // Every hit that lands on any character, after it has been taken: who it was on, what sent it (the
    // weapon, the bullet's shooter or the blast's source; may be null) and the body part. Read by
    // tallies; nothing in play depends on it.
    static inline Notification<const CharacterDamage&, Transform*, const CharacterBodyPartDamage*> AnyHit;

    // From the body parts.
    void OnHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal, Transform* hitTransform,
               CharacterBodyPartDamage* bodyPart);
    void OnExplosiveHit(bool byBarrel);
    void OnMeleeHit();

    void Heal(int amount) override;
    void Revive();
    void kieshaRevive();
    void SetHealth(int health);
    void SetCharacterID(int id);
    void IsRagdollDie();

    static bool IsAlly(const SceneObject* obj);
    static bool IsPlayer(const SceneObject* obj);
    static bool IsEnemy(const SceneObject* obj);

    // 1 front, 2 back, 3 right, 4 left (the side the HUD flashes).
    int GetHitDirection(Transform* hitTransform);
    // The angle and side rule behind GetHitDirection, for anything else that shows hit sides.
    static float SignedHitAngle(const Transform& self, const Transform* hitTransform);
    static int DirectionOfAngle(float angle);
    void OnHitHealthBar();
    void DestroyHealthBar();
    void Die(CharacterBodyPartDamage* bodyPart);

    // Whole-number share of the maximum, 0 when there is no maximum.
    int HealthPercent() const;

    static void Describe(TypeBuilder<CharacterDamage>& t);

private:
    void TakeHit(int damage, const glm::vec3& hitPoint, const glm::vec3& hitNormal, Transform* hitTransform,
                 CharacterBodyPartDamage* bodyPart);
    void PlayerHitFeedback(int damage, Transform* hitTransform);
    void TellIndicator(int damage, SceneObject* attacker);
    void PlayHitSound(float volume, bool atPosition);
    CharacterSound* Sound();
    void ReportHealth();
    Routine Regenerate();
    // Death, by kind.
    void DieAsCompanion();
    void DieAsPlayer();
    void DieAsEnemy();
    void LeaveCorpse(CharacterBodyPartDamage* bodyPart);
    void RagdollInPlace(CharacterBodyPartDamage* bodyPart, bool enemy);
    void DestroyHeldWeapon();

    bool damageInfoMade_ = false;
    std::int64_t blastFrame_ = -1;  // the frame of the last blast that reached the player
    Ref<DamageDirectionIndicator> indicator_;
};
