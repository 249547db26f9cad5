// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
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
// With a budget, the results held (decoded, not yet taken) stay within it: a worker starts a file
// only when what its `estimate` says the file will take fits beside what is held, and a file that
// could never fit is left to whoever asks for it. want() gives a new list of files to come: held
// results it does not name are let go.
//
// `Result` is what decoding one file gives (a failure included); `decode` runs on the workers.
template <class Result>
class DecodeAhead {
public:
    using Decode = std::function<Result(const std::filesystem::path&)>;
    struct Budget {
        std::size_t bytes = SIZE_MAX;
        // What decoding a file will take, judged cheaply before (a picture's header); what a
        // result holds, once decoded.
        std::function<std::size_t(const std::filesystem::path&)> estimate;
        std::function<std::size_t(const Result&)> held;
    };

    // `files` (names in `folder`) are decoded in the order given.
    DecodeAhead(std::filesystem::path folder, std::vector<std::string> files, Decode decode,
                unsigned workers, Budget budget = {})
        : folder_(std::move(folder)),
          decode_(std::move(decode)),
          budget_(std::move(budget)),
          queue_(files.begin(), files.end()),
          wanted_(files.begin(), files.end()) {
        for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
    }
    ~DecodeAhead() {  // stops the workers after the files they are decoding
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    // The files to come from now on, in the order to decode them: results already held for them
    // are kept, those for other files let go, files being decoded finish.
    void want(const std::vector<std::string>& files) {
        {
            std::lock_guard lock(mutex_);
            std::erase_if(done_, [&](const auto& entry) {
                if (std::find(files.begin(), files.end(), entry.first) != files.end()) return false;
                held_ -= entry.second->bytes;
                return true;
            });
            queue_.clear();
            wanted_ = {files.begin(), files.end()};
            for (const std::string& file : files)
                if (!done_.count(file) && !busy_.count(file)) queue_.push_back(file);
        }
        wake_.notify_all();
    }

    // What the results held now take, by the budget's measure.
    std::size_t heldBytes() const {
        std::lock_guard lock(mutex_);
        return held_;
    }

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
            held_ -= done->bytes;
        }
        wake_.notify_all();  // room for the next file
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
        std::size_t bytes = 0;  // by the budget's measure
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

    // The next file to decode, once it fits the budget; empty when stopping. Called locked.
    std::string nextFile(std::unique_lock<std::mutex>& lock, std::size_t& need) {
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return {};
            const std::string file = queue_.front();
            if (!budget_.estimate) {
                queue_.pop_front();
                need = 0;
                return file;
            }
            auto known = estimates_.find(file);
            if (known == estimates_.end()) {
                lock.unlock();  // the estimate reads the file
                const std::size_t estimate = budget_.estimate(folder_ / file);
                lock.lock();
                estimates_[file] = estimate;
                continue;  // the queue may have changed meanwhile
            }
            need = known->second;
            if (need > budget_.bytes) {  // never fits: left to whoever asks for it
                queue_.pop_front();
                estimates_.erase(known);
                continue;
            }
            if (held_ + reserved_ + need > budget_.bytes) {
                wake_.wait(lock);  // until a result is taken or let go, or the files change
                continue;
            }
            queue_.pop_front();
            estimates_.erase(known);
            reserved_ += need;
            return file;
        }
    }

    void work() {
        yieldToFrames();
        for (;;) {
            std::string file;
            std::size_t need = 0;
            {
                std::unique_lock lock(mutex_);
                file = nextFile(lock, need);
                if (file.empty()) return;
                busy_[file] = true;
            }
            const std::filesystem::path path = folder_ / file;
            // Stamped before reading: a change while it is read makes the stamps differ.
            const std::optional<Stamp> stamp = stampOf(path);
            std::unique_ptr<Done> done;
            if (stamp) {
                done.reset(new Done{decode_(path), *stamp});
                done->bytes = budget_.held ? budget_.held(done->result) : 0;
            }
            {
                std::lock_guard lock(mutex_);
                busy_.erase(file);
                reserved_ -= need;
                // A file that could not even be looked at is left to whoever asks for it.
                if (done && !stopping_ && wanted_.count(file)) {
                    held_ += done->bytes;
                    done_.emplace(file, std::move(done));
                }
            }
            finished_.notify_all();
            wake_.notify_all();
        }
    }

    const std::filesystem::path folder_;
    const Decode decode_;
    const Budget budget_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;  // a file's decoding ended
    std::condition_variable wake_;      // files to decode, or room for them
    std::deque<std::string> queue_;
    std::unordered_map<std::string, std::unique_ptr<Done>> done_;
    std::unordered_map<std::string, bool> busy_;  // being decoded now
    std::unordered_map<std::string, std::size_t> estimates_;
    std::unordered_set<std::string> wanted_;  // what want() named last
    std::size_t held_ = 0;                    // by the results in done_
    std::size_t reserved_ = 0;                // by the files being decoded
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace scenekit
