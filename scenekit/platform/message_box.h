// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scenekit {

// A platform dialog with a title, a text and an OK button; it does not block the engine.
// Hosts provide one through Service<MessageBox>.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void showMessageBox(std::string_view title, std::string_view text) = 0;
};

// The message box of the simulator and the tests: shows nothing, keeps what was asked and traces
// `msgbox TITLE | TEXT`.
class RecordingMessageBox : public MessageBox {
public:
    struct Shown {
        std::string title;
        std::string text;
    };
    void showMessageBox(std::string_view title, std::string_view text) override;
    const std::vector<Shown>& shown() const { return shown_; }

private:
    std::vector<Shown> shown_;
};

// Shows a message box through Service<MessageBox>; without one, the log gets "TITLE: TEXT".
void showMessageBox(std::string_view title, std::string_view text);

}  // namespace scenekit
