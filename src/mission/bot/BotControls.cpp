#include "mission/bot/BotControls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneManager.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Ui.h"

namespace {
// Where a finger rests on the look pad: the right half, clear of every button.
constexpr float kLookX = 0.6f, kLookY = 0.3f;
}  // namespace

namespace BotAngles {
float Degrees(float radians) { return radians * 57.29578f; }

// The flat cross and dot products go into atan2, so lengths do not matter: from (0,0,1) to (1,0,0)
// gives +90, a turn to the right.
float YawBetween(glm::vec3 from, glm::vec3 to) {
    return Degrees(std::atan2(from.z * to.x - from.x * to.z, from.x * to.x + from.z * to.z));
}

float Elevation(const glm::vec3& d) { return Degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z))); }
}  // namespace BotAngles

void BotControls::BeginFrame(int frame) {
    frame_ = frame;
    // The strict comparison keeps a press alive for the whole frame it was made in.
    if (!pressed_.empty() && frame_ > pressedFrame_) {
        Button(pressed_.c_str(), false);
        pressed_.clear();
    }
}

void BotControls::Axis(const char* name, float value) {
    InputScriptEvent e;
    e.kind = InputScriptEvent::Kind::Axis;
    e.name = name;
    e.value = value;
    Input::ApplyScripted(e);
}

void BotControls::Button(const char* name, bool down) {
    InputScriptEvent e;
    e.kind = InputScriptEvent::Kind::Button;
    e.name = name;
    e.down = down;
    Input::ApplyScripted(e);
}

void BotControls::Hold(const char* name, bool down) {
    if (Held(name) == down) return;
    if (down)
        held_.insert(name);
    else
        held_.erase(name);
    Button(name, down);
}

// One press a frame: a second in the same frame waits for the next.
bool BotControls::Press(const char* name) {
    if (!pressed_.empty()) return false;
    Button(name, true);
    pressed_ = name;
    pressedFrame_ = frame_;
    lastPress_[name] = frame_;
    return true;
}

int BotControls::LastPressed(const std::string& name) const {
    const auto it = lastPress_.find(name);
    return it == lastPress_.end() ? -1000000 : it->second;
}

void BotControls::Finger(bool down) {
    if (down == fingerDown_) return;
    fingerDown_ = down;
    InputScriptEvent e;
    e.kind = InputScriptEvent::Kind::Pointer;
    e.pointer = down ? PointerKind::Down : PointerKind::Up;
    const glm::vec2 screen = Ui::screenSize();
    e.x = screen.x * kLookX;
    e.y = screen.y * kLookY;
    e.hasPosition = true;
    Input::ApplyScripted(e);
}

// Only what a person can see to press: a button under another panel (an advert) waits for it to go.
bool BotControls::Click(const char* path) {
    SceneObject* o = SceneManager::FindPath(path);
    if (!o || !o->activeInHierarchy()) return false;
    const glm::vec2 c = Ui::RectOf(*o).center();
    const auto hits = Ui::Raycast(c.x, c.y);
    if (hits.empty() || (hits.front() != o && !hits.front()->transform().IsChildOf(&o->transform()))) return false;
    return Ui::Click(path);
}

void BotControls::LetGo() {
    Axis("Vertical", 0);
    Axis("Horizontal", 0);
    Axis("Mouse X", 0);
    Axis("Mouse Y", 0);
    // A copy: letting go erases the name the set held.
    while (!held_.empty()) {
        const std::string name = *held_.begin();
        Hold(name.c_str(), false);
    }
    Finger(false);
}

void BotControls::Steer(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& at, float& yawError,
                        float& pitchError) {
    const glm::vec3 d = at - eye;
    yawError = BotAngles::YawBetween(forward, d);
    pitchError = BotAngles::Elevation(d) - BotAngles::Elevation(forward);
    Look(0.5f * yawError, 0.5f * pitchError);
}

void BotControls::Look(float yawDegrees, float pitchDegrees) {
    // The whole swing is held to the limit, so a diagonal turns no faster than a straight one.
    const float swing = std::sqrt(yawDegrees * yawDegrees + pitchDegrees * pitchDegrees);
    const float limit = std::max(maxTurn, 0.f);
    if (swing > limit) {
        const float k = swing > 0 ? limit / swing : 0;
        yawDegrees *= k;
        pitchDegrees *= k;
    }
    const float rate = std::max(lookRate, 0.01f);
    Axis("Mouse X", std::clamp(yawDegrees / rate, -1.f, 1.f));
    Axis("Mouse Y", std::clamp(pitchDegrees / rate, -1.f, 1.f));
}

void BotControls::Move(const glm::vec3& forward, const glm::vec3& towards) {
    glm::vec3 f(forward.x, 0, forward.z), t(towards.x, 0, towards.z);
    // A view straight up or down, or a zero direction, has no flat heading and cannot be
    // normalised, so the sticks are centred.
    if (glm::length(f) < 1e-4f || glm::length(t) < 1e-4f) {
        Axis("Vertical", 0);
        Axis("Horizontal", 0);
        return;
    }
    f = glm::normalize(f);
    t = glm::normalize(t);
    // Right of the view is forward turned a quarter clockwise seen from above.
    const glm::vec3 right(f.z, 0, -f.x);
    // A goal straight to the right gives 0 here and 1 on Horizontal; one halfway between ahead and
    // right gives about 0.71 on both.
    Axis("Vertical", glm::dot(t, f));
    Axis("Horizontal", glm::dot(t, right));
}
