#include "effects/ImpactDecal.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/render/Decal.h"

NF_REGISTER(ImpactDecal)

void ImpactDecal::Describe(TypeBuilder<ImpactDecal>& t) {
    t.Field("textures", &ImpactDecal::textures)
        .Field("minSize", &ImpactDecal::minSize)
        .Within(0, 100)
        .Field("maxSize", &ImpactDecal::maxSize)
        .Within(0, 100)
        .Field("color", &ImpactDecal::color)
        .Field("lifetime", &ImpactDecal::lifetime)
        .Within(0, 100000)
        .Field("fadeTime", &ImpactDecal::fadeTime)
        .Within(0, 100000)
        .Field("probe", &ImpactDecal::probe)
        .Field("reach", &ImpactDecal::reach)
        .Within(0, 100)
        .Field("surfaceLayers", &ImpactDecal::surfaceLayers)
        .Field("randomSeed", &ImpactDecal::randomSeed);
}

namespace {
// Marks laid so far: copies of one pooled effect start from the same seed, and this keeps their
// marks from all coming out alike while a run still replays the same.
std::uint32_t laid = 0;
void ResetLaid() { laid = 0; }
}  // namespace
NF_ON_ENGINE_RESET(ResetLaid)

void ImpactDecal::Awake() { rng_ = randomSeed ? randomSeed : 1; }

void ImpactDecal::Update() {
    if (!pending_) return;
    pending_ = false;
    Lay();
}

float ImpactDecal::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

namespace {
// A mark lies this far off its surface: enough for the depth test at a few tens of metres.
constexpr float kLift = 0.012f;

bool Probe(const glm::vec3& from, const glm::vec3& along, float reach, std::uint32_t mask, RaycastHit& hit) {
    // Starts a little short of the point, which may sit on the surface or just inside it.
    glm::vec3 d = glm::normalize(along);
    return Physics::Raycast(from - d * 0.05f, d, hit, reach + 0.05f, mask, QueryTriggerInteraction::Ignore);
}

// The nearest surface along the six axes, for hits that carried no normal.
bool Nearest(const glm::vec3& from, float reach, std::uint32_t mask, RaycastHit& best) {
    static const std::array<glm::vec3, 6> axes{glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0),
                                                glm::vec3(0, -1, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)};
    bool found = false;
    for (const glm::vec3& a : axes) {
        RaycastHit hit;
        if (Probe(from, a, reach, mask, hit) && (!found || hit.distance < best.distance)) {
            best = hit;
            found = true;
        }
    }
    return found;
}
}  // namespace

SceneObject* ImpactDecal::Lay() {
    if (textures.empty()) return nullptr;
    rng_ ^= ++laid * 2654435761u;
    if (!rng_) rng_ = 1;
    std::uint32_t mask = Layers::GetMask(surfaceLayers);
    glm::vec3 at = transform().position();
    RaycastHit hit;
    bool found = probe == DecalProbe::Down ? Probe(at, {0, -1, 0}, reach, mask, hit)
                                           : Probe(at, -transform().forward(), reach, mask, hit) || Nearest(at, reach, mask, hit);
    SceneObject* surface = found ? hit.gameObject() : nullptr;
    if (!surface || glm::length(hit.normal) < 0.5f) return nullptr;
    glm::vec3 n = glm::normalize(hit.normal);
    // The quad faces -z: its forward runs into the surface; a random turn about the normal.
    glm::vec3 helper = std::abs(n.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 right = glm::normalize(glm::cross(helper, -n));
    glm::vec3 up = glm::cross(-n, right);
    float spin = Random01() * glm::two_pi<float>();
    glm::vec3 r = right * std::cos(spin) + up * std::sin(spin);
    glm::quat rotation = glm::quat_cast(glm::mat3(r, glm::cross(-n, r), -n));
    float size = minSize + (maxSize - minSize) * Random01();
    auto pick = static_cast<std::size_t>(Random01() * static_cast<float>(textures.size()));

    SceneObject* mark = gameObject().scene().CreateObject("Decal");
    mark->layer = surface->layer;
    mark->transform().SetPositionAndRotation(hit.point + n * kLift, rotation);
    SceneManager::BeginBatch();
    auto* decal = mark->AddComponent<Decal>();
    decal->texture = textures[std::min(pick, textures.size() - 1)];
    decal->size = glm::vec2(size);
    decal->color = color;
    decal->lifetime = lifetime;
    decal->fadeTime = fadeTime;
    decal->SetSurface(surface);
    SceneManager::EndBatch();
    return mark;
}
