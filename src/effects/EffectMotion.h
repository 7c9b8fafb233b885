#pragma once
// What the timed effects move and fade. A UI object's place is its anchored position (the layout
// writes its transform afresh each frame, and before the first layout the transform says nothing);
// anything else's is its local position. Tweens take the object's transform as their target.
#include <glm/glm.hpp>

#include "platform/anim/Tween.h"

class Component;
class Image;

// Fades an image's alpha from where it is to `alpha` over `seconds` (a tween that dies with the image).
void FadeImage(Image& image, float alpha, float seconds);
glm::vec3 PlaceOf(const Component& c);
void SetPlace(Component& c, const glm::vec3& p);
// Moves evenly from where it is to `p` over `seconds`.
TweenHandle Glide(Component& c, const glm::vec3& p, float seconds);
