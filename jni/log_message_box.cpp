// SPDX-License-Identifier: MIT
#include "jni/log_message_box.h"

#include "scenekit/base/log.h"

namespace jnihost {

void LogMessageBox::showMessageBox(std::string_view title, std::string_view text) {
    scenekit::log("message box: %.*s | %.*s", static_cast<int>(title.size()), title.data(),
                  static_cast<int>(text.size()), text.data());
}

}  // namespace jnihost
