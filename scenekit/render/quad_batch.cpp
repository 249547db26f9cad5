// SPDX-License-Identifier: MIT
#include "scenekit/render/quad_batch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "scenekit/render/gl.h"

namespace scenekit {
namespace {

// Gathers quads in one growing array of corners and sends them to OpenGL in runs that share a
// texture and blend. addQuad appends corners and calls flush when the open run must end. flush
// then either draws the run and rewinds the array, or, while recording, notes its range as a
// command and leaves the corners in place for replay. Drawing goes through draw, which has
// applyState set up the context and then uploads the corners. create must succeed first: outside a
// recording, flush throws away quads gathered before the program exists.
enum Attribute : unsigned { kPosition = 0, kTexCoord = 1, kColor = 2, kDepth = 3 };

// a_depth becomes clip w, so the GPU divides the position by it: x = 0.5 with w = 2 lands at 0.25.
// With w = 1 the position stays as given.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute float a_depth;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position, 0.0, a_depth);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Atlas pages are 1024 texels wide: texture coordinates need more than mediump.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

const void* offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT: GL takes buffer offsets as pointers
}

}  // namespace

bool QuadBatch::create(std::string& error) {
    if (!program_.build(kVertexShader, kFragmentShader,
                        {{kPosition, "a_position"},
                         {kTexCoord, "a_texCoord"},
                         {kColor, "a_color"},
                         {kDepth, "a_depth"}},
                        error))
        return false;
    // glUniform1i acts on the program in use, so this must come first. Sampler value 0 matches the
    // GL_TEXTURE0 unit that applyState selects.
    glUseProgram(program_.id());
    glUniform1i(program_.uniform("u_texture"), 0);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Every quad's two triangles, bl br tl and br tr tl, for the most quads one call can take.
    std::vector<std::uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    // The last quad, 16382, has base 65528 and highest index 65531, so every index fits in 16
    // bits.
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        const auto base = static_cast<std::uint16_t>(q * 4);
        for (std::uint16_t k : {0, 1, 2, 1, 3, 2})
            indices.push_back(static_cast<std::uint16_t>(base + k));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    if (vertices_.empty()) vertices_.resize(4096);
    stateKnown_ = false;
    return true;
}

// The returned pointer is good only until the next addQuad, which may move the storage as it
// grows. The corners must be filled before the next flush, since that may upload them.
BatchVertex* QuadBatch::addQuad(unsigned texture, Blend blend, const float* depths) {
    if (texture != texture_ || !(blend == blend_) || used_ - batchStart_ + 4 > kMaxQuads * 4)
        flush();
    texture_ = texture;
    blend_ = blend;
    // The quads before the first one with perspective had none: w = 1.
    if (depths && depths_.empty()) depths_.assign(used_, 1.0f);
    // Once one quad has depths, each later quad in the batch needs four too, to keep one per
    // corner. If the third quad is the first with perspective, 8 ones are filled in for the
    // earlier two and its own 4 follow, matching the 12 corners.
    if (!depths_.empty()) {
        if (depths)
            depths_.insert(depths_.end(), depths, depths + 4);
        else
            depths_.insert(depths_.end(), 4, 1.0f);
    }
    // The storage grows in the first frames and is kept: later frames allocate nothing.
    if (used_ + 4 > vertices_.size()) vertices_.resize(std::max(vertices_.size() * 2, used_ + 4));
    used_ += 4;
    return vertices_.data() + used_ - 4;
}

void QuadBatch::applyState() {
    if (!stateKnown_) {
        glUseProgram(program_.id());
        glActiveTexture(GL_TEXTURE0);
        // The vertex buffer must be bound before the glVertexAttribPointer calls, which tie each
        // attribute to the buffer bound at that moment. They stay valid when draw gives the same
        // buffer a new store.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kTexCoord);
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                              offset(offsetof(BatchVertex, x)));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                              offset(offsetof(BatchVertex, u)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                              offset(offsetof(BatchVertex, r)));
        glDisableVertexAttribArray(kDepth);
        // With its array off, the attribute reads this constant for every vertex, so flat batches
        // need no depth data.
        glVertexAttrib1f(kDepth, 1.0f);
        depthArray_ = false;
    }
    // Always bound: uploads between draws bind other textures.
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (!stateKnown_ || !(boundBlend_ == blend_)) {
        if (blend_.blends) {
            glEnable(GL_BLEND);
            // Alpha has its own factors, so the target gathers coverage whatever the colour blend
            // is: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            glBlendFuncSeparate(blend_.source, blend_.destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
    }
    boundBlend_ = blend_;
    stateKnown_ = true;
}

