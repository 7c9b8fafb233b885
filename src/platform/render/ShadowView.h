#pragma once
// Where the sun's shadow map lies: an orthographic box `radius` metres each way around `focus`,
// looking along the light's `direction`, deep enough for anything standing in the level. Its centre
// snaps to whole texels of the map, so as the camera moves every shadow edge stays put on the world
// instead of crawling.
#include <glm/glm.hpp>

struct ShadowView {
    glm::mat4 viewProj{1};  // world to the map's clip space
    glm::mat4 lookup{1};    // world to map coordinates 0..1 and depth 0..1
    float texelMetres = 0;

    static constexpr float kDepthMetres = 150;  // in front of and behind the focus, along the light
    static ShadowView Place(const glm::vec3& focus, const glm::vec3& direction, float radius, int texels);
};
