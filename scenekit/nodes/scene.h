// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/nodes/node.h"

namespace scenekit {

// The root of what the director runs: the window's size, anchor in the middle, placed by its
// corner.
class Scene : public Node {
public:
    Scene();
    static Scene* create();
    virtual bool isTransition() const { return false; }
    std::string_view kindName() const override { return "node"; }

protected:
};

}  // namespace scenekit
