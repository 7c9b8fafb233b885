#pragma once
// The trajectory preview shown while a throw is held: the flight of a throw from the cannon's shot
// point, drawn on the line renderer of this object up to the first obstacle.
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

class CannonController;
class LineRenderer;

class DrawProjection : public Component {
public:
    int numPoints = 50;
    float timeBetweenPoints = 0.1f;
    std::vector<std::string> CollidableLayers;  // layer names

    float GetThrowPower();
    Transform* GetProjectionPoint();
    // Fills the line with this frame's trajectory.
    void DrawLine();

    static void Describe(TypeBuilder<DrawProjection>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    CannonController* Cannon();
    Ref<CannonController> cannon_;
    Ref<LineRenderer> line_;
};
