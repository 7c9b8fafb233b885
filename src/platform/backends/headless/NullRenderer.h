#pragma once
// Headless rendering: draws nothing, and there is no picture, so screenshots fail. Made to build draw
// lists, it builds every frame exactly as the GL renderer would (culling, groups, batches, statistics),
// for tests and benchmarks of that work. The headless game's renderer builds only what the simulation
// reads (visibility, the UI's world camera): nobody sees the rest.
#include "platform/render/Render.h"

class NullRenderer final : public Renderer {
public:
    enum class Builds { DrawLists, SimulationOnly };
    explicit NullRenderer(Builds builds = Builds::DrawLists) : builds_(builds) {}
    const char* name() const override { return "null"; }
    void RenderFrame() override {
        if (builds_ == Builds::DrawLists)
            BuildFrame();
        else
            BuildSimulationFrame();
    }
    bool Screenshot(const std::string& path, std::string& error) override;

private:
    Builds builds_;
};
