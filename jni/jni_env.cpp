// SPDX-License-Identifier: MIT
#include "jni/jni_env.h"

#include "scenekit/text/utf8.h"

namespace jnihost {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The ranges choose one to four bytes, with six bits in each byte after the first. U+20AC takes
// the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// Only the detached status leads to an attach; any other failure leaves env_ null. A nested
// ThreadEnv finds the thread attached already and so does not detach it under the outer one.
ThreadEnv::ThreadEnv(JavaVM* vm) : vm_(vm) {
    if (!vm_) return;
    void* env = nullptr;
    const jint status = vm_->GetEnv(&env, JNI_VERSION_1_4);
    if (status == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
    } else if (status == JNI_EDETACHED && vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
        attached_ = true;
    }
}

// Detaching acts on the calling thread, so the object must end on the thread that made it.
ThreadEnv::~ThreadEnv() {
    if (attached_) vm_->DetachCurrentThread();
}

std::optional<std::string> takePendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return std::nullopt;
    // The throwable is fetched before the clear, which would lose it, and the clear comes before
    // the lookups below, which JNI does not allow while an exception is pending.
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    std::string text = "an exception";
    if (!thrown) return text;
    LocalRef<jclass> type(env, env->GetObjectClass(thrown.get()));
    const jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
    if (!toString) {
        // A failed lookup leaves its own NoSuchMethodError pending.
        env->ExceptionClear();
        return text;
    }
    LocalRef<jstring> described(
        env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();  // toString itself threw: keep the plain text
    } else if (described) {
        text = toUtf8(env, described.get());
    }
    return text;
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // The region call copies into our buffer, so there are no pinned characters to release.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // A high half at the very end has no partner and falls through to the replacement branch.
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            const char32_t high = unit - 0xD800u;
            const char32_t low = units[++i] - 0xDC00u;
            // D83D DE00 gives high 0x3D and low 0x200, so 0x10000 + 0xF400 + 0x200 = U+1F600. The
            // ++i above has consumed the low half.
            appendUtf8(out, 0x10000 + (high << 10) + low);
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

jstring toJavaString(JNIEnv* env, std::string_view utf8) {
    std::u16string units;
    units.reserve(utf8.size());
    for (const char32_t c : scenekit::decodeUtf8(utf8)) {
        if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            // The reverse split: U+1F600 less 0x10000 is 0xF600, whose top bits 0x3D give D83D and
            // low ten bits 0x200 give DE00.
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    jstring made = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                  static_cast<jsize>(units.size()));
    if (!made) takePendingException(env);  // out of memory: the caller sees null
    return made;
}

std::string systemProperty(JNIEnv* env, const char* name) {
    LocalRef<jclass> system(env, env->FindClass("java/lang/System"));
    if (!system) {
        takePendingException(env);
        return {};
    }
    const jmethodID getProperty = env->GetStaticMethodID(system.get(), "getProperty",
                                                         "(Ljava/lang/String;)Ljava/lang/String;");
    if (!getProperty) {
        takePendingException(env);
        return {};
    }
    LocalRef<jstring> key(env, toJavaString(env, name));
    // toJavaString has already cleared whatever was pending.
    if (!key) return {};
    LocalRef<jstring> value(env, static_cast<jstring>(env->CallStaticObjectMethod(
                                     system.get(), getProperty, key.get())));
    if (takePendingException(env)) return {};  // a security manager may refuse
    return toUtf8(env, value.get());
}

}  // namespace jnihost
