// SPDX-License-Identifier: MIT
#include "hosts/web/browser_defaults.h"

#include <fstream>
#include <iterator>

#include "scenekit/base/log.h"
#include "scenekit/storage/defaults_codec.h"

namespace web {
namespace {

// Keeps the settings in a file that the engine's store works on, and copies that file's text to
// and from a TextStore. The constructor reads the kept text, writes it to the file and only then
// opens the file store; flush() goes the other way. Once the browser has refused, refused_ stays
// set and the settings live in memory only.
void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

BrowserUserDefaults::BrowserUserDefaults(TextStore& store, const std::filesystem::path& file)
    : store_(store), path_(file) {
    TextStore::Read kept = store_.read();
    switch (kept.status) {
        case TextStore::Status::Refused:
            refused_ = true;
            scenekit::log(
                "user defaults: the browser refuses its storage; settings are kept in memory for "
                "this visit");
            break;
        case TextStore::Status::Kept: {
            // The file store judges the text; something it cannot read is put aside as usual.
            scenekit::DefaultsMap values;
            std::string error;
            // The decoding here only serves the count and the log line; the file gets the text as
            // it was read.
            if (scenekit::decodeDefaults(kept.text, values, error)) keptKeys_ = values.size();
            for (const auto& [key, value] : values)
                kept_ += (kept_.empty() ? "" : ", ") + scenekit::escapeDefaultsText(key) + " " +
                         scenekit::defaultsValueText(value);
            writeText(path_, kept.text);
            break;
        }
        case TextStore::Status::Empty:
            break;
    }
    // Opened last, so that it finds the text just written.
    file_.emplace(path_);
    if (keptKeys_ > 0)
        scenekit::log("user defaults: %zu kept from the last visit (%s)", keptKeys_, kept_.c_str());
}

// The file is flushed first, since its text is what gets copied. The flush that meets a refusal
// returns false; later ones skip the browser and return true.
bool BrowserUserDefaults::flush() {
    if (!file_->flush()) return false;
    if (refused_) return true;  // in memory: that is all there is to do
    if (store_.write(readText(path_))) return true;
    refused_ = true;
    scenekit::log(
        "user defaults: the browser's storage refused the settings; they are kept in memory for "
        "this visit");
    return false;
}

}  // namespace web
