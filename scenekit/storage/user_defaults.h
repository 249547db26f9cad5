// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace scenekit {

// Small persistent settings by key, shared with the platform side (the Java activity reads them).
// A missing key gives the default passed in. Numbers convert among bool, int, float and double
// (bool reads as 0/1 and non-zero reads as true; a float outside int's range gives the default);
// strings and numbers do not convert. Changes reach storage on flush(). Engine thread only; hosts
// provide one through Service<UserDefaults>.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    virtual bool getBool(std::string_view key, bool defaultValue = false) const = 0;
    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float getFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual double getDouble(std::string_view key, double defaultValue = 0) const = 0;
    virtual std::string getString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
    virtual bool hasKey(std::string_view key) const = 0;

    virtual void setBool(std::string_view key, bool value) = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setDouble(std::string_view key, double value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual void removeKey(std::string_view key) = 0;

    // Writes the changes to storage; false (and a log line) when that failed. Changes that could
    // not be written stay pending for the next flush.
    virtual bool flush() = 0;
};

}  // namespace scenekit
