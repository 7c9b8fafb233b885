#pragma once
// Finds the way to a point over the level's navigation mesh and walks it corner by corner. The path is
// worked out again only when the goal moves or now and then, not every frame.
#include <glm/glm.hpp>
#include <vector>

class BotControls;

class BotNavigator {
public:
    float reach = 0.6f;       // metres from a corner that count as there
    int repathFrames = 90;    // a path is trusted this long

    // Sets where to go. Gives back false when the goal is already within `arrive` metres.
    bool GoTo(const glm::vec3& goal, const glm::vec3& feet, int frame, float arrive);
    // The point to head for now; the goal itself when the mesh has no path.
    glm::vec3 NextCorner(const glm::vec3& feet);
    void Forget();

private:
    glm::vec3 goal_{1e9f};
    std::vector<glm::vec3> corners_;
    std::size_t next_ = 0;
    int pathFrame_ = -1000000;
};
