// Animator controllers: the input is loaded as a controller and, when it loads, played for a second on
// an object with every parameter changing each frame, so that transitions fire.
#include "FuzzScratch.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/SceneManager.h"

namespace {
// Over the 60 frames a float climbs from 0 to 5.9 in tenths, an integer from 0 to 59, a bool
// alternates starting with true, and a trigger is set again each frame. Conditions on either side
// of a threshold in those ranges can therefore be met.
void SetEveryParameter(Animator& animator, const AnimatorController& controller, int frame) {
    for (auto& p : controller.parameters) {
        switch (p.type) {
            case AnimatorParameterType::Float:
                animator.SetFloat(p.name, static_cast<float>(frame) / 10);
                break;
            case AnimatorParameterType::Int:
                animator.SetInteger(p.name, frame);
                break;
            case AnimatorParameterType::Bool:
                animator.SetBool(p.name, frame % 2 == 0);
                break;
            case AnimatorParameterType::Trigger:
                animator.SetTrigger(p.name);
                break;
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzScratch::Get();
    const char* file = "animators/Fuzz.json";
    std::string error;
    auto j = Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size), file, error);
    // A parse failure skips the controller step, so both kinds of bad input end at the same early
    // return, before any scene exists.
    auto controller = j ? AnimatorController::FromJson(*j, file, error) : nullptr;
    if (!controller) return 0;
    Scene& scene = SceneManager::CreateScene("Fuzz");
    SceneObject* o = scene.CreateObject("Animated");
    auto* animator = o->AddComponent<Animator>();
    animator->SetController(controller);
    for (int frame = 0; frame < 60; ++frame) {
        SetEveryParameter(*animator, *controller, frame);
        Engine::Step(Engine::kHeadlessFrame);
    }
    // The fuzzer runs many inputs in one process, so the scene must not remain for the next one.
    Engine::Reset();
    return 0;
}
