// SPDX-License-Identifier: MIT
// The JNI bridge against a real JVM that this test process starts (with -Xcheck:jni), calling the
// fixture classes of bridge/bridgefixture.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "jni/jni_env.h"
#include "jni/jni_java_bridge.h"
#include "jni/jvm_settings.h"
#include "scenekit/base/log.h"
#include "scenekit/base/service.h"

// The JVM uses SIGSEGV on purpose and never frees some of what it allocates.
extern "C" const char* __asan_default_options() {
    // ASan calls this hook while it starts, before main, so the options hold without an
    // environment variable. Its own SIGSEGV handler stays out of the way, the JVM may install one,
    // and the leak check at exit is off.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace {

using jnihost::JniJavaBridge;
using jnihost::LocalRef;
using scenekit::JavaArgs;

constexpr const char* kTarget = "bridgefixture/Target";

// One VM for the whole process (a process can make only one), made before the first test.
class Jvm : public ::testing::Environment {
public:
    static JavaVM* vm() { return vm_; }
    static JNIEnv* env() { return env_; }  // of the main thread, which made the VM

    // gtest runs this before the first test. If the VM cannot be made, the failed ASSERT keeps
    // gtest from running the tests, so they don't meet a null env_.
    void SetUp() override {
        // The lintleaf properties are read back by the JvmSettings test: one absolute path, one
        // relative path, and lintleaf.defaults left unset on purpose.
        std::vector<std::string> options = {
            "-Djava.class.path=" LINTLEAF_BRIDGE_FIXTURES, "-Xcheck:jni", "-Xmx64m",
            "-Dlintleaf.assets=/srv/lintleaf-assets", "-Dlintleaf.log=relative.log"};
        std::vector<JavaVMOption> vmOptions;
        // Each entry points into the buffer of a string in options, so that vector must stay
        // unchanged and alive until JNI_CreateJavaVM returns.
        for (std::string& option : options) vmOptions.push_back({option.data(), nullptr});
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(vmOptions.size());
        args.options = vmOptions.data();
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm_, &env, &args), JNI_OK);
        env_ = static_cast<JNIEnv*>(env);
    }

private:
    inline static JavaVM* vm_ = nullptr;
    inline static JNIEnv* env_ = nullptr;
};

// The initialiser runs before main, early enough for RUN_ALL_TESTS to find the environment. gtest
// takes ownership of the object and deletes it; the variable exists just to make the call.
[[maybe_unused]] auto* const jvm = ::testing::AddGlobalTestEnvironment(new Jvm);

// What the fixture noted since the last take, through plain JNI.
std::string takeCalls() {
    // A JNIEnv belongs to one thread, so this helper may be called from the main thread only;
    // tests with workers join them first.
    JNIEnv* env = Jvm::env();
    LocalRef<jclass> target(env, env->FindClass(kTarget));
    const jmethodID take =
        env->GetStaticMethodID(target.get(), "takeCalls", "()Ljava/lang/String;");
    LocalRef<jstring> text(env,
                           static_cast<jstring>(env->CallStaticObjectMethod(target.get(), take)));
    // The exception has to be taken before toUtf8, because most JNI functions must not be called
    // while one is pending.
    if (jnihost::takePendingException(env)) return "<takeCalls threw>";
    return jnihost::toUtf8(env, text.get());
}

// GetEnv asks without attaching: JNI_OK for an attached thread, JNI_EDETACHED for another. So the
// question does not change what it measures.
jint threadStatus() {
    void* env = nullptr;
    return Jvm::vm()->GetEnv(&env, JNI_VERSION_1_4);
}

