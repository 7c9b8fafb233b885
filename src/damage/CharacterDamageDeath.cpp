// CharacterDamage: what a death does, by kind of character.
#include <algorithm>
#include <cctype>

#include "damage/CharacterBodyPartDamage.h"
#include "damage/CharacterDamage.h"
#include "damage/CharacterRagdoll.h"
#include "mission/GameplayManager.h"
#include "mission/NPCManager.h"
#include "mission/SharedEventManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterSound.h"
#include "weapons/CharacterInventory.h"

namespace {
bool IsHead(const CharacterBodyPartDamage* part) {
    if (!part) return false;
    std::string name = part->bodyPartName;
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == "head";
}
}  // namespace

// Health and isDead are set before any branch, so listeners called further down already see a dead
// character. The companion and the player return early and keep their objects; everyone else goes
// on to LeaveCorpse, enemies after their own notices.
void CharacterDamage::Die(CharacterBodyPartDamage* bodyPart) {
    health = 0;
    isDead = true;
    if (IsAlly(&gameObject())) {
        DieAsCompanion();
        return;
    }
    if (IsPlayer(&gameObject())) {
        DieAsPlayer();
        return;
    }
    if (IsEnemy(&gameObject())) DieAsEnemy();
    LeaveCorpse(bodyPart);
}

// She stays where she fell, to be revived.
void CharacterDamage::DieAsCompanion() {
    if (SharedEventManager* hub = SharedEventManager::Instance) {
        hub->Onallydead();
        hub->OnAllyDead.Invoke();
    }
    if (GameplayManager* gm = GameplayManager::Instance) gm->EnableVirtualDynamicCamera(3, 60, false, &transform());
}

void CharacterDamage::DieAsPlayer() {
    OnNormalDeadEvent.Invoke();
    if (SharedEventManager* hub = SharedEventManager::Instance) {
        hub->OnPlayerDead.Invoke();
        hub->SetPlayerDeadBody(deadBodyInstance.get());
    }
    // The notices have already gone out, so a missing clip costs only the sound.
    if (!deathSound) return;
    if (CharacterSound* sound = Sound())
        sound->PlayOneShot(deathSound, 1);
    else
        AudioSource::PlayClipAtPoint(deathSound, transform().position(), 1);
}

void CharacterDamage::DieAsEnemy() {
    // Health is 0 by now, so this sends the bar towards empty. It has to come before
    // DestroyHealthBar detaches the bar and schedules its removal.
    OnHitHealthBar();
    OnDeathBoundEvent.Invoke();
    if (NPCManager* npcs = NPCManager::Instance) npcs->Remove(characterID);
    DestroyHealthBar();
}

// An explosive death drops the ragdoll corpse, a normal one the plain corpse; without a plain corpse
// the character itself goes limp where it fell.
void CharacterDamage::LeaveCorpse(CharacterBodyPartDamage* bodyPart) {
    const bool enemy = IsEnemy(&gameObject());
    SharedEventManager* hub = SharedEventManager::Instance;
    TemplateRef corpse;
    // A ragdoll death without a ragdoll template falls back to the plain corpse, and with neither
    // template to RagdollInPlace. A head hit is not reported from this branch.
    if (isRagdollDeath && ragdollDeadbody) {
        OnNormalDeadEvent.Invoke();
        DestroyHeldWeapon();
        if (enemy && hub) hub->OnEnemyDeath.Invoke();
        corpse = ragdollDeadbody;
    } else if (!deadBody) {
        RagdollInPlace(bodyPart, enemy);
        return;
    } else {
        OnNormalDeadEvent.Invoke();
        DestroyHeldWeapon();
        if (enemy && hub) {
            hub->OnEnemyDeath.Invoke();
            // Sent in addition to the death event, so a head shot raises both.
            if (IsHead(bodyPart)) hub->OnEnemyHeadShot.Invoke();
        }
        corpse = deadBody;
    }
    const Transform& t = transform();
    // The corpse copies the pose of the character, which is destroyed only afterwards.
    deadBodyInstance = Instantiate(corpse, t.position(), t.rotation());
    Destroy(&gameObject());
}

void CharacterDamage::RagdollInPlace(CharacterBodyPartDamage* bodyPart, bool enemy) {
    OnRagdollDeadEvent.Invoke();
    CharacterRagdoll* ragdoll = GetComponent<CharacterRagdoll>();
    if (!ragdoll) ragdoll = GetComponentInChildren<CharacterRagdoll>();
    if (ragdoll) ragdoll->ActivateRagdoll();
    // Anyone who is not an enemy stops here and stays in the scene as the limp body.
    if (!enemy) return;
    // The push goes against the character's own facing, whatever direction the shot came from. A
    // null part, or one without a body, just skips it.
    if (Rigidbody* body = bodyPart ? bodyPart->Body() : nullptr) body->AddForce(transform().forward() * -4000.f);
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnEnemyDeath.Invoke();
    // The delay leaves the limp body lying for destroyTime seconds, 5 by default.
    Destroy(&gameObject(), destroyTime);
}

void CharacterDamage::DestroyHeldWeapon() {
    // The character itself is searched before its children; without an inventory there is nothing
    // to remove.
    CharacterInventory* inventory = GetComponent<CharacterInventory>();
    if (!inventory) inventory = GetComponentInChildren<CharacterInventory>();
    if (inventory) inventory->DestroyWeapon();
}
