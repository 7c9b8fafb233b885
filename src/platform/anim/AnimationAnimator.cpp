// The Animator's front: parameters, state requests, layers, IK goals, and the frame-loop system that
// evaluates every live animator after Update.
#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

NF_REGISTER(Animator)

namespace {
// Holds a Ref to each animator that has woken. Animators never unregister: a destroyed one reads
// as null and is pruned at the start of the next AfterUpdate.
class AnimationSystem final : public EngineSystem {
public:
    static AnimationSystem& Get() { return RegisteredSystem<AnimationSystem>(); }
    void Add(Animator* a) { animators_.push_back(a); }
    void AfterUpdate() override {
        std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
        auto snapshot = animators_;  // hooks may create animators; they start next frame
        for (auto& r : snapshot) {
            Animator* a = r.get();
            // Checked again for each entry because a hook run by an earlier animator may have
            // destroyed or disabled this one. Disabled animators are skipped but stay listed, so
            // they resume without registering again.
            if (!a || !a->isActiveAndEnabled() || !a->gameObject().scene().activated()) continue;
            bool unscaled = a->updateMode == AnimatorUpdateMode::UnscaledTime;
            a->Evaluate(unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
        }
    }
    int order() const override { return 20; }  // after tweens, which may drive parameters

private:
    std::vector<Ref<Animator>> animators_;
};
}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("updateMode", &Animator::updateMode)
        .Op("Play", &Animator::PlayState)
        .Op("SetTrigger", &Animator::SetTriggerOp)
        .Op("SetBool", &Animator::SetBoolOp)
        .Op("SetFloat", &Animator::SetFloatOp)
        .Op("SetInteger", &Animator::SetIntegerOp);
}

Animator::Animator() = default;
Animator::~Animator() = default;

// Registers for the frame loop and builds at once, so parameters hold the controller's defaults
// before the first evaluation.
void Animator::Awake() {
    AnimationSystem::Get().Add(this);
    Sync();
}

// Null is allowed and leaves the animator without layers or parameters. Called from a hook during
// an evaluation, this only stores the controller; the first Sync after the evaluation builds it.
void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    // The path has to be read before the move below empties c.
    controller.path = c ? c->path : std::string();
    controller.asset = std::move(c);
    Sync();
}

const AnimatorController* Animator::runtimeController() const {
    Sync();
    return built_.get();
}

// The controller field may be replaced at any time; the run-time state follows it, but never in the
// middle of an evaluation whose hooks are still running.
void Animator::Sync() const {
    // Compares pointers, so assigning the controller that is already built keeps parameters and
    // states as they are. The const getters come through here too, which is why the run-time
    // members are mutable.
    if (evaluating_ || built_ == controller.asset) return;
    const_cast<Animator*>(this)->Build();
}

// Starts over from the controller's defaults, dropping parameter values, layer weights, current
// states and pending requests. The new vectors run parallel to the controller's: params_[i]
// belongs to parameters[i], layers_[li] to layers[li] and behaviours[si] to states[si], so an
// index found by name in the controller is valid in both.
void Animator::Build() {
    // Must come first, while layers_ and motion_ still describe the old controller and its moved
    // targets.
    RestoreMotion();
    built_ = controller.asset;
    params_.clear();
    layers_.clear();
    // The keys are pointers into the old controller's events. Once that is freed, a new event
    // could get the same address and inherit a stale answer.
    argsFit_.clear();
    motion_.clear();
    if (!built_) return;
    for (auto& p : built_->parameters) params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    layers_.resize(built_->layers.size());
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const AnimatorLayerSpec& entry = built_->layers[li];
        LayerRun& L = layers_[li];
        L.weight = entry.defaultWeight;
        L.behaviours.resize(entry.states.size());
        for (std::size_t si = 0; si < entry.states.size(); ++si)
            for (auto& b : entry.states[si].behaviours) {
                auto instance = b.kind->create();
                ReadContext c;
                c.file = built_->path;
                try {
                    // Read takes an untyped pointer, so self first casts to the described type,
                    // whose address may differ from that of its base.
                    b.kind->info->Read(b.kind->self(instance.get()), b.fields, c, true);
                } catch (const std::exception& e) {
                    // A failed read is only logged. The instance is still added below and its
                    // hooks stay in use, with the fields that were not read at their defaults.
                    Log::Error(std::string("state behaviour ") + b.kind->name + ": " + e.what());
                }
                L.behaviours[si].push_back(std::move(instance));
            }
    }
    BuildMotion();
}

