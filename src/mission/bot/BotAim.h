#pragma once
// Where a person's aim really goes: the mark moved off by an error drawn after every shot, whose spread
// grows with the distance and with the bot's own speed (BotProfile). The draws come from one seeded
// stream, so a headless run repeats exactly.
#include <glm/glm.hpp>

struct BotContext;

class BotAim {
public:
    // The point to aim at for `mark`, seen at `distance` metres through a view magnified `magnification`
    // times: the error is the hand's on the screen, so a magnified picture shrinks it in the world.
    glm::vec3 Point(const BotContext& bot, const glm::vec3& mark, float distance, float magnification = 1);
    // Spread of the aim in degrees (one standard deviation) at this distance and speed.
    static float Spread(const BotContext& bot, float distance);
    // After a shot (or a new mark) the next aim is drawn afresh.
    void Redraw() { drawn_ = false; }

private:
    glm::vec2 error_{0};  // in standard deviations, right and up
    bool drawn_ = false;
};
