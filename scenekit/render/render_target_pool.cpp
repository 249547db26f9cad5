// SPDX-License-Identifier: MIT
#include "scenekit/render/render_target_pool.h"

#include "scenekit/render/gl.h"

namespace scenekit {

// Lends out offscreen framebuffers, matched by exact size, and makes a new one when no free one
// fits. A target given back can be lent again in the same frame, while its usedThisFrame mark
// stays set. endFrame takes back every target, deletes the unmarked ones and clears the marks on
// the rest, so a borrowed pointer should not be kept past it.
RenderTarget* RenderTargetPool::acquire(int width, int height) {
    for (auto& target : targets_) {
        if (target->inUse || target->width != width || target->height != height) continue;
        target->inUse = target->usedThisFrame = true;
        return target.get();
    }
    auto target = std::make_unique<RenderTarget>();
    target->width = width;
    target->height = height;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &target->texture);
    glBindTexture(GL_TEXTURE_2D, target->texture);
    // Only level 0 exists, so the default minifying filter, which wants mipmaps, would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &target->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // RenderTarget has no destructor that frees GL objects, so they are deleted by hand before the
    // pointer is dropped.
    if (!complete) {
        destroy(*target);
        return nullptr;
    }
    target->inUse = target->usedThisFrame = true;
    targets_.push_back(std::move(target));
    return targets_.back().get();
}

void RenderTargetPool::endFrame() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        RenderTarget& target = **it;
        target.inUse = false;
        // A target used in frame 1 survives that frame's end and goes at the end of frame 2 if
        // nobody acquires it meanwhile.
        if (target.usedThisFrame) {
            target.usedThisFrame = false;
            ++it;
        } else {
            destroy(target);
            it = targets_.erase(it);
        }
    }
}

void RenderTargetPool::destroy(RenderTarget& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.texture) glDeleteTextures(1, &target.texture);
    target.framebuffer = target.texture = 0;
}

// Needs the context current, unlike forget, which drops the entries without GL calls.
void RenderTargetPool::release() {
    for (auto& target : targets_) destroy(*target);
    targets_.clear();
}

}  // namespace scenekit