// Engine log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, so a LogCapture must stay where it was made until
        // its destructor takes the sink away.
        scenekit::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // Sets an empty sink instead of bringing back an earlier one, so two captures must not
    // overlap.
    ~LogCapture() { scenekit::setLogSink({}); }
    bool has(const std::string& part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

class JniJavaBridgeTest : public ::testing::Test {
protected:
    // Drops what an earlier test left noted, so that the expected text in each test starts from
    // nothing.
    void SetUp() override { takeCalls(); }
    void TearDown() override { EXPECT_FALSE(Jvm::env()->ExceptionCheck()); }

    // Finds, calls in the void form and releases.
    void callVoid(const char* classPath, const char* name, const char* signature,
                  const JavaArgs& args = {}) {
        auto method = bridge.findStaticMethod(classPath, name, signature);
        ASSERT_TRUE(method) << classPath << " " << name << " " << signature;
        bridge.callStaticVoidMethod(*method, args);
        bridge.releaseMethod(*method);
    }

    JniJavaBridge bridge{Jvm::vm()};
};

TEST_F(JniJavaBridgeTest, FailedLookupsFindNothingAndLeaveNoExceptionPending) {
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
    };
    const Case cases[] = {
        {"no/such/Class", "ping", "()V"},               // NoClassDefFoundError
        {kTarget, "noSuchMethod", "()V"},               // NoSuchMethodError
        {kTarget, "ping", "()Lbridgefixture/Target;"},  // there, with another signature
        {kTarget, "takeCalls", "()V"},                  // only the return type differs
        {kTarget, "ping", "(V"},                        // not a signature
        {"bridgefixture.Target", "ping", "()V"},        // not a JNI class path
    };
    LogCapture log;
    // The exception check sits inside the loop so that a leftover is pinned to the lookup that
    // caused it and cannot disturb the next one.
    for (const Case& c : cases) {
        EXPECT_FALSE(bridge.findStaticMethod(c.classPath, c.name, c.signature))
            << c.classPath << " " << c.name << " " << c.signature;
        EXPECT_FALSE(Jvm::env()->ExceptionCheck()) << c.name;
    }
    // Missing classes and methods are a normal answer; only malformed lookups are logged.
    EXPECT_EQ(log.lines.size(), 2u);
    callVoid(kTarget, "ping", "()V");
    // Just the one ping is noted, so the failed lookups ran nothing, and the bridge still works
    // after them.
    EXPECT_EQ(takeCalls(), "ping");
}

TEST_F(JniJavaBridgeTest, ArgumentsReachJavaInSignatureOrder) {
    // The values are picked to show damage: 1LL << 40 is 1099511627776 and would not survive a cut
    // to 32 bits, 0.5 and 2.25 are exact in binary and so print exactly, and the basket takes four
    // bytes in UTF-8 but a surrogate pair in Java.
    callVoid(kTarget, "take", "(Ljava/lang/String;IZJFD)V",
             {std::string("W\xC3\xA4sche \xF0\x9F\xA7\xBA"), 7, true, 1LL << 40, 0.5f, 2.25});
    EXPECT_EQ(takeCalls(), "take W\xC3\xA4sche \xF0\x9F\xA7\xBA 7 true 1099511627776 0.5 2.25");
}

TEST_F(JniJavaBridgeTest, ObjectCallsHandBackALiveReferenceOrNothing) {
    JNIEnv* env = Jvm::env();
    auto self = bridge.findStaticMethod(kTarget, "self", "()Lbridgefixture/Target;");
    ASSERT_TRUE(self);
    const scenekit::JavaObject object = bridge.callStaticObjectMethod(*self);
    ASSERT_TRUE(object);
    LocalRef<jclass> target(env, env->FindClass(kTarget));
    // IsInstanceOf answers true for a null reference too, so the check that the object is there
    // has to come first.
    EXPECT_TRUE(env->IsInstanceOf(reinterpret_cast<jobject>(object.handle), target.get()));
    bridge.releaseMethod(*self);

    auto none = bridge.findStaticMethod(kTarget, "none", "()Lbridgefixture/Target;");
    ASSERT_TRUE(none);
    // The note "none" below shows that the call was made, so the empty object is its result and
    // not a refusal.
    EXPECT_FALSE(bridge.callStaticObjectMethod(*none));
    bridge.releaseMethod(*none);
    EXPECT_EQ(takeCalls(), "self\nnone");
}

