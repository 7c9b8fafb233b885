/*
 * Drives a vehicle along the children of `waypoint` and unloads it after the last. Start seats the
 * riders and schedules the first MoveToNextPoint, which picks `target` and enters Move. From then
 * on Update calls Drive until the point is in reach, then asks for the next. With no child left,
 * Arrive ends the driving and starts Unload, which lets the riders go and then the driver.
 */
#include "npc/RouteVehicle.h"

#include <algorithm>
#include <cmath>

#include "npc/IStateChange.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/IKMath.h"

NF_REGISTER(RouteVehicle)

void RouteVehicle::Describe(TypeBuilder<RouteVehicle>& t) {
    using R = RouteVehicle;
    t.Field("state", &R::state)
        .Field("animator", &R::animator)
        .Field("waypoint", &R::waypoint)
        .Field("driverPoint", &R::driverPoint)
        .Field("driverModel", &R::driverModel)
        .Field("driverObj", &R::driverObj)
        .Field("ridersObj", &R::ridersObj)
        .Field("speed", &R::speed)
        .Field("audioSource", &R::audioSource)
        .Field("driveSoundFx", &R::driveSoundFx)
        .Field("idleSoundFx", &R::idleSoundFx)
        .Field("brakeSoundFx", &R::brakeSoundFx)
        .Field("explodeSoundFx", &R::explodeSoundFx)
        .State("target", &R::target)
        .State("currentWaypointIndex", &R::currentWaypointIndex)
        .State("lookRotation", &R::lookRotation)
        .State("angle", &R::angle)
        .Op("MoveToNextPoint", &R::MoveToNextPoint)
        .Op("ReleaseRiders", &R::ReleaseRiders)
        .Op("DriverOut", &R::DriverOut);
}

namespace {
IStateChange* RiderMind(Transform* rider) {
    if (!rider) return nullptr;
    // IStateChange is not a Component, so each component is cross-cast; the first that implements
    // it speaks for the rider.
    for (const auto& c : rider->gameObject().components())
        if (auto* s = dynamic_cast<IStateChange*>(c.get())) return s;
    return nullptr;
}

// A rider's agent stays off while it rides: the vehicle carries it, not the navigation mesh.
void SetAgent(Transform* rider, bool on) {
    if (NavMeshAgent* a = rider->gameObject().GetComponent<NavMeshAgent>()) a->SetEnabled(on);
}
}  // namespace

void RouteVehicle::Start() {
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    Invoke("MoveToNextPoint", 1);
    SeatRiders();
    PlayLoop(driveSoundFx);
}

// The authored riders and any soldier a wave put aboard (spawned under the vehicle).
void RouteVehicle::SeatRiders() {
    for (auto* mind : gameObject().GetComponentsInChildren<Component>(true)) {
        // The vehicle's own components are skipped, or it could be listed as its own rider.
        if (!dynamic_cast<IStateChange*>(mind) || &mind->gameObject() == &gameObject()) continue;
        Transform* t = &mind->transform();
        // The driver stays off the list: ReleaseRiders would otherwise wake him a second before
        // DriverOut does.
        if (driverObj.get() == t) continue;
        // An authored rider is also found by this search, and must not be listed twice.
        if (std::none_of(ridersObj.begin(), ridersObj.end(), [t](const Ref<Transform>& r) { return r.get() == t; }))
            ridersObj.emplace_back(t);
    }
    for (const Ref<Transform>& r : ridersObj) {
        Transform* rider = r.get();
        if (!rider) continue;
        rider->gameObject().SetActive(true);
        if (IStateChange* mind = RiderMind(rider)) mind->SetStateRuntime("Ride", 5);
        SetAgent(rider, false);
    }
}

void RouteVehicle::MoveToNextPoint() {
    Transform* route = waypoint.get();
    // The index starts at -1, so three children are visited as 0, 1, 2 and the call after that
    // arrives. A missing or empty route arrives at once.
    if (!route || currentWaypointIndex >= route->childCount() - 1) {
        Arrive();
        return;
    }
    state = State::Move;
    if (Animator* a = animator.get()) a->SetFloat("state", 1);
    ++currentWaypointIndex;
    target = route->GetChild(currentWaypointIndex);
}

void RouteVehicle::Update() {
    if (state != State::Move) return;
    Transform* point = target.get();
    // `state` can also be authored as Move, so there may be no target yet.
    if (!point) {
        MoveToNextPoint();
        return;
    }
    // Height counts here although Drive steers on the flat, so route points have to sit within 4
    // of the vehicle's own height. While MayLeavePoint says no, the vehicle stands still in Move
    // and asks again every frame.
    if (glm::distance(transform().position(), point->position()) > kReach)
        Drive();
    else if (MayLeavePoint())
        MoveToNextPoint();
}

float RouteVehicle::SteerAngle(const glm::vec3& point) const {
    glm::vec3 to = point - transform().position();
    to.y = 0;
    glm::vec3 f = transform().forward();
    f.y = 0;
    // A point straight above or a vertical forward has no flat direction, and normalizing it would
    // give NaN; 0 reads as straight ahead.
    if (glm::length(to) < 1e-4f || glm::length(f) < 1e-4f) return 0;
    to = glm::normalize(to);
    f = glm::normalize(f);
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float a = glm::degrees(std::acos(std::clamp(glm::dot(to, f), -1.f, 1.f)));
    // Facing +z, a point towards +x gives -90: negative is to the right, positive to the left.
    return glm::cross(to, f).y >= 0 ? a : -a;
}

