// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace scenekit {
class Node;
class Scene;
}  // namespace scenekit

namespace sim {

// The scene's node tree, one line per node, a node before its children and children in drawing
// order: "node PATH TYPE NAME pos=X,Y scale=SX,SY rot=R alpha=A visible=0|1 z=Z box=X0,Y0,X1,Y1".
// PATH indexes children from the scene ("0.3.1"); pos is in the parent's space, box in the scene's.
std::vector<std::string> snapshot(const scenekit::Scene& scene);

std::string nodeLine(const std::string& path, const scenekit::Node& node,
                     const scenekit::Node& scene);

}  // namespace sim
