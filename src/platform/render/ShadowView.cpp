/*
 * Builds the light's view by turning the world to its direction, snapping the focus to the texel
 * grid in that turned space, and fitting an orthographic box around it.
 */
#include "platform/render/ShadowView.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

ShadowView ShadowView::Place(const glm::vec3& focus, const glm::vec3& direction, float radius, int texels) {
    ShadowView s;
    // A near-zero direction cannot be normalised, so it falls back to straight down.
    glm::vec3 dir = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, -1, 0);
    // lookAt needs an up vector that is not parallel to the view, so a nearly vertical light uses
    // z.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 turn = glm::lookAt(glm::vec3(0), dir, up);
    s.texelMetres = 2 * radius / static_cast<float>(texels > 0 ? texels : 1);
    glm::vec3 c = glm::vec3(turn * glm::vec4(focus, 1));
    // Radius 32 over 1024 texels gives 0.0625 per texel, so a centre at 10.04 snaps to 10.0625.
    c.x = std::round(c.x / s.texelMetres) * s.texelMetres;
    c.y = std::round(c.y / s.texelMetres) * s.texelMetres;
    // The view looks down its -z: a point at view depth z lies -z in front.
    glm::mat4 box = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - kDepthMetres, -c.z + kDepthMetres);
    s.viewProj = box * turn;
    // Maps clip values -1..1 to 0..1 by halving, then adding 0.5.
    glm::mat4 toUnit = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    s.lookup = toUnit * s.viewProj;
    return s;
}
