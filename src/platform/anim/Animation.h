#pragma once
// Animator controllers and the Animator component. There are no skinned meshes here: what game logic
// relies on is the state machine and its timing, its hooks and its animation events.
//
// A controller is a JSON asset ("animators/Soldier" -> assets/animators/Soldier.json):
//   { "parameters": [ { "name": "state", "type": "Float", "default": 0 },        // Float Int Bool Trigger
//                     { "name": "fire", "type": "Trigger" } ],
//     "layers": [ { "name": "Base", "weight": 1, "ikPass": false, "defaultState": "Idle",
//       "states": [ { "name": "Idle", "length": 1, "speed": 1, "loop": true, "speedParameter": "mult",
//                     "behaviours": [ { "type": "TrainStopStateMachine", "fields": { "stopNum": 2 } } ],
//                     "events": [ { "time": 0.5, "op": "Footstep", "args": [1] } ] } ],
//       "transitions": [ { "from": "Idle", "to": "Run",                            // "from": "Any" too
//                          "conditions": [ { "parameter": "state", "mode": "Greater", "threshold": 0.5 } ],
//                          "hasExitTime": false, "exitTime": 0.9, "duration": 0.25, "offset": 0,
//                          "canTransitionToSelf": false } ] } ] }
// Left out: length 1, speed 1, loop false, defaultState the first state, duration 0, exitTime 1.
// Units: state lengths, transition durations and CrossFade durations are seconds; exit times, offsets,
// event times and normalizedTime are normalized (1 = one play of the state). Condition modes: Greater,
// Less (Float, Int), Equals, NotEqual (Int, Float), If, IfNot (Bool; If also Trigger). Layer weight
// defaults to 1 on the first layer and 0 on the others. "Any" transitions are tried first, then the
// current state's, in file order; an "Any" transition never restarts the state it leads to unless
// "canTransitionToSelf" says so. Exit time: on a looping state below 1 it is met on each cycle's
// crossing; otherwise once normalizedTime reaches it. No transition starts while another one runs.
// Events: "op" is "Operation" (every enabled component of the animator's object that registers an
// operation of that name; args checked against each receiver on its first call, a misfit is logged
// once and skipped) or "Type.Operation" (only components of that type; checked and its args parsed
// against the operation at load). Looping states fire their events on every cycle.
// Hooks: a timed transition enters its destination when it starts and exits its source when it ends;
// an instant change exits, then enters. OnStateUpdate runs on every later evaluation while active.
// Every load error names the file and the field ("file: layers[0].states[1].length: ...").
// A disabled animator (or one on an inactive object) is not evaluated and resumes where it stopped.
// Motion: a state may carry "motion" transform tracks (see AnimationClip.h). Each evaluation sets the
// local pose of every target its layer's current state (and, during a transition, next state) drives,
// blended by the transition's progress; a target one side lacks blends toward its rest pose, and goes
// back to rest once a state that lacks it is fully current. Layers apply in order, each weighted by
// its layer weight over what earlier layers (or the rest pose) gave. Replacing the controller puts
// moved targets back to rest.
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class Animator;
struct AnimatorStateInfo;

// ---- state hooks ------------------------------------------------------------------------------------
// A described class named on a state; each Animator gets its own instance per state. Register with
// NF_REGISTER_BEHAVIOUR(T) (which also registers T's description, so its authored fields are read).
class StateMachineBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}

    struct Kind {
        std::string name;
        const TypeInfo* info = nullptr;
        std::unique_ptr<StateMachineBehaviour> (*create)() = nullptr;
        void* (*self)(StateMachineBehaviour*) = nullptr;  // the object as the described type
    };
    static const Kind* FindKind(std::string_view name);
    template <class T>
    static bool AddKind(const char* name) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
        AddKindImpl({name, &Registry::Of<T>(), [] { return std::unique_ptr<StateMachineBehaviour>(new T()); },
                     [](StateMachineBehaviour* b) -> void* { return static_cast<T*>(b); }});
        return true;
    }

private:
    static void AddKindImpl(Kind k);
};

#define NF_REGISTER_BEHAVIOUR(T)                                         \
    NF_REGISTER(T)                                                       \
    namespace {                                                          \
    const bool nf_behaviour_##T = StateMachineBehaviour::AddKind<T>(#T); \
    }

// ---- the controller asset ---------------------------------------------------------------------------
enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    float offset = 0;
    bool canTransitionToSelf = false;
};

struct AnimationEventSpec {
    float time = 0;                  // normalized
    std::string op;                  // operation name without type
    const TypeInfo* type = nullptr;  // set for "Type.Operation"
    std::vector<Arg> args;
};

