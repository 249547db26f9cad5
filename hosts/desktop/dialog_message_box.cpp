// SPDX-License-Identifier: MIT
#include "hosts/desktop/dialog_message_box.h"

#include <SDL_messagebox.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include "scenekit/base/log.h"

namespace desktop {

// Passes message boxes from the caller to one worker thread that shows them in order.
// showMessageBox() logs the message, appends a copy under the mutex and wakes the worker, which
// shows the oldest with the mutex released. The destructor sets `stopping` and reads `showing` in
// one locked step, then joins an idle worker or detaches one held up by a dialog.
struct DialogMessageBox::Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<std::string, std::string>> pending;
    bool stopping = false;
    bool showing = false;
};

namespace {

void showDialogs(const std::shared_ptr<DialogMessageBox::Queue>& queue) {
    std::unique_lock lock(queue->mutex);
    for (;;) {
        queue->wake.wait(lock, [&] { return queue->stopping || !queue->pending.empty(); });
        // Stopping wins over pending messages: those still queued are dropped unshown, with only
        // their log lines left.
        if (queue->stopping) return;
        auto [title, text] = std::move(queue->pending.front());
        queue->pending.pop_front();
        // Set before the lock is let go, so the destructor cannot take a worker about to open a
        // dialog for an idle one and join it.
        queue->showing = true;
        lock.unlock();
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                     nullptr) != 0)
            std::fprintf(stderr, "lintleaf: cannot show the message box '%s': %s\n", title.c_str(),
                         SDL_GetError());
        lock.lock();
        queue->showing = false;
    }
}

}  // namespace

DialogMessageBox::DialogMessageBox()
    : queue_(std::make_shared<Queue>()), worker_(showDialogs, queue_) {}

DialogMessageBox::~DialogMessageBox() {
    bool showing = false;
    {
        // Released before the join: the worker needs this mutex to wake and see `stopping`, so
        // joining while holding it would deadlock.
        std::lock_guard lock(queue_->mutex);
        queue_->stopping = true;
        showing = queue_->showing;
    }
    queue_->wake.notify_all();
    // The worker holds its own share of the queue, so it may finish after this is gone.
    if (showing)
        worker_.detach();
    else
        worker_.join();
}

void DialogMessageBox::showMessageBox(std::string_view title, std::string_view text) {
    scenekit::log("message box: %.*s | %.*s", static_cast<int>(title.size()), title.data(),
                  static_cast<int>(text.size()), text.data());
    {
        std::lock_guard lock(queue_->mutex);
        queue_->pending.emplace_back(title, text);
    }
    queue_->wake.notify_one();
}

void LoggedMessageBox::showMessageBox(std::string_view title, std::string_view text) {
    scenekit::log("message box: %.*s | %.*s", static_cast<int>(title.size()), title.data(),
                  static_cast<int>(text.size()), text.data());
}

}  // namespace desktop
