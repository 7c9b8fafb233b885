#pragma once
// An invisible trigger box where a character can take shelter. Its tag carries its state: "Cover"
// while free, "Untagged" while taken, so that two characters never pick the same one. The first
// character (anything with IStateChange) to enter takes it and the box grows, so that small moves
// inside it do not count as leaving; any such character leaving frees it.
#include <string>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class BoxCollider;
class Collider;

class Cover : public Component {
public:
    static constexpr const char* kFreeTag = "Cover";
    static constexpr const char* kTakenTag = "Untagged";

    bool rightCover = true;
    bool parent = false;
    float angle = 60;
    float aimAngle = 60;
    std::string animationName;
    bool coverInUse = false;
    Ref<BoxCollider> coverCollider;
    // The character that took the cover; null while free. A character that holds a cover asks it.
    Ref<SceneObject> user;

    void Release();
    bool IsFree() const { return gameObject().CompareTag(kFreeTag); }
    bool HeldBy(const SceneObject& character) const { return !IsFree() && user.get() == &character; }

    static void Describe(TypeBuilder<Cover>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void SetBoxSize(float edge);
};
