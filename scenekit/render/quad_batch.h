// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenekit/render/blend.h"
#include "scenekit/render/render_stats.h"
#include "scenekit/render/shader_program.h"

namespace scenekit {

// A corner of a quad as the GPU takes it: a point in clip space, its texture coordinate and its
// colour, 20 bytes. The perspective of grid effects (clip w) travels beside it, only in batches
// that need it.
struct BatchVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};
static_assert(sizeof(BatchVertex) == 20);

// Collects quads that share a texture and a blend state and draws them in one call: the batch is
// drawn only when the state changes, when it is full, or when asked. Every quad is four corners
// (bl, br, tl, tr) drawn through one index buffer made once, so nothing but the corners goes to
// the GPU each frame, and adding a quad allocates nothing once the batch has grown.
//
// While recording, batches are kept instead of drawn, so that a frame can be compared with the
// one before before anything reaches the GPU; replay() draws them and goes on drawing as before.
class QuadBatch {
public:
    static constexpr std::size_t kMaxQuads = 16383;  // 16-bit indices

    explicit QuadBatch(RenderStats& stats) : stats_(stats) {}
    ~QuadBatch() { release(); }
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Shaders and buffers in the current context; false with the reason in `error`.
    bool create(std::string& error);
    bool isReady() const { return program_.id() != 0; }

    // Room for one quad's four corners with `texture` and `blend`, for the caller to fill.
    // `depths` (four clip w values, or null for 1) gives the quad perspective.
    BatchVertex* addQuad(unsigned texture, Blend blend, const float* depths = nullptr);
    void flush();

    // Batches from here on are kept, not drawn (quads with perspective must not come while
    // recording: replay first).
    void beginRecording();
    bool isRecording() const { return recording_; }
    // Whether the batches kept since beginRecording are those of the last recorded frame, to
    // the byte; flushes first.
    bool sameAsLastRecording();
    // Draws the kept batches and stops recording; keeps them as the last recording.
    void replay();
    // Stops recording without drawing; keeps them as the last recording.
    void dropRecording();
    void forgetLastRecording() { lastValid_ = false; }
    // GL state may have been changed behind our back (a new target, another user of the context).
    void forgetBoundState() { stateKnown_ = false; }

    void forget();   // the context is gone
    void release();  // deletes the GL objects (the context must be current)

private:
    struct Command {
        unsigned texture = 0;
        Blend blend;
        std::size_t first = 0, count = 0;  // vertices
        bool operator==(const Command&) const = default;
    };
    void applyState();
    void draw(std::size_t first, std::size_t count);
    void keepRecording();

    RenderStats& stats_;
    ShaderProgram program_;
    unsigned vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<BatchVertex> vertices_;  // storage: only grows, `used_` of it in the batch
    std::size_t used_ = 0;
    std::size_t batchStart_ = 0;  // where the open batch starts (recorded ones lie before)
    bool recording_ = false;
    std::vector<Command> commands_;  // recorded this frame
    std::vector<Command> lastCommands_;
    std::vector<BatchVertex> lastVertices_;
    bool lastValid_ = false;
    std::vector<float> depths_;  // one per vertex once a quad with perspective is in the batch
    unsigned texture_ = 0;
    Blend blend_;
    bool stateKnown_ = false;
    bool depthArray_ = false;  // the depth attribute reads from the buffer (else it is 1)
    Blend boundBlend_;
};

}  // namespace scenekit