// The object's path is part of the remembered line, so a renamed or moved object reports again.
// Build does not clear reported_, so a message already logged stays silent under a later
// controller too.
void Animator::ReportOnce(const std::string& message) const {
    std::string line = "Animator " + gameObject().path() + ": " + message;
    if (reported_.insert(line).second) Log::Error(line);
}

// Gives the index shared by parameters and params_, or -1 after reporting a missing controller, an
// unknown name or a wrong type. It syncs first, so callers must use the index at once and not keep
// it across a controller change.
int Animator::Param(std::string_view name, AnimatorParameterType type) const {
    Sync();
    if (!built_) {
        ReportOnce("no controller");
        return -1;
    }
    int i = built_->FindParameter(name);
    if (i < 0) {
        ReportOnce("parameter " + std::string(name) + " does not exist");
        return -1;
    }
    if (built_->parameters[i].type != type) {
        ReportOnce("parameter " + std::string(name) + " is of another type");
        return -1;
    }
    return i;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, AnimatorParameterType::Float); i >= 0) params_[i].f = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, AnimatorParameterType::Bool); i >= 0) params_[i].b = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, AnimatorParameterType::Int); i >= 0) params_[i].i = value;
}
void Animator::SetTrigger(std::string_view name) {
    // Triggers share the b slot with Bool parameters; setting one twice before it is consumed
    // still counts as one.
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) params_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) params_[i].b = false;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Float);
    return i >= 0 ? params_[i].f : 0.f;
}
bool Animator::GetBool(std::string_view name) const {
    Sync();
    // Triggers read as flags too: set and not yet consumed.
    int i = built_ ? built_->FindParameter(name) : -1;
    // Handled before Param, which would report a trigger as being of another type. Unknown names
    // fall through to Param so that they are still logged.
    if (i >= 0 && built_->parameters[i].type == AnimatorParameterType::Trigger) return params_[i].b;
    i = Param(name, AnimatorParameterType::Bool);
    return i >= 0 && params_[i].b;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Int);
    return i >= 0 ? params_[i].i : 0;
}
bool Animator::HasParameter(std::string_view name) const {
    Sync();
    return built_ && built_->FindParameter(name) >= 0;
}

// A negative layer searches in order; an explicit one never falls back to another layer. With
// "Idle" in both of two layers, -1 gives 0, 1 gives 1 and 2 gives -1.
int Animator::ResolveLayer(std::string_view stateName, int layer) const {
    Sync();
    if (!built_) return -1;
    if (layer < 0) {
        for (std::size_t li = 0; li < built_->layers.size(); ++li)
            if (built_->layers[li].FindState(stateName) >= 0) return static_cast<int>(li);
        return -1;
    }
    if (layer >= layerCount() || built_->layers[layer].FindState(stateName) < 0) return -1;
    return layer;
}

