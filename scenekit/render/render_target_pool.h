// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

namespace scenekit {

// A framebuffer with a colour texture to draw a picture into.
struct RenderTarget {
    unsigned framebuffer = 0;
    unsigned texture = 0;
    int width = 0, height = 0;
    bool inUse = false;
    bool usedThisFrame = false;
};

// Offscreen targets kept from frame to frame, so that an effect running for many frames does not
// make new ones every frame. Those not used in a frame are deleted at its end.
class RenderTargetPool {
public:
    RenderTargetPool() = default;
    ~RenderTargetPool() { release(); }
    RenderTargetPool(const RenderTargetPool&) = delete;
    RenderTargetPool& operator=(const RenderTargetPool&) = delete;

    // A free target of this size; null when the GPU cannot make one.
    RenderTarget* acquire(int width, int height);
    void giveBack(RenderTarget* target) { target->inUse = false; }
    void endFrame();
    void forget() { targets_.clear(); }
    void release();
    std::size_t size() const { return targets_.size(); }

private:
    void destroy(RenderTarget& target);
    std::vector<std::unique_ptr<RenderTarget>> targets_;
};

}  // namespace scenekit
