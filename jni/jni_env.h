// SPDX-License-Identifier: MIT
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace jnihost {

// The JNIEnv of the calling thread. A thread the VM does not know yet is attached for the life of
// this object and detached again at its end; a thread that was attached already stays attached.
// Empty (false) when the VM refuses, for example while it shuts down.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm);
    ~ThreadEnv();
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;

    JNIEnv* get() const { return env_; }
    JNIEnv* operator->() const { return env_; }
    explicit operator bool() const { return env_ != nullptr; }
    bool attachedHere() const { return attached_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// A JNI local reference, deleted when this goes out of scope.
template <class T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& other) noexcept
        : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}

    T get() const { return ref_; }
    T release() { return std::exchange(ref_, nullptr); }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    T ref_;
};

// When a Java exception is pending: clears it and returns its text ("java.lang.X: message"), so
// that the next JNI call starts clean. nullopt when nothing was pending.
std::optional<std::string> takePendingException(JNIEnv* env);

// Java strings and UTF-8. Java text is UTF-16: characters outside the BMP and unpaired surrogates
// take the same route as in Java's own conversion (pairs join, an unpaired one becomes U+FFFD).
std::string toUtf8(JNIEnv* env, jstring text);  // null gives ""
// Null (nothing pending) when the VM cannot make the string.
jstring toJavaString(JNIEnv* env, std::string_view utf8);

// Java's System.getProperty(name); empty when it is unset.
std::string systemProperty(JNIEnv* env, const char* name);

}  // namespace jnihost
