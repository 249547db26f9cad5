// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <filesystem>

#include "scenekit/storage/atomic_file.h"
#include "scenekit/storage/defaults_codec.h"
#include "scenekit/storage/user_defaults.h"

namespace scenekit {

// The largest user-defaults file read; a larger one is kept aside like any unusable file.
inline constexpr std::size_t kMaxDefaultsFileBytes = 1 << 20;

// User defaults kept in one file (the format of defaults_codec.h), replaced atomically on flush.
// A file that cannot be read, is larger than kMaxDefaultsFileBytes or is not in that format is
// moved aside to FILE.corrupt-N (the first free N from 1) with one log line, and the store starts
// empty; temporary files of flushes that a crash cut short are deleted. Only regular files are
// read, moved or replaced: a path that names a folder, pipe, device or socket (links followed) is
// left alone with one log line, and the store runs empty and never writes. A link to a regular
// file reads its target; a flush replaces the link, never the target. Changes are traced as
// `defaults set KEY VALUE` (`defaults remove KEY`), each flush as `defaults flush`; a flush with
// nothing changed writes nothing. A flush whose text would be larger than kMaxDefaultsFileBytes
// writes nothing and fails, keeping the last file, with one log line until a write fits again
// (the changes stay pending). Changes still pending when the store is destroyed are written
// then, without a trace line.
class FileUserDefaults : public UserDefaults {
public:
    explicit FileUserDefaults(std::filesystem::path file);
    ~FileUserDefaults() override;
    FileUserDefaults(const FileUserDefaults&) = delete;
    FileUserDefaults& operator=(const FileUserDefaults&) = delete;

    bool getBool(std::string_view key, bool defaultValue = false) const override;
    int getInt(std::string_view key, int defaultValue = 0) const override;
    float getFloat(std::string_view key, float defaultValue = 0) const override;
    double getDouble(std::string_view key, double defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool hasKey(std::string_view key) const override;

    void setBool(std::string_view key, bool value) override { set(key, value); }
    void setInt(std::string_view key, int value) override { set(key, value); }
    void setFloat(std::string_view key, float value) override { set(key, value); }
    void setDouble(std::string_view key, double value) override { set(key, value); }
    void setString(std::string_view key, std::string_view value) override {
        set(key, std::string(value));
    }
    void removeKey(std::string_view key) override;

    bool flush() override;

    const std::filesystem::path& path() const { return file_.path(); }
    bool hasPendingChanges() const { return dirty_; }
    void setFaultHook(AtomicFile::FaultHook hook) { file_.setFaultHook(std::move(hook)); }

private:
    void load();
    void refuse(const std::string& what);
    void set(std::string_view key, DefaultsValue value);
    bool write();
    const DefaultsValue* find(std::string_view key) const;

    AtomicFile file_;
    DefaultsMap values_;
    bool dirty_ = false;
    bool refused_ = false;       // the path is not a regular file: never read or written
    bool tooLargeSaid_ = false;  // a write over the size limit was refused and logged
};

}  // namespace scenekit
