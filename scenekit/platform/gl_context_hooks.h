// SPDX-License-Identifier: MIT
#pragma once

namespace scenekit {

// What the renderer does when the GL context was lost and a new one made (the surface came
// back): the engine's cached GL state, shaders and primitive drawing are rebuilt and the
// director's GL defaults set again. The renderer provides its hooks through
// Service<GLContextHooks>; without a renderer each step does nothing.
class GLContextHooks {
public:
    virtual ~GLContextHooks() = default;
    virtual void invalidateStateCache() {}
    virtual void reloadShaders() {}
    virtual void reinitPrimitives() {}
    virtual void restoreDirectorDefaults() {}
};

// The provided hooks, or ones that do nothing.
GLContextHooks& glContextHooks();

}  // namespace scenekit
