// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "scenekit/storage/file_user_defaults.h"

namespace web {

// Where the page keeps one text between visits (the browser's local storage). A browser may refuse
// its storage altogether (private windows, blocked site data); the store then says so.
class TextStore {
public:
    enum class Status { Kept, Empty, Refused };
    struct Read {
        Status status = Status::Empty;
        std::string text;
    };
    virtual ~TextStore() = default;
    virtual Read read() = 0;
    virtual bool write(std::string_view text) = 0;  // false: refused or full
};

// The game's user defaults in the browser: the engine's file store on the page's in-memory file
// system, its text copied into the browser's storage on every flush and back at start, so the
// settings survive a reload. When the browser refuses its storage the game runs with its
// settings in memory, with one log line.
class BrowserUserDefaults : public scenekit::UserDefaults {
public:
    // `file` is where the text is kept meanwhile (its folder must exist).
    BrowserUserDefaults(TextStore& store, const std::filesystem::path& file);

    bool getBool(std::string_view key, bool defaultValue = false) const override {
        return file_->getBool(key, defaultValue);
    }
    int getInt(std::string_view key, int defaultValue = 0) const override {
        return file_->getInt(key, defaultValue);
    }
    float getFloat(std::string_view key, float defaultValue = 0) const override {
        return file_->getFloat(key, defaultValue);
    }
    double getDouble(std::string_view key, double defaultValue = 0) const override {
        return file_->getDouble(key, defaultValue);
    }
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override {
        return file_->getString(key, defaultValue);
    }
    bool hasKey(std::string_view key) const override { return file_->hasKey(key); }

    void setBool(std::string_view key, bool value) override { file_->setBool(key, value); }
    void setInt(std::string_view key, int value) override { file_->setInt(key, value); }
    void setFloat(std::string_view key, float value) override { file_->setFloat(key, value); }
    void setDouble(std::string_view key, double value) override { file_->setDouble(key, value); }
    void setString(std::string_view key, std::string_view value) override {
        file_->setString(key, value);
    }
    void removeKey(std::string_view key) override { file_->removeKey(key); }

    // The file store's flush, then its text to the browser's storage; false when either failed.
    bool flush() override;

    bool inMemoryOnly() const { return refused_; }
    std::size_t keptKeyCount() const { return keptKeys_; }  // read back at start

private:
    TextStore& store_;
    std::filesystem::path path_;
    bool refused_ = false;
    std::size_t keptKeys_ = 0;
    std::string kept_;  // "KEY VALUE, ..." of what was read back
    std::optional<scenekit::FileUserDefaults> file_;
};

}  // namespace web