TEST_F(JniJavaBridgeTest, AThrownExceptionIsLoggedAndClearedSoTheNextCallWorks) {
    LogCapture log;
    callVoid(kTarget, "fail", "()V");
    EXPECT_FALSE(Jvm::env()->ExceptionCheck());
    // The line names class path, method and signature, then the exception's class and message,
    // enough to find the failing call from the log alone.
    EXPECT_TRUE(
        log.has("java: bridgefixture/Target fail ()V threw "
                "java.lang.IllegalStateException: fails on purpose"));
    callVoid(kTarget, "ping", "()V");
    EXPECT_EQ(takeCalls(), "fail\nping");
}

TEST_F(JniJavaBridgeTest, CallsThatDoNotFitTheMethodAreNotMade) {
    LogCapture log;
    auto self = bridge.findStaticMethod(kTarget, "self", "()Lbridgefixture/Target;");
    auto ping = bridge.findStaticMethod(kTarget, "ping", "()V");
    auto take = bridge.findStaticMethod(kTarget, "take", "(Ljava/lang/String;IZJFD)V");
    ASSERT_TRUE(self && ping && take);
    // Six calls follow that must be refused, with six log lines in all: an object method in the
    // void form, a void method in the object form, the first two arguments swapped, too few, too
    // many, and a released method.
    bridge.callStaticVoidMethod(*self);
    EXPECT_FALSE(bridge.callStaticObjectMethod(*ping));
    bridge.callStaticVoidMethod(*take, {7, std::string("text"), true, 1LL, 0.5f, 2.25});
    bridge.callStaticVoidMethod(*take, {std::string("too few")});
    bridge.callStaticVoidMethod(*ping, {1});
    bridge.releaseMethod(*ping);
    // The optional still holds its old value after the release, so the bridge itself has to notice
    // that the method is gone.
    bridge.callStaticVoidMethod(*ping);  // released
    bridge.releaseMethod(*self);
    bridge.releaseMethod(*take);
    // No notes means that none of the six reached Java.
    EXPECT_EQ(takeCalls(), "");
    EXPECT_EQ(log.lines.size(), 6u);
}

TEST_F(JniJavaBridgeTest, AThreadTheVmDoesNotKnowIsAttachedForTheCallOnly) {
    jint before = 0, after = 0;
    // A plain std::thread starts out unknown to the VM. The status is taken on the worker itself,
    // and the join makes both values ready to read here.
    std::thread worker([&] {
        before = threadStatus();
        callVoid(kTarget, "ping", "()V");
        after = threadStatus();
    });
    worker.join();
    EXPECT_EQ(before, JNI_EDETACHED);
    EXPECT_EQ(after, JNI_EDETACHED);

    // A thread that was attached already stays attached.
    jint during = 0;
    std::thread attached([&] {
        void* env = nullptr;
        ASSERT_EQ(Jvm::vm()->AttachCurrentThread(&env, nullptr), JNI_OK);
        callVoid(kTarget, "ping", "()V");
        during = threadStatus();
        // A native thread that attached itself has to detach before it ends; the bridge must not
        // have done so for it, which during shows.
        Jvm::vm()->DetachCurrentThread();
    });
    attached.join();
    EXPECT_EQ(during, JNI_OK);
    EXPECT_EQ(takeCalls(), "ping\nping");
}

