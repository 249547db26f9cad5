// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/platform/message_box.h"

namespace jnihost {

// The message box of a JVM process: the library has no window of its own, so the box is a log
// line, "message box: TITLE | TEXT".
class LogMessageBox : public scenekit::MessageBox {
public:
    void showMessageBox(std::string_view title, std::string_view text) override;
};

}  // namespace jnihost
