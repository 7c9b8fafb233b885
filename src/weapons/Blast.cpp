/*
 * Handles an explosion in two independent halves: one walks the colliders of a sphere query and
 * passes hits to their damage interfaces, the other spawns the effect and raises the mission
 * event. The only mark left between calls is the name written on the exploding object.
 */
#include "weapons/Blast.h"

#include "damage/IDamage.h"
#include "damage/IExplosiveDamage.h"
#include "mission/SharedEventManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "weapons/Barrel.h"

void Blast::Area(SceneObject& source, const glm::vec3& centre, float radius, int damage, std::uint32_t layerMask,
                 bool explosiveHit) {
    // Hits can destroy or set off what the query found: keep handles, not raw pointers, across the walk.
    std::vector<Ref<Collider>> found;
    for (Collider* c : Physics::OverlapSphere(centre, radius, layerMask)) found.emplace_back(c);
    Ref<SceneObject> self(&source);
    // Read before the walk, since a hit may destroy the source.
    const bool byBarrel = source.GetComponent<Barrel>() != nullptr;
    for (auto& ref : found) {
        Collider* c = ref.get();
        if (!c) continue;
        SceneObject& hit = c->gameObject();
        if (explosiveHit)
            if (auto* e = hit.GetComponent<IExplosiveDamage>()) e->OnExplosiveHit(byBarrel);
        // The explosive hit may have destroyed this collider, leaving c and hit dangling.
        if (!ref) continue;
        IDamage* d = hit.GetComponent<IDamage>();
        if (!d || hit.name == "Damaged") continue;
        // The collider's position stands in for a contact point and the normal is zero; the
        // attacker is null once the source is gone.
        d->OnHit(damage, c->transform().position(), glm::vec3(0), self ? &self->transform() : nullptr);
        if (SceneObject* s = self.get()) s->name = "Damaged";
    }
}

SceneObject* Blast::PlaceEffect(const TemplateRef& effect, const glm::vec3& at) {
    if (!effect) return nullptr;
    SceneObject* o = SceneLoader::Instantiate(*effect);
    if (o) o->transform().SetPosition(at);
    return o;
}

void Blast::Show(const TemplateRef& effect, const AssetRef<AudioClip>& sound, const glm::vec3& at) {
    PlaceEffect(effect, at);
    if (sound) AudioSource::PlayClipAtPoint(sound, at, 1);
    if (SharedEventManager* hub = SharedEventManager::Instance) hub->OnExplosion.Invoke();
}
