/*
 * Polls the player's distance each frame and refills his guns when he is near and the cooldown has
 * run out.
 */
#include "mission/ResupplyPoint.h"

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "weapons/CharacterInventory.h"
#include "weapons/WeaponBehavior.h"

NF_REGISTER(ResupplyPoint)

void ResupplyPoint::Describe(TypeBuilder<ResupplyPoint>& t) {
    using R = ResupplyPoint;
    t.Field("spareMagazines", &R::spareMagazines)
        .Field("radius", &R::radius)
        .Field("cooldown", &R::cooldown)
        .Field("onResupply", &R::onResupply);
}

bool ResupplyPoint::Resupply(SceneObject& character) {
    auto* inventory = character.GetComponent<CharacterInventory>();
    // Returning false here leaves the event unraised and, in Update, the cooldown unstarted.
    if (!inventory || inventory->weaponList.empty()) return false;
    for (const Ref<WeaponBehavior>& weapon : inventory->weaponList)
        if (weapon) weapon->Resupply(spareMagazines);
    onResupply.Invoke();
    return true;
}

void ResupplyPoint::Update() {
    if (Time::time() < readyAt_) return;
    if (!player_) player_ = SceneManager::FindWithTag("Player");
    SceneObject* player = player_.get();
    if (!player || !player->activeInHierarchy()) return;
    glm::vec3 d = player->transform().position() - transform().position();
    // Height is ignored. At radius 1.8 the squared limit is 3.24: an offset of 1 and 1.4 gives
    // 2.96 and is inside.
    d.y = 0;
    if (glm::dot(d, d) > radius * radius) return;
    if (Resupply(*player)) readyAt_ = Time::time() + cooldown;
}
