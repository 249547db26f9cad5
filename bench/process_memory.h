// SPDX-License-Identifier: MIT
#pragma once

// What the process holds in memory, as the kernel and the C allocator count it (Linux; zeros
// elsewhere): resident pages split into anonymous (heap, stacks, the driver's buffers) and
// file-backed (the code and data of the program and its shared libraries, the GL driver's among
// them), and the heap in use.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

struct MemorySample {
    std::size_t resident = 0, anon = 0, file = 0, shmem = 0, peak = 0;  // bytes; peak is VmHWM
    // The C allocator's (mallinfo2): in use, of it mapped apart (large blocks), and free but
    // kept in its arenas.
    std::size_t heap = 0, heapMapped = 0, heapFree = 0;
    int threads = 0;

    // Reads /proc/self/status: a few microseconds, cheap enough for every frame.
    static MemorySample now() {
        MemorySample s;
        if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f)) {
                auto field = [&line](const char* name, std::size_t& kib) {
                    const std::size_t n = std::strlen(name);
                    if (std::strncmp(line, name, n) != 0) return;
                    kib = std::strtoull(line + n, nullptr, 10) * 1024;
                };
                field("VmRSS:", s.resident);
                field("RssAnon:", s.anon);
                field("RssFile:", s.file);
                field("RssShmem:", s.shmem);
                field("VmHWM:", s.peak);
                if (std::strncmp(line, "Threads:", 8) == 0) s.threads = std::atoi(line + 8);
            }
            std::fclose(f);
        }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
        const struct mallinfo2 info = mallinfo2();
        s.heap = info.uordblks + info.hblkhd;
        s.heapMapped = info.hblkhd;
        s.heapFree = info.fordblks;
#endif
        return s;
    }
};

// A file mapped into the process (all its mappings summed): its resident bytes, and of them those
// written since (relocated pointers, data), which are the process's own, counted as anonymous.
struct MappedFile {
    std::string path;
    std::size_t resident = 0, written = 0;
};

// The files mapped, the most resident first, from /proc/self/smaps: slow (it walks every page
// table), so read once, not every frame.
inline std::vector<MappedFile> residentFiles() {
    std::map<std::string, MappedFile> byPath;
    std::ifstream in("/proc/self/smaps");
    std::string line;
    MappedFile* file = nullptr;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first.empty()) continue;
        if (first.back() != ':') {  // a mapping's header: range, perms, offset, device, inode, path
            std::string perms, offset, device, inode, path;
            words >> perms >> offset >> device >> inode;
            std::getline(words >> std::ws, path);
            // Anonymous, [heap], [stack], [vdso]... are no file.
            file = path.starts_with('/') ? &byPath[path] : nullptr;
            if (file) file->path = path;
        } else if (file && (first == "Rss:" || first == "Anonymous:")) {
            std::size_t kib = 0;
            words >> kib;
            (first == "Rss:" ? file->resident : file->written) += kib * 1024;
        }
    }
    std::vector<MappedFile> files;
    for (auto& entry : byPath) files.push_back(std::move(entry.second));
    std::sort(files.begin(), files.end(),
              [](const MappedFile& a, const MappedFile& b) { return a.resident > b.resident; });
    return files;
}
