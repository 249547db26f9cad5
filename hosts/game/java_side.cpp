// SPDX-License-Identifier: MIT
#include "hosts/game/java_side.h"

#include "Classes/JavaClasses.h"

namespace gamehost {
namespace {
// Gives the game's calls into Java something to reach by filling the host's bridge with small
// handlers. The activity methods answer with this one object, and the advert call answers with an
// empty one.
constexpr scenekit::JavaObject kActivity{1};  // the one activity object of the stand-in side
}  // namespace

void registerJavaSide(scenekit::TableJavaBridge& bridge, std::function<void()> onGetInstance) {
    using namespace java_classes;
    auto returnsActivity = [](const scenekit::JavaArgs&) { return kActivity; };
    for (const char* method : {"showMore", "hideMore", "mainScreenTrue", "mainScreenFalse"})
        bridge.registerMethod(kGameActivity, method, kReturnsActivity, returnsActivity);
    // The handler keeps its own copy of the callback, since it runs after this function and its
    // parameter are gone.
    bridge.registerMethod(kGameActivity, "getInstance", kReturnsActivity,
                          [onGetInstance](const scenekit::JavaArgs&) {
                              // Calling an empty std::function throws, and the default argument is
                              // empty.
                              if (onGetInstance) onGetInstance();
                              return kActivity;
                          });
    bridge.registerMethod(kEngineActivity, "showInterstitialAd", kReturnsVoid,
                          [](const scenekit::JavaArgs&) { return scenekit::JavaObject{}; });
}

}  // namespace gamehost
