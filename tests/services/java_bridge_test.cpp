// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>

#include "scenekit/base/service.h"
#include "scenekit/bridge/jni_signature.h"
#include "scenekit/bridge/table_java_bridge.h"
#include "tests/services/service_fixture.h"

using namespace scenekit;
using service_testing::TraceCapture;

namespace {

// Checks static Java calls through a bridge that is a table of C++ handlers, so no Java virtual
// machine is needed. The fixture registers handlers that note their method name in `called` and
// provides the bridge as the service, where callStaticVoid and callStaticObject find it. Captured
// events and log lines then tell three outcomes apart: a call that ran is traced, a failed lookup
// is silent, and a call that does not fit its signature is logged. The last two tests need no
// service and cover registration and the parsing of signatures.
constexpr const char* kActivity = "com/orlavo/lintleaf/lintleaf";
// Repeats the class path of kActivity between "L" and ";", so the two have to change together.
constexpr const char* kReturnsActivity = "()Lcom/orlavo/lintleaf/lintleaf;";
constexpr const char* kEngineActivity = "com/corvane/scenekit/lib/SceneKitActivity";

// A bridge with the game activity's methods, provided as the service while it lives.
class JavaBridgeTest : public ::testing::Test {
protected:
    JavaBridgeTest() {
        for (const char* method : {"mainScreenTrue", "mainScreenFalse", "showMore", "hideMore"}) {
            // The handler copies the pointer `method`, which stays good after the loop because it
            // points to a string literal.
            bridge.registerMethod(kActivity, method, kReturnsActivity,
                                  [this, method](const JavaArgs&) {
                                      called.emplace_back(method);
                                      // Must not be an empty object, since the object form is
                                      // judged found by converting its result to bool.
                                      return JavaObject{42};
                                  });
        }
        bridge.registerMethod(kEngineActivity, "showInterstitialAd", "()V",
                              [this](const JavaArgs&) {
                                  called.emplace_back("showInterstitialAd");
                                  return JavaObject{};
                              });
        bridge.registerMethod(
            kActivity, "call_multilang", "(Ljava/lang/String;)V", [this](const JavaArgs& args) {
                // Reads the argument without a check: the bridge compares the arguments with the
                // signature before it runs a handler.
                called.push_back("call_multilang " + std::get<std::string>(args[0]));
                return JavaObject{};
            });
        Service<JavaBridge>::provide(&bridge);
    }
    // The service holds a plain pointer to a member, so it is cleared here, before the members are
    // destroyed and the next test starts.
    ~JavaBridgeTest() override { Service<JavaBridge>::provide(nullptr); }

