// SPDX-License-Identifier: MIT
#include "hosts/contract/snapshot.h"

#include "hosts/contract/number_format.h"
#include "scenekit/nodes/node.h"
#include "scenekit/nodes/scene.h"

namespace sim {
namespace {

// Starts from the node's own transform and applies each ancestor's after it, from the nearest
// outwards. It stops before the scene, whose own transform is therefore left out.
scenekit::AffineTransform nodeToScene(const scenekit::Node& node, const scenekit::Node& scene) {
    scenekit::AffineTransform t = node.nodeToParentTransform();
    for (const scenekit::Node* p = node.parent(); p && p != &scene; p = p->parent())
        t = p->nodeToParentTransform().after(t);
    return t;
}

std::string pair(float a, float b) {
    return formatNumber(a) + "," + formatNumber(b);
}

void walk(const scenekit::Node& parent, const std::string& prefix, const scenekit::Node& scene,
          std::vector<std::string>& lines) {
    // Restarts for each parent: under prefix "0." the second child becomes "0.1". Hidden children
    // are listed and counted too, so hiding a node does not renumber its siblings.
    std::size_t index = 0;
    for (const scenekit::Node* child : parent.children()) {
        const std::string path = prefix + std::to_string(index++);
        lines.push_back(nodeLine(path, *child, scene));
        walk(*child, path + ".", scene, lines);
    }
}

}  // namespace

std::string nodeLine(const std::string& path, const scenekit::Node& node,
                     const scenekit::Node& scene) {
    const scenekit::Size size = node.contentSize();
    // The node's own rectangle, from (0, 0) to its content size, carried into the scene's space.
    const scenekit::Rect box =
        nodeToScene(node, scene).apply(scenekit::Rect(0, 0, size.width, size.height));
    std::string line =
        "node " + path + " " + std::string(node.kindName()) + " " + node.displayName();
    line += " pos=" + pair(node.position().x, node.position().y);
    line += " scale=" + pair(node.scaleX(), node.scaleY());
    line += " rot=" + formatNumber(node.rotation());
    line += " alpha=" + std::to_string(node.opacity());
    line += std::string(" visible=") + (node.isVisible() ? "1" : "0");
    line += " z=" + std::to_string(node.zOrder());
    line += " box=" + pair(box.minX(), box.minY()) + "," + pair(box.maxX(), box.maxY());
    return line;
}

std::vector<std::string> snapshot(const scenekit::Scene& scene) {
    std::vector<std::string> lines;
    // Begins with the scene's children, so the scene itself has no line and an empty scene gives
    // an empty list.
    walk(scene, "", scene, lines);
    return lines;
}

}  // namespace sim