struct AnimatorBehaviourSpec {
    const StateMachineBehaviour::Kind* kind = nullptr;
    JsonValue fields = JsonValue::object();
};

struct AnimatorStateSpec {
    std::string name;
    float length = 1;
    float speed = 1;
    bool loop = false;
    int speedParameter = -1;
    std::vector<AnimatorBehaviourSpec> behaviours;
    std::vector<AnimationEventSpec> events;  // by time
    AnimationClip motion;
    int shortNameHash = 0;
    int fullPathHash = 0;
};

struct AnimatorLayerSpec {
    std::string name;
    float defaultWeight = 0;
    bool ikPass = false;
    int defaultState = 0;
    std::vector<AnimatorStateSpec> states;
    std::vector<AnimatorTransition> transitions;
    int FindState(std::string_view name) const;
};

class AnimatorController {
public:
    std::string path;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerSpec> layers;

    int FindParameter(std::string_view name) const;
    int FindLayer(std::string_view name) const;

    // Through Assets::Load<AnimatorController> / AssetRef<AnimatorController>.
    static std::shared_ptr<AnimatorController> LoadAsset(const std::string& path, std::string& error);
    // From JSON already in hand; `file` names it in errors. Null with `error` set on failure.
    static std::shared_ptr<AnimatorController> FromJson(const JsonValue& j, const std::string& file,
                                                        std::string& error);
};

// ---- the component ----------------------------------------------------------------------------------
struct AnimatorStateInfo {
    std::string name;  // state name
    std::string layerName;
    int shortNameHash = 0;     // Animator::StringToHash(name)
    int fullPathHash = 0;      // Animator::StringToHash(layerName + "." + name)
    float normalizedTime = 0;  // grows past 1: the whole part counts finished plays
    float length = 0;          // seconds
    float speed = 1;           // the state's own speed
    float speedMultiplier = 1;
    bool loop = false;
    // "Idle" or "Base.Idle".
    bool IsName(std::string_view n) const;
    explicit operator bool() const { return !name.empty(); }
};

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

// Components of the animator's object that implement this get the IK pass of each layer authored with
// "ikPass": true, every frame after the state machines ran; that is where IK goals are set.
class IAnimatorIK {
public:
    virtual ~IAnimatorIK() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

class Animator : public Component {
public:
    AssetRef<AnimatorController> controller;
    float speed = 1;
    bool applyRootMotion = false;  // kept for the movement code; no root motion is produced here
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    Animator();
    ~Animator() override;

    // Replaces the controller; parameters and states start over from the controller's defaults.
    void SetController(std::shared_ptr<AnimatorController> c);
    const AnimatorController* runtimeController() const;

    // Parameters change at once. Unknown names or wrong kinds log an error (once per name) and do nothing.
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // State changes take effect at the animator's next evaluation (this frame's, when called from
    // Update): the state is entered, then advanced by that frame's time. The last request per layer
    // wins. layer -1: the first layer that has the state. CrossFade durations are seconds; a CrossFade
    // to the state a running transition already heads for is ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    void CrossFade(std::string_view stateName, float duration, int layer = -1,
                   float normalizedTimeOffset = 0);
    bool HasState(std::string_view stateName, int layer = -1) const;