void RouteVehicle::Drive() {
    const float dt = Time::deltaTime();
    const glm::vec3 at = transform().position();
    // Update has checked `target` before calling, so it is not tested again.
    const glm::vec3 p = target->position();
    glm::vec3 to(p.x - at.x, 0, p.z - at.z);
    if (glm::length(to) > 1e-4f) {
        to = glm::normalize(to);
        glm::vec3 f = transform().forward();
        f.y = 0;
        f = glm::length(f) > 1e-4f ? glm::normalize(f) : to;
        // The heading turns at most speed x 0.7 radians a second towards the point, about the up axis:
        // a turning circle of 1.4 m, well inside the reach of a point. (Easing the rotation towards that
        // heading as well would widen the circle to some 20 m, round which a vehicle can orbit a point
        // for good.)
        const float between = std::acos(std::clamp(glm::dot(f, to), -1.f, 1.f));
        // The smaller value keeps the turn from swinging past the point. At speed 5 and 0.02 s the
        // limit is 0.07 radians, about 4 degrees.
        const float step = std::min(between, speed * 0.7f * dt);
        // The cross product is taken in the opposite order to SteerAngle, so here positive turns
        // right.
        const float sign = glm::cross(f, to).y >= 0 ? 1.f : -1.f;
        lookRotation = glm::angleAxis(sign * step, glm::vec3(0, 1, 0)) * f;
        transform().SetRotation(LookRotation(lookRotation));
    }
    // Moving comes after turning, so the step already follows the new heading.
    transform().Translate(glm::vec3(0, 0, speed * dt));
    // Measured after the move: this is the turn still left to make.
    angle = SteerAngle(p);
    Steer(angle);
}

void RouteVehicle::SetSteer(bool left, bool right) const {
    if (Animator* a = animator.get()) {
        a->SetBool("left", left);
        a->SetBool("right", right);
    }
}

void RouteVehicle::PlayLoop(const AssetRef<AudioClip>& clip) const {
    AudioSource* s = audioSource.get();
    // Without a clip the current sound simply plays on.
    if (!s || !clip) return;
    s->clip = clip;
    s->loop = true;
    s->Play();
}

// A braking skid forward and to the left, then the riders and the driver get off.
void RouteVehicle::Arrive() {
    // Leaving Move first stops Update from driving against the two tweens below.
    state = State::Pause;
    target = nullptr;
    Transform& t = transform();
    Tween::Move(t, t.position() + t.forward() * kSkid, 0.8f);
    const glm::vec3 e = t.eulerAngles();
    Tween::Rotate(t, glm::vec3(e.x, e.y - kSkidYaw, e.z), 0.8f);
    if (Animator* a = animator.get()) a->SetFloat("state", 0);
    SetSteer(false, false);
    PlayLoop(idleSoundFx);
    unload_.Start(this, Unload());
}

Routine RouteVehicle::Unload() {
    // Longer than the 0.8 s skid, so the vehicle is at rest when the riders step off.
    co_await WaitForSeconds(1);
    ReleaseRiders();
    // This second also covers the driver model's tween started by ReleaseRiders.
    co_await WaitForSeconds(1);
    DriverOut();
}

// Each rider jumps down on its own side and goes hunting within 50.
void RouteVehicle::ReleaseRiders() {
    for (const Ref<Transform>& r : ridersObj) {
        Transform* rider = r.get();
        if (!rider) continue;
        // A rider already detached keeps its place and is only woken.
        if (rider->IsChildOf(&transform())) {
            // The sign of the seat's local x picks the side: a seat at x -0.5 lands 1.6 further
            // left.
            const float side = transform().InverseTransformPoint(rider->position()).x >= 0 ? 1.f : -1.f;
            glm::vec3 down = rider->position() + transform().right() * (side * kDismount);
            // Feet on the road: a walking character's root stands its agent's offset above the mesh.
            const NavMeshAgent* agent = rider->gameObject().GetComponent<NavMeshAgent>();
            down.y = transform().position().y + (agent ? agent->baseOffset : 0);
            rider->SetParent(nullptr);
            rider->SetPosition(down);
        }
        // The agent comes on after the move, so it starts from the road and not from the seat.
        SetAgent(rider, true);
        if (IStateChange* mind = RiderMind(rider)) mind->SetStateRuntime("Active", 50);
    }
    if (Transform* seated = driverModel.get())
        if (Transform* seat = driverPoint.get()) {
            Tween::Move(*seated, seat->position(), 1);
            Tween::Scale(*seated, 0.65f, 1);
        }
}

void RouteVehicle::DriverOut() {
    if (Transform* driver = driverObj.get()) {
        driver->gameObject().SetActive(true);
        if (IStateChange* mind = RiderMind(driver)) mind->SetStateRuntime("Active", 50);
    }
    // The seated model disappears as the real driver is activated, so the two are not seen
    // together.
    if (Transform* seated = driverModel.get()) seated->gameObject().SetActive(false);
}
