#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "scenekit/render/blend.h"
#include "scenekit/render/render_stats.h"
#include "scenekit/render/shader_program.h"

namespace scenekit {

// A vertex in clip space (w carries the perspective of grid effects), its texture coordinate and
// its colour.
struct BatchVertex {
    float x = 0, y = 0, z = 0, w = 1;
    float u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Collects triangles that share a texture and a blend state and draws them in one call: the
// batch is drawn only when the state changes, when it is full, or when asked.
class QuadBatch {
public:
    static constexpr std::size_t kMaxVertices = 65532;  // 16-bit indices

    explicit QuadBatch(RenderStats& stats) : stats_(stats) {}
    ~QuadBatch() { release(); }
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Shaders and buffers in the current context; false with the reason in `error`.
    bool create(std::string& error);
    bool isReady() const { return program_.id() != 0; }

    // Triangles with `texture` and `blend`; indices count from the first of `vertices`.
    void add(unsigned texture, Blend blend, std::span<const BatchVertex> vertices,
             std::span<const std::uint16_t> indices);
    void flush();
    // GL state may have been changed behind our back (a new target, another user of the context).
    void forgetBoundState() { stateKnown_ = false; }

    void forget();   // the context is gone
    void release();  // deletes the GL objects (the context must be current)

private:
    void applyState();

    RenderStats& stats_;
    ShaderProgram program_;
    unsigned vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<BatchVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    unsigned texture_ = 0;
    Blend blend_;
    bool stateKnown_ = false;
    Blend boundBlend_;
};

}  // namespace scenekit