    int layerCount() const;
    int GetLayerIndex(std::string_view layerName) const;  // -1 when there is none
    std::string GetLayerName(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to 0..1
    float GetLayerWeight(int layer) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // empty when not in a transition
    bool IsInTransition(int layer) const;

    // IK goals, stored for IK code; weights clamp to 0..1.
    void SetIKPosition(AvatarIKGoal goal, const glm::vec3& p);
    void SetIKRotation(AvatarIKGoal goal, const glm::quat& q);
    void SetIKPositionWeight(AvatarIKGoal goal, float w);
    void SetIKRotationWeight(AvatarIKGoal goal, float w);
    glm::vec3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    glm::quat GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    void SetLookAtPosition(const glm::vec3& p) { lookAtPosition_ = p; }
    void SetLookAtWeight(float w);
    glm::vec3 GetLookAtPosition() const { return lookAtPosition_; }
    float GetLookAtWeight() const { return lookAtWeight_; }
    // Stored, and applied to the descendant transform of that name at the end of the IK pass.
    void SetBoneLocalRotation(const std::string& bone, const glm::quat& q);
    std::optional<glm::quat> GetBoneLocalRotation(const std::string& bone) const;
    // The transform named `bone` in this object's tree (depth first), null when there is none.
    Transform* GetBoneTransform(std::string_view bone) const;

    // Runs the state machines for `deltaTime` seconds now; the frame loop calls it once per frame.
    void Evaluate(float deltaTime);

    static int StringToHash(std::string_view s);
    static void Describe(TypeBuilder<Animator>& t);

protected:
    void Awake() override;

private:
    struct IKGoalState {
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        float positionWeight = 0;
        float rotationWeight = 0;
    };
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    enum class RequestKind { None, Play, CrossFade };
    struct Request {
        RequestKind kind = RequestKind::None;
        int state = -1;
        float time = 0;
        float duration = 0;
    };
    struct LayerRun {
        float weight = 0;
        int current = -1;
        double currentTime = 0;     // normalized
        bool currentFresh = false;  // entered and not yet advanced: events at its start time still fire
        int next = -1;
        double nextTime = 0;
        bool nextFresh = false;
        double transitionElapsed = 0;
        double transitionDuration = 0;
        std::uint64_t currentSince = 0;  // evaluation step that entered it (no update hook that step)
        std::uint64_t nextSince = 0;
        Request request;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
        std::vector<std::vector<int>> trackTargets;  // per state, per track: index into motion_
        std::vector<char> moved;                     // per motion target: this layer displaced it
    };
    // A transform some state's track drives, resolved on first use. Poses are scratch for one layer.
    struct MotionTarget {
        std::string path;
        Ref<Transform> transform;
        bool resolved = false;
        glm::vec3 restPosition{0};
        glm::quat restRotation{1, 0, 0, 0};
        glm::vec3 position[2]{};
        glm::quat rotation[2]{};
        std::uint64_t sampledAt[2] = {0, 0};  // evaluation step each side was sampled in
        std::uint64_t writtenAt = 0;
    };

    const IKGoalState& Goal(AvatarIKGoal g) const { return ik_[static_cast<std::size_t>(g)]; }
    IKGoalState* GoalFor(AvatarIKGoal g);
    void Sync() const;
    void Build();
    int Param(std::string_view name, AnimatorParameterType type) const;
    void ReportOnce(const std::string& message) const;
    int ResolveLayer(std::string_view stateName, int layer) const;

    // AnimationRun.cpp
    void StepLayer(int li, double dt);
    void ApplyRequest(int li);
    void Enter(int li, int state, double time, bool asNext);
    void Exit(int li, int state, double time);
    void StartTransition(int li, int to, double duration, double offset);
    void FinishTransition(int li);
    const AnimatorTransition* FindTransition(int li, double prev, double cur, bool fresh) const;
    bool ConditionHolds(const AnimatorCondition& c) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    double Advance(int li, int state, double time, double dt) const;
    void FireEvents(int li, int state, double prev, double cur, bool fresh);
    void Dispatch(const AnimationEventSpec& e);
    bool ArgsFit(const OpInfo& op, const AnimationEventSpec& e);
    AnimatorStateInfo Info(int li, int state, double time) const;
    enum class Hook { Enter, Update, Exit };
    void CallHooks(int li, int state, double time, Hook hook);
    void RunIKPass();
    // AnimationMotion.cpp
    void BuildMotion();
    void RestoreMotion();
    Transform* MotionTransform(MotionTarget& m);
    void SampleState(int li, int state, double time, int side);
    void ApplyMotion(int li);

    // Plain wrappers for data bindings (buttons, signals) that cannot pass defaults.
    void PlayState(const std::string& s) { Play(s); }
    void SetTriggerOp(const std::string& s) { SetTrigger(s); }
    void SetBoolOp(const std::string& s, bool v) { SetBool(s, v); }
    void SetFloatOp(const std::string& s, float v) { SetFloat(s, v); }
    void SetIntegerOp(const std::string& s, int v) { SetInteger(s, v); }

    mutable std::shared_ptr<AnimatorController> built_;
    mutable std::vector<ParamValue> params_;
    mutable std::vector<LayerRun> layers_;
    mutable std::set<std::string> reported_;
    std::array<IKGoalState, 4> ik_{};
    glm::vec3 lookAtPosition_{0};
    float lookAtWeight_ = 0;
    std::map<std::string, glm::quat, std::less<>> boneRotations_;
    std::vector<std::string> pendingBones_;
    std::map<std::pair<const OpInfo*, const AnimationEventSpec*>, bool>
        argsFit_;  // receivers already checked
    std::vector<MotionTarget> motion_;
    std::uint64_t motionPass_ = 0;  // one per layer per evaluation: marks which targets were sampled
    std::uint64_t step_ = 0;
    bool evaluating_ = false;
};
