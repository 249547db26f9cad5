// SPDX-License-Identifier: MIT
#include "scenekit/platform/message_box.h"

#include "scenekit/base/log.h"
#include "scenekit/base/service.h"
#include "scenekit/base/trace.h"

namespace scenekit {

// Both ways of showing a message end as text: the recorder keeps copies and then traces them,
// while the free function hands them to the provided box or, without one, to the log.
void RecordingMessageBox::showMessageBox(std::string_view title, std::string_view text) {
    shown_.push_back({std::string(title), std::string(text)});
    trace("msgbox", std::string(title) + " | " + std::string(text));
}

void showMessageBox(std::string_view title, std::string_view text) {
    if (MessageBox* box = Service<MessageBox>::get()) {
        box->showMessageBox(title, text);
    } else {
        logLine(std::string(title) + ": " + std::string(text));
    }
}

}  // namespace scenekit
