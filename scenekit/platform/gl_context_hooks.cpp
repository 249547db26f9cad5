// SPDX-License-Identifier: MIT
#include "scenekit/platform/gl_context_hooks.h"

#include "scenekit/base/service.h"

namespace scenekit {

GLContextHooks& glContextHooks() {
    static GLContextHooks none;  // stateless: every step is a no-op
    GLContextHooks* provided = Service<GLContextHooks>::get();
    return provided ? *provided : none;
}

}  // namespace scenekit
