#pragma once
// What the UI hands the renderer each frame: screen-space triangles in draw order, pixels from the
// top-left, with the texture they sample. Textures are CPU pixel buffers identified by id; a renderer
// uploads one again whenever its version changes. Texture id 0 means "plain colour" (white texel).
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

struct Texture2D {
    int width = 0;
    int height = 0;
    int channels = 4;  // 1 (alpha only, e.g. a font atlas) or 4 (RGBA)
    std::vector<std::uint8_t> pixels;
    std::uint32_t id = 0;       // unique per texture, never 0
    std::uint32_t version = 1;  // bump after changing pixels
    // Pixels that are costly to make and may never be drawn (the headless game draws nothing) are
    // painted on first use: a reader of `pixels` calls Ready() first, which runs and drops `paint`.
    mutable std::function<void(Texture2D&)> paint;
    void Ready() const {
        if (!paint) return;
        auto f = std::move(paint);
        paint = nullptr;
        f(const_cast<Texture2D&>(*this));  // textures are made mutable; readers only hold them const
    }
    static std::uint32_t NextId() {
        static std::uint32_t next = 1;
        return next++;
    }
};

struct Vertex2D {
    glm::vec2 position;  // pixels, origin top-left
    glm::vec2 uv;
    glm::vec4 color;     // multiplied with the texel (alpha-only textures multiply alpha)
};

struct DrawBatch2D {
    std::shared_ptr<const Texture2D> texture;  // null: plain colour
    glm::vec4 clip{0, 0, 1e9f, 1e9f};          // x, y, width, height in pixels (scroll views clip)
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawBatch2D> batches;
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};
