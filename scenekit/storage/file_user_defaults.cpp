#include "scenekit/storage/file_user_defaults.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "scenekit/base/log.h"
#include "scenekit/base/trace.h"

namespace scenekit {
namespace {

// The number a value stands for, when it is one.
bool asNumber(const DefaultsValue& value, double& number) {
    if (const auto* b = std::get_if<bool>(&value))
        number = *b ? 1 : 0;
    else if (const auto* i = std::get_if<int>(&value))
        number = *i;
    else if (const auto* f = std::get_if<float>(&value))
        number = *f;
    else if (const auto* d = std::get_if<double>(&value))
        number = *d;
    else
        return false;
    return true;
}

// Reads the whole file; false with the reason when it exists but cannot be read.
bool readFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "it is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "it cannot be opened";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "it cannot be read";
        return false;
    }
    text = std::move(buffer).str();
    return true;
}

// Moves a bad file to FILE.corrupt-N; the new name, or empty when that failed too.
std::filesystem::path keepAside(const std::filesystem::path& path) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = path;
        aside += ".corrupt-" + std::to_string(n);
        if (std::filesystem::exists(aside, ec) || ec) continue;
        std::filesystem::rename(path, aside, ec);
        return ec ? std::filesystem::path() : aside;
    }
    return {};
}

}  // namespace

FileUserDefaults::FileUserDefaults(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

FileUserDefaults::~FileUserDefaults() {
    if (dirty_) write();
}

void FileUserDefaults::load() {
    // A flush cut short by a kill leaves its temporary file; the store never read from it.
    file_.removeLeftovers();
    std::error_code ec;
    if (!std::filesystem::exists(path(), ec) && !ec) return;  // a first start
    std::string text;
    std::string error;
    if (readFile(path(), text, error) && decodeDefaults(text, values_, error)) return;
    values_.clear();
    const std::filesystem::path aside = keepAside(path());
    if (aside.empty()) {
        log("user defaults: %s is unusable (%s) and could not be moved aside; starting empty, "
            "the next flush replaces it",
            path().c_str(), error.c_str());
    } else {
        log("user defaults: %s is unusable (%s); kept as %s, starting empty", path().c_str(),
            error.c_str(), aside.c_str());
    }
}

const DefaultsValue* FileUserDefaults::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool FileUserDefaults::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

bool FileUserDefaults::getBool(std::string_view key, bool defaultValue) const {
    double number = 0;
    const DefaultsValue* value = find(key);
    return value && asNumber(*value, number) ? number != 0 : defaultValue;
}

int FileUserDefaults::getInt(std::string_view key, int defaultValue) const {
    double number = 0;
    const DefaultsValue* value = find(key);
    if (!value || !asNumber(*value, number)) return defaultValue;
    const double whole = std::trunc(number);
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()))
        return defaultValue;  // NaN and numbers out of range
    return static_cast<int>(whole);
}

float FileUserDefaults::getFloat(std::string_view key, float defaultValue) const {
    double number = 0;
    const DefaultsValue* value = find(key);
    return value && asNumber(*value, number) ? static_cast<float>(number) : defaultValue;
}

double FileUserDefaults::getDouble(std::string_view key, double defaultValue) const {
    double number = 0;
    const DefaultsValue* value = find(key);
    return value && asNumber(*value, number) ? number : defaultValue;
}

std::string FileUserDefaults::getString(std::string_view key, std::string_view defaultValue) const {
    const DefaultsValue* value = find(key);
    if (const auto* s = value ? std::get_if<std::string>(value) : nullptr) return *s;
    return std::string(defaultValue);
}

void FileUserDefaults::set(std::string_view key, DefaultsValue value) {
    trace("defaults", "set " + escapeDefaultsText(key) + " " + defaultsValueText(value));
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        dirty_ = true;
    } else if (it->second != value) {
        it->second = std::move(value);
        dirty_ = true;
    }
}

void FileUserDefaults::removeKey(std::string_view key) {
    trace("defaults", "remove " + escapeDefaultsText(key));
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

bool FileUserDefaults::flush() {
    trace("defaults", "flush");
    return !dirty_ || write();
}

bool FileUserDefaults::write() {
    const std::string error = file_.replace(encodeDefaults(values_));
    if (!error.empty()) {
        log("user defaults: %s", error.c_str());
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace scenekit