    TraceCapture capture;
    TableJavaBridge bridge;
    std::vector<std::string> called;
};

TEST_F(JavaBridgeTest, FoundCallsRunAndAreTracedMissingOnesDoNothing) {
    struct Case {
        const char* name;
        const char* classPath;
        const char* method;
        const char* signature;
        bool voidForm;
        bool found;
    };
    // Class, method and signature must all match. hideMore is registered, but with the signature
    // that returns an object, so asking for "()V" finds nothing.
    const Case cases[] = {
        {"object form", kActivity, "mainScreenTrue", kReturnsActivity, false, true},
        {"void form", kEngineActivity, "showInterstitialAd", "()V", true, true},
        {"unknown class", "com/orlavo/other/Activity", "showMore", kReturnsActivity, false, false},
        {"dotted class path", "com.orlavo.lintleaf.lintleaf", "showMore", kReturnsActivity, false,
         false},
        {"unknown method", kActivity, "getAd2", kReturnsActivity, false, false},
        {"other signature", kActivity, "hideMore", "()V", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        called.clear();
        capture.events.clear();
        // The void form reports by its bool, the object form by whether the object it returns is
        // set.
        const bool found =
            c.voidForm ? callStaticVoid(c.classPath, c.method, c.signature)
                       : static_cast<bool>(callStaticObject(c.classPath, c.method, c.signature));
        EXPECT_EQ(found, c.found);
        // Whole lists are compared, so a handler that ran twice would fail as well.
        EXPECT_EQ(called,
                  c.found ? std::vector<std::string>{c.method} : std::vector<std::string>{});
        const std::string traced =
            std::string("java ") + c.classPath + " " + c.method + " " + c.signature;
        EXPECT_EQ(capture.events,
                  c.found ? std::vector<std::string>{traced} : std::vector<std::string>{});
    }
    EXPECT_TRUE(capture.logs.empty());  // failed lookups are silent
}

TEST_F(JavaBridgeTest, ArgumentsReachTheHandler) {
    EXPECT_TRUE(
        callStaticVoid(kActivity, "call_multilang", "(Ljava/lang/String;)V", {std::string("3")}));
    EXPECT_EQ(called, std::vector<std::string>{"call_multilang 3"});
}

TEST_F(JavaBridgeTest, CallsThatDoNotFitTheSignatureAreLoggedAndNotMade) {
    // Lookup and call are done apart here, because the lookups have to succeed for the misfit to
    // show up only in the call.
    std::optional<JavaStaticMethod> object =
        bridge.findStaticMethod(kActivity, "showMore", kReturnsActivity);
    std::optional<JavaStaticMethod> withString =
        bridge.findStaticMethod(kActivity, "call_multilang", "(Ljava/lang/String;)V");
    ASSERT_TRUE(object && withString);
    bridge.callStaticVoidMethod(*object);           // wrong form
    bridge.callStaticVoidMethod(*withString);       // missing argument
    bridge.callStaticVoidMethod(*withString, {3});  // wrong type
    EXPECT_FALSE(bridge.callStaticObjectMethod(*withString, {std::string("3")}));  // wrong form
    EXPECT_TRUE(called.empty());
    EXPECT_TRUE(capture.events.empty());
    // One line for each of the four refused calls; the lookups before them add none.
    EXPECT_EQ(capture.logs.size(), 4u);
}

TEST_F(JavaBridgeTest, WithoutABridgeNothingIsFound) {
    // The bridge still holds its methods, so the failed call below comes from the missing service
    // alone.
    Service<JavaBridge>::provide(nullptr);
    EXPECT_FALSE(callStaticVoid(kEngineActivity, "showInterstitialAd", "()V"));
    EXPECT_TRUE(called.empty());
}

TEST(TableJavaBridge, RejectsRegistrationsNotInJniForm) {
    TableJavaBridge bridge;
    auto none = [](const JavaArgs&) { return JavaObject{}; };
    // Each registration breaks one part: dots in the class path, a space in the method name, and a
    // signature without a return type.
    EXPECT_THROW(bridge.registerMethod("com.orlavo.lintleaf.lintleaf", "showMore", "()V", none),
                 std::invalid_argument);
    EXPECT_THROW(bridge.registerMethod(kActivity, "show More", "()V", none), std::invalid_argument);
    EXPECT_THROW(bridge.registerMethod(kActivity, "showMore", "()", none), std::invalid_argument);
}

TEST(JniSignature, ParsesParametersAndReturnType) {
    struct Case {
        const char* text;
        bool valid;
        std::vector<std::string> parameters;
        const char* returnType;
    };
    // Parameters are split one type at a time and an array keeps its brackets:
    // "(Ljava/lang/String;I[BJ)Z" gives the string class, "I", "[B" and "J", and returns "Z". "V"
    // is accepted only as a return type, and nothing may follow it.
    const Case cases[] = {
        {"()V", true, {}, "V"},
        {"()Lcom/orlavo/lintleaf/lintleaf;", true, {}, "Lcom/orlavo/lintleaf/lintleaf;"},
        {"(Ljava/lang/String;I[BJ)Z", true, {"Ljava/lang/String;", "I", "[B", "J"}, "Z"},
        {"([[Ljava/lang/Object;)[I", true, {"[[Ljava/lang/Object;"}, "[I"},
        {"", false, {}, ""},
        {"V", false, {}, ""},
        {"()", false, {}, ""},
        {"(V)V", false, {}, ""},
        {"(I", false, {}, ""},
        {"(Ljava/lang/String)V", false, {}, ""},
        {"(L;)V", false, {}, ""},
        {"()VV", false, {}, ""},
        {"(Ljava.lang.String;)V", false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<JniSignature> parsed = JniSignature::parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.valid);
        // Invalid texts end here, so their empty last columns are never compared.
        if (!parsed) continue;
        EXPECT_EQ(parsed->parameters, c.parameters);
        EXPECT_EQ(parsed->returnType, c.returnType);
    }
}

}  // namespace
