#include "scenekit/render/quad_batch.h"

#include <cstddef>

#include "scenekit/render/gl.h"

namespace scenekit {
namespace {

enum Attribute : unsigned { kPosition = 0, kTexCoord = 1, kColor = 2 };

constexpr const char* kVertexShader = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = a_position;
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Atlas pages are 2048 texels wide: texture coordinates need more than mediump.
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
                        {{kPosition, "a_position"}, {kTexCoord, "a_texCoord"}, {kColor, "a_color"}},
                        error))
        return false;
    glUseProgram(program_.id());
    glUniform1i(program_.uniform("u_texture"), 0);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    vertices_.reserve(4096);
    indices_.reserve(6144);
    stateKnown_ = false;
    return true;
}

void QuadBatch::add(unsigned texture, Blend blend, std::span<const BatchVertex> vertices,
                    std::span<const std::uint16_t> indices) {
    if (vertices.empty() || indices.empty() || vertices.size() > kMaxVertices) return;
    if (texture != texture_ || !(blend == blend_) ||
        vertices_.size() + vertices.size() > kMaxVertices)
        flush();
    texture_ = texture;
    blend_ = blend;
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (std::uint16_t i : indices) indices_.push_back(static_cast<std::uint16_t>(base + i));
}

void QuadBatch::applyState() {
    if (!stateKnown_) {
        glUseProgram(program_.id());
        glActiveTexture(GL_TEXTURE0);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kTexCoord);
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kPosition, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                              offset(offsetof(BatchVertex, x)));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                              offset(offsetof(BatchVertex, u)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                              offset(offsetof(BatchVertex, r)));
        glEnable(GL_BLEND);
    }
    // Always bound: uploads between draws bind other textures.
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (!stateKnown_ || !(boundBlend_ == blend_))
        glBlendFuncSeparate(blend_.source, blend_.destination, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    boundBlend_ = blend_;
    stateKnown_ = true;
}

void QuadBatch::flush() {
    if (indices_.empty() || !isReady()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    applyState();
    // A fresh store each time: the driver need not wait for the last draw to finish with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
    vertices_.clear();
    indices_.clear();
}

void QuadBatch::forget() {
    program_.forget();
    vertexBuffer_ = indexBuffer_ = 0;
    vertices_.clear();
    indices_.clear();
    stateKnown_ = false;
}

void QuadBatch::release() {
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    program_.release();
    forget();
}

}  // namespace scenekit