void QuadBatch::flush() {
    if (used_ == batchStart_ || !isReady()) {
        // While recording, used_ must not be rewound: the corners of the batches already kept lie
        // below it.
        if (!recording_) used_ = batchStart_ = 0;
        depths_.clear();
        return;
    }
    // Commands store ranges, not copies. Three quads followed by two of another texture give first
    // 0, count 12 and then first 12, count 8.
    if (recording_) {
        commands_.push_back({texture_, blend_, batchStart_, used_ - batchStart_});
        batchStart_ = used_;
        return;
    }
    draw(0, used_);
    used_ = batchStart_ = 0;
    depths_.clear();
}

// Only the given range is uploaded, so corner `first` becomes vertex 0 in the buffer. That lets
// the one index buffer serve a batch anywhere in the storage, even beyond what 16-bit indices
// could reach.
void QuadBatch::draw(std::size_t first, std::size_t count) {
    applyState();
    const std::size_t cornerBytes = count * sizeof(BatchVertex);
    const std::size_t depthBytes = depths_.size() * sizeof(float);
    // A fresh store each time: the driver need not wait for the last draw to finish with it.
    if (depths_.empty()) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cornerBytes),
                     vertices_.data() + first, GL_STREAM_DRAW);
        if (depthArray_) {
            glDisableVertexAttribArray(kDepth);
            glVertexAttrib1f(kDepth, 1.0f);
            depthArray_ = false;
        }
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cornerBytes + depthBytes), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(cornerBytes),
                        vertices_.data() + first);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(cornerBytes),
                        static_cast<GLsizeiptr>(depthBytes), depths_.data());
        glEnableVertexAttribArray(kDepth);
        // The depths follow the corners in the same buffer, so their offset changes with the batch
        // and is set on each such draw: 12 corners put it at byte 240.
        glVertexAttribPointer(kDepth, 1, GL_FLOAT, GL_FALSE, sizeof(float), offset(cornerBytes));
        depthArray_ = true;
    }
    const auto quads = static_cast<GLsizei>(count / 4);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
}

void QuadBatch::beginRecording() {
    flush();
    recording_ = true;
    commands_.clear();
    used_ = batchStart_ = 0;
}

// The cheap checks on commands and length come first, and the equal length also keeps memcmp
// inside both arrays. Corners are 20 bytes without padding, so no stray bytes can make equal
// frames differ.
bool QuadBatch::sameAsLastRecording() {
    if (!recording_) return false;
    flush();
    if (!lastValid_ || commands_ != lastCommands_ || used_ != lastVertices_.size()) return false;
    return std::memcmp(vertices_.data(), lastVertices_.data(), used_ * sizeof(BatchVertex)) == 0;
}

void QuadBatch::keepRecording() {
    flush();
    lastCommands_.swap(commands_);
    // Copied, not swapped as the commands are, because replay still draws from vertices_ after
    // this.
    lastVertices_.assign(vertices_.begin(), vertices_.begin() + static_cast<std::ptrdiff_t>(used_));
    lastValid_ = true;
    commands_.clear();
    recording_ = false;
}

void QuadBatch::replay() {
    if (!recording_) return;
    keepRecording();
    const unsigned texture = texture_;
    const Blend blend = blend_;
    // applyState reads texture_ and blend_, so each command's values are put there before its
    // draw.
    for (const Command& command : lastCommands_) {
        texture_ = command.texture;
        blend_ = command.blend;
        draw(command.first, command.count);
    }
    texture_ = texture;
    blend_ = blend;
    used_ = batchStart_ = 0;
}

void QuadBatch::dropRecording() {
    if (!recording_) return;
    keepRecording();
    used_ = batchStart_ = 0;
}

// Makes no GL calls on the buffers, whose names died with the context; zeroing them keeps a later
// release from deleting them. The corner storage stays for reuse.
void QuadBatch::forget() {
    program_.forget();
    vertexBuffer_ = indexBuffer_ = 0;
    used_ = batchStart_ = 0;
    recording_ = false;
    commands_.clear();
    forgetLastRecording();
    depths_.clear();
    stateKnown_ = false;
}

void QuadBatch::release() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    program_.release();
    // Clears the names just deleted, so the destructor can call release again after an explicit
    // one.
    forget();
}

}  // namespace scenekit