bool Animator::HasState(std::string_view stateName, int layer) const {
    return ResolveLayer(stateName, layer) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int li = ResolveLayer(stateName, layer);
    if (li < 0) {
        ReportOnce("no state " + std::string(stateName) +
                   (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
        return;
    }
    int s = built_->layers[li].FindState(stateName);
    // Only records the request; the state machine acts on it later. The whole struct is replaced,
    // so nothing of an earlier Play or CrossFade on this layer survives.
    layers_[li].request = {RequestKind::Play, s, std::max(0.f, normalizedTime), 0};
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer, float normalizedTimeOffset) {
    int li = ResolveLayer(stateName, layer);
    if (li < 0) {
        ReportOnce("no state " + std::string(stateName) +
                   (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
        return;
    }
    int s = built_->layers[li].FindState(stateName);
    // Negative offsets and durations become 0: a duration of -0.2 is stored as a CrossFade of 0
    // seconds.
    layers_[li].request = {RequestKind::CrossFade, s, std::max(0.f, normalizedTimeOffset),
                           std::max(0.f, duration)};
}

// Syncs before counting and gives 0 without a controller. The range checks in the methods below
// rely on both: a layer that passes proves built_ is set and layers_ is current.
int Animator::layerCount() const {
    Sync();
    return static_cast<int>(layers_.size());
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    Sync();
    return built_ ? built_->FindLayer(layerName) : -1;
}

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return built_->layers[layer].name;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        ReportOnce("no layer " + std::to_string(layer));
        return;
    }
    // Lasts until the next Build, which puts back the authored weight.
    layers_[layer].weight = std::clamp(weight, 0.f, 1.f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return layers_[layer].weight;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRun& L = layers_[layer];
    // Before its first evaluation an animator stands at the start of its default state.
    if (L.current < 0) return Info(layer, built_->layers[layer].defaultState, 0);
    return Info(layer, L.current, L.currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    // The order matters: layerCount() may rebuild layers_, so it has to run before layers_ is
    // indexed.
    if (layer < 0 || layer >= layerCount() || layers_[layer].next < 0) return {};
    return Info(layer, layers_[layer].next, layers_[layer].nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

// A negative value cast to the enum turns into a huge size_t, so the one comparison rejects both
// ends. The setters then ignore the call.
Animator::IKGoalState* Animator::GoalFor(AvatarIKGoal g) {
    auto i = static_cast<std::size_t>(g);
    return i < ik_.size() ? &ik_[i] : nullptr;
}
void Animator::SetIKPosition(AvatarIKGoal goal, const glm::vec3& p) {
    if (auto* g = GoalFor(goal)) g->position = p;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const glm::quat& q) {
    if (auto* g = GoalFor(goal)) g->rotation = q;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float w) {
    if (auto* g = GoalFor(goal)) g->positionWeight = std::clamp(w, 0.f, 1.f);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float w) {
    if (auto* g = GoalFor(goal)) g->rotationWeight = std::clamp(w, 0.f, 1.f);
}
void Animator::SetLookAtWeight(float w) {
    lookAtWeight_ = std::clamp(w, 0.f, 1.f);
}

// The map keeps the rotation for GetBoneLocalRotation even after it was applied, while
// pendingBones_ lists the bones set since the last pass. Each name is queued once, so of two calls
// before a pass only the later rotation is applied.
void Animator::SetBoneLocalRotation(const std::string& bone, const glm::quat& q) {
    boneRotations_[bone] = q;
    if (std::find(pendingBones_.begin(), pendingBones_.end(), bone) == pendingBones_.end())
        pendingBones_.push_back(bone);
}

std::optional<glm::quat> Animator::GetBoneLocalRotation(const std::string& bone) const {
    auto it = boneRotations_.find(bone);
    if (it == boneRotations_.end()) return std::nullopt;
    return it->second;
}

namespace {
// Tests the transform itself before its children, so the animator's own object can match, and with
// duplicate names the first in depth-first order wins.
Transform* FindNamed(Transform& t, std::string_view name) {
    if (t.gameObject().name == name) return &t;
    for (Transform* child : t.children())
        if (Transform* hit = FindNamed(*child, name)) return hit;
    return nullptr;
}
}  // namespace

Transform* Animator::GetBoneTransform(std::string_view bone) const {
    return FindNamed(transform(), bone);
}

// Calls the IK receivers layer by layer, then applies the queued bone rotations, so a rotation set
// inside OnAnimatorIK takes effect in the same pass. The rotations are applied even when no layer
// has ikPass.
void Animator::RunIKPass() {
    bool anyPass =
        std::any_of(built_->layers.begin(), built_->layers.end(), [](auto& l) { return l.ikPass; });
    // Collected once for the whole pass, as Refs, because a callback may destroy a component that
    // is still due for a later layer.
    std::vector<Ref<Component>> receivers;
    if (anyPass)
        for (Component* c : gameObject().GetComponents<Component>())
            if (dynamic_cast<IAnimatorIK*>(c)) receivers.push_back(c);
    for (std::size_t li = 0; li < layers_.size() && !receivers.empty(); ++li) {
        if (!built_->layers[li].ikPass) continue;
        for (auto& r : receivers) {
            Component* c = r.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            try {
                dynamic_cast<IAnimatorIK*>(c)->OnAnimatorIK(static_cast<int>(li));
            } catch (const std::exception& e) {
                // One receiver's exception is logged and the others still get their call.
                Log::Error("OnAnimatorIK of " + c->typeName() + " failed: " + e.what());
            }
        }
    }
    auto bones = std::move(pendingBones_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pendingBones_.clear();
    // Each queued rotation is applied once; to hold a bone against motion tracks it has to be set
    // again every frame. A name without a transform is dropped from the queue, not retried.
    for (auto& name : bones)
        if (Transform* t = GetBoneTransform(name)) t->SetLocalRotation(boneRotations_[name]);
}
