#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#endif

namespace scenekit {

// Decodes files of a folder on worker threads, ahead of need, so that the frame that first needs
// one does not stall decoding it. It only decodes: whoever takes a result makes its object (and
// reports a failure) as if it had decoded the file itself, so what is seen and logged, and when,
// does not change. A file that changed after it was read is not given out.
//
// The workers run at idle priority: on a single CPU they take only the time the frames leave, and
// a frame that needs a file no worker has reached decodes it itself.
//
// `Result` is what decoding one file gives (a failure included); `decode` runs on the workers.
template <class Result>
class DecodeAhead {
public:
    using Decode = std::function<Result(const std::filesystem::path&)>;

    // `files` (names in `folder`) are decoded in the order given.
    DecodeAhead(std::filesystem::path folder, std::vector<std::string> files, Decode decode,
                unsigned workers)
        : folder_(std::move(folder)),
          decode_(std::move(decode)),
          queue_(files.begin(), files.end()) {
        for (unsigned i = 0; i < workers && !queue_.empty(); ++i)
            workers_.emplace_back([this] { work(); });
    }
    ~DecodeAhead() {  // stops the workers after the files they are decoding
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        for (std::thread& worker : workers_) worker.join();
    }
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    // The result for `file`: waits when a worker is decoding it; nothing when no worker has
    // reached it yet (none will now) or the file changed since it was read.
    std::optional<Result> take(const std::string& file) {
        std::unique_ptr<Done> done;
        {
            std::unique_lock lock(mutex_);
            finished_.wait(lock, [&] { return busy_.count(file) == 0; });
            auto it = done_.find(file);
            if (it == done_.end()) {
                // Not reached yet: the caller decodes it, so no worker needs to.
                if (auto q = std::find(queue_.begin(), queue_.end(), file); q != queue_.end())
                    queue_.erase(q);
                return std::nullopt;
            }
            done = std::move(it->second);
            done_.erase(it);
        }
        if (stampOf(folder_ / file) != done->stamp) return std::nullopt;
        return std::move(done->result);
    }

    // The names in `folder` whose extension is one of `extensions`, in name order.
    static std::vector<std::string> filesIn(const std::filesystem::path& folder,
                                            const std::vector<std::string>& extensions) {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file(ec) &&
                std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
                names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    // What a file was when it was read: a result is good only for the same file.
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        bool operator==(const Stamp&) const = default;
    };
    struct Done {
        Result result;
        Stamp stamp;
    };

    static std::optional<Stamp> stampOf(const std::filesystem::path& path) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        if (ec) return std::nullopt;
        const auto written = std::filesystem::last_write_time(path, ec);
        if (ec) return std::nullopt;
        return Stamp{size, written};
    }

    static void yieldToFrames() {
#ifdef __linux__
        const sched_param none{};
        if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) != 0)
            setpriority(PRIO_PROCESS, 0, 19);  // this thread only, on Linux
#endif
    }

    void work() {
        yieldToFrames();
        for (;;) {
            std::string file;
            {
                std::lock_guard lock(mutex_);
                if (stopping_ || queue_.empty()) return;
                file = std::move(queue_.front());
                queue_.pop_front();
                busy_[file] = true;
            }
            const std::filesystem::path path = folder_ / file;
            // Stamped before reading: a change while it is read makes the stamps differ.
            const std::optional<Stamp> stamp = stampOf(path);
            std::unique_ptr<Done> done;
            if (stamp) done.reset(new Done{decode_(path), *stamp});
            std::lock_guard lock(mutex_);
            busy_.erase(file);
            // A file that could not even be looked at is left to whoever asks for it.
            if (done) done_.emplace(file, std::move(done));
            finished_.notify_all();
        }
    }

    const std::filesystem::path folder_;
    const Decode decode_;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::deque<std::string> queue_;
    std::unordered_map<std::string, std::unique_ptr<Done>> done_;
    std::unordered_map<std::string, bool> busy_;  // being decoded now
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace scenekit