TEST_F(JniJavaBridgeTest, ClassesOfTheAppsLoaderAreFoundFromAnyThreadOnceItIsKnown) {
    // Each lookup gets a fresh native thread. With no Java code on its stack, JNI's FindClass
    // there searches the system class loader, which does not know the hidden folder.
    auto findHiddenOnAThread = [this] {
        bool found = false;
        std::thread worker([&] {
            auto hidden = bridge.findStaticMethod("bridgefixture/hidden/Hidden", "ping", "()V");
            found = hidden.has_value();
            if (hidden) {
                bridge.callStaticVoidMethod(*hidden);
                bridge.releaseMethod(*hidden);
            }
        });
        worker.join();
        return found;
    };
    // This has to fail first, or the success below would prove nothing about the loader.
    EXPECT_FALSE(findHiddenOnAThread());

    JNIEnv* env = Jvm::env();
    LocalRef<jclass> target(env, env->FindClass(kTarget));
    const jmethodID loadHidden =
        env->GetStaticMethodID(target.get(), "loadHidden", "(Ljava/lang/String;)Ljava/lang/Class;");
    LocalRef<jstring> folder(env, jnihost::toJavaString(env, LINTLEAF_BRIDGE_HIDDEN));
    LocalRef<jclass> hidden(env, static_cast<jclass>(env->CallStaticObjectMethod(
                                     target.get(), loadHidden, folder.get())));
    ASSERT_FALSE(jnihost::takePendingException(env));
    ASSERT_TRUE(hidden);
    // Any class of the wanted loader will do as the key to it; here it is the hidden class itself.
    bridge.useClassLoaderOf(env, hidden.get());
    EXPECT_TRUE(findHiddenOnAThread());
    EXPECT_EQ(takeCalls(), "hidden ping");
}

TEST_F(JniJavaBridgeTest, TheEngineCallsThroughTheProvidedBridge) {
    // The service keeps a pointer to a member of this fixture, so it is set back to null before
    // the test ends. The checks between are EXPECTs, which cannot skip that step.
    scenekit::Service<scenekit::JavaBridge>::provide(&bridge);
    EXPECT_TRUE(scenekit::callStaticVoid(kTarget, "ping", "()V"));
    EXPECT_FALSE(scenekit::callStaticVoid(kTarget, "missing", "()V"));
    EXPECT_TRUE(scenekit::callStaticObject(kTarget, "self", "()Lbridgefixture/Target;"));
    scenekit::Service<scenekit::JavaBridge>::provide(nullptr);
    EXPECT_EQ(takeCalls(), "ping\nself");
}

TEST(JniStrings, JavaTextBecomesUtf8AndBack) {
    JNIEnv* env = Jvm::env();
    for (const char* text : {"", "plain", "W\xC3\xA4sche", "\xF0\x9F\xA7\xBA basket"}) {
        LocalRef<jstring> java(env, jnihost::toJavaString(env, text));
        EXPECT_EQ(jnihost::toUtf8(env, java.get()), text);
    }
    EXPECT_EQ(jnihost::toUtf8(env, nullptr), "");
    // An unpaired surrogate cannot be UTF-8: it becomes U+FFFD.
    const jchar units[] = {0xD83E, u'a', 0xDDFA};
    // The length is passed because units has no terminating zero. The high half stands before an
    // 'a' and the low half stands last, so neither has its partner and two replacement characters
    // come out.
    LocalRef<jstring> broken(env, env->NewString(units, 3));
    // The literal is split because an 'a' straight after \xBD would be read as another hex digit.
    EXPECT_EQ(jnihost::toUtf8(env, broken.get()),
              "\xEF\xBF\xBD"
              "a\xEF\xBF\xBD");
}

TEST(JvmSettings, SystemPropertiesNameTheFoldersOrTheWorkingDirectoryDoes) {
    const jnihost::JvmSettings settings = jnihost::JvmSettings::fromSystemProperties(Jvm::env());
    const std::filesystem::path cwd = std::filesystem::current_path();
    // An absolute path is kept as given, while the relative log path below is joined to the
    // working directory.
    EXPECT_EQ(settings.assets, "/srv/lintleaf-assets");
    EXPECT_EQ(settings.defaultsFile, cwd / "UserDefault.xml");  // lintleaf.defaults is unset
    EXPECT_EQ(settings.logFile, cwd / "relative.log");
}

}  // namespace
