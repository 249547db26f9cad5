// SPDX-License-Identifier: MIT
#include "scenekit/nodes/window.h"

namespace scenekit {
namespace {
// Holds the one shared window size, 1024 x 768 until set, built on first use.
Size& current() {
    static Size size{1024, 768};
    return size;
}
}  // namespace

Size windowSize() {
    return current();
}
void setWindowSize(Size size) {
    current() = size;
}

}  // namespace scenekit
