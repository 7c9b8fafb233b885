#pragma once
// The controls a person uses, as the bot works them: the named axes and buttons, one finger resting
// on the look pad, and clicks on the HUD's own buttons. A press lasts one frame; a hold lasts until
// released.
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>

class BotControls {
public:
    // Degrees the view turns in a frame at full deflection of a look axis.
    float lookRate = 5;
    // The most the view may turn in this frame, in degrees (the profile's turn rate times the frame).
    float maxTurn = 1e9f;

    // Called first in each of the bot's frames: ends the presses of the frame before.
    void BeginFrame(int frame);
    void Axis(const char* name, float value);
    void Hold(const char* name, bool down);
    bool Held(const std::string& name) const { return held_.count(name) > 0; }
    // False when another press already has this frame.
    bool Press(const char* name);
    // The frame of the last press of this button, far in the past when never.
    int LastPressed(const std::string& name) const;
    void Finger(bool down);
    bool Click(const char* path);
    // Sticks centred, every button and the finger up: what a person does with the phone put down.
    void LetGo();
    // Turns the view from `eye` looking along `forward` towards `at`, by half the error each frame so it
    // never overshoots. Gives back the errors left, in degrees.
    void Steer(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& at, float& yawError,
               float& pitchError);
    // Turns the view by these degrees this frame (right and up are positive), held to maxTurn.
    void Look(float yawDegrees, float pitchDegrees);
    // Walks towards the flat direction `towards` whatever way the view faces (sticks are view-relative).
    void Move(const glm::vec3& forward, const glm::vec3& towards);

private:
    void Button(const char* name, bool down);
    std::set<std::string> held_;
    std::string pressed_;
    std::map<std::string, int> lastPress_;
    int pressedFrame_ = -1;
    int frame_ = 0;
    bool fingerDown_ = false;
};

// Angles the bot steers by, in degrees.
namespace BotAngles {
float Degrees(float radians);
// Signed angle about the vertical from `from` to `to`, both flattened.
float YawBetween(glm::vec3 from, glm::vec3 to);
float Elevation(const glm::vec3& d);
}  // namespace BotAngles
