// SPDX-License-Identifier: MIT
#include "scenekit/particles/particle_descriptions.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string_view>

#include "scenekit/base/assets.h"
#include "scenekit/base/frame_work.h"
#include "scenekit/base/log.h"
#include "scenekit/particles/plist.h"

namespace scenekit {
namespace {

// What tells one version of a file from the next without reading it.
struct Stamp {
    // Device and inode are part of the stamp, so a different file moved onto the same path counts
    // as changed even when its size and time match.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const Stamp& o) const {
        // timespec has no comparison of its own, so seconds and nanoseconds are compared by hand.
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

bool stampOf(const std::string& path, Stamp& stamp) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    stamp = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    return true;
}

struct Entry {
    Stamp stamp;
    std::shared_ptr<const ParticleConfig> config;  // null: the file is not a description
};

struct Descriptions {
    // Guards byPath, and is held for a lookup, a store or a clear but not while a file is parsed.
    std::mutex mutex;
    std::map<std::string, Entry, std::less<>> byPath;
};

// Built on first use, which C++ makes safe when several threads arrive together.
Descriptions& descriptions() {
    static Descriptions all;
    return all;
}

// Reads and parses the file; null (logged) when it is not a description.
std::shared_ptr<const ParticleConfig> parse(const std::string& file) {
    std::string error;
    const auto bytes = Assets::read(file);
    if (!bytes) {
        logOnce("Particle file \"%s\": not found in the asset folder", file.c_str());
        return nullptr;
    }
    // The view borrows the bytes, so they have to stay alive until the parse returns.
    const auto plist = parsePlist(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
    if (!plist) {
        logOnce("Particle file \"%s\": not a property list (%s)", file.c_str(), error.c_str());
        return nullptr;
    }
    if (plist->type != PlistValue::Type::Dict) {
        logOnce("Particle file \"%s\": the property list holds no dict", file.c_str());
        return nullptr;
    }
    // Counts only files that parsed to a dict; lookups answered from the map and failed reads
    // leave it alone.
    FrameWork::count(frameWork().particleFilesParsed);
    return std::make_shared<const ParticleConfig>(readParticleConfig(*plist, file));
}

}  // namespace

// The stamp is taken before the file is read. If the file changes in between, the new content is
// stored under the old stamp, the next call sees a mismatch and reads it again.
std::shared_ptr<const ParticleConfig> sharedParticleConfig(const std::string& file) {
    const auto path = Assets::locate(file);
    Stamp stamp;
    if (!path || !stampOf(path->string(), stamp)) {
        logOnce("Particle file \"%s\": not found in the asset folder", file.c_str());
        return nullptr;
    }
    Descriptions& all = descriptions();
    const std::string key = path->string();
    {
        const std::lock_guard lock(all.mutex);
        if (auto it = all.byPath.find(key); it != all.byPath.end() && it->second.stamp == stamp)
            return it->second.config;
    }
    // Parsed outside the lock: a large file must not stall another thread's lookups.
    auto config = parse(file);
    const std::lock_guard lock(all.mutex);
    // A null config is stored too, so a bad file is not parsed again until its stamp changes. Two
    // threads that miss together both parse, and the later store replaces the earlier one.
    all.byPath[key] = Entry{stamp, config};
    return config;
}

void forgetParticleDescriptions() {
    Descriptions& all = descriptions();
    const std::lock_guard lock(all.mutex);
    all.byPath.clear();
}

}  // namespace scenekit
