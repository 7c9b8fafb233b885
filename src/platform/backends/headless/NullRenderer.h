#pragma once
// Headless rendering: builds every frame exactly as the GL renderer would (culling, groups, batches,
// statistics) and draws nothing. There is no picture, so screenshots fail.
#include "platform/render/Render.h"

class NullRenderer final : public Renderer {
public:
    const char* name() const override { return "null"; }
    void RenderFrame() override { BuildFrame(); }
    bool Screenshot(const std::string& path, std::string& error) override;
};
