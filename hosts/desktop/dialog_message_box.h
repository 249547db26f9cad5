// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <thread>

#include "scenekit/platform/message_box.h"

namespace desktop {

// Message boxes as real dialogs (SDL's simple message box), shown one after another on a thread
// of their own so that the game goes on while one waits for its OK. Each is also logged, since a
// dialog that cannot be shown (no display) says so only on stderr.
class DialogMessageBox : public scenekit::MessageBox {
public:
    DialogMessageBox();
    // A dialog still waiting for its OK is left to close with the process.
    ~DialogMessageBox() override;
    DialogMessageBox(const DialogMessageBox&) = delete;
    DialogMessageBox& operator=(const DialogMessageBox&) = delete;

    void showMessageBox(std::string_view title, std::string_view text) override;

    struct Queue;

private:
    std::shared_ptr<Queue> queue_;
    std::thread worker_;
};

// Message boxes that are only logged, for runs that must not open windows (tests).
class LoggedMessageBox : public scenekit::MessageBox {
public:
    void showMessageBox(std::string_view title, std::string_view text) override;
};

}  // namespace desktop
