// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// The native side's entries as plain functions: what the Java side calls (through the JNI layer
// on a device, directly in the simulator). All run on the engine thread, with the host's
// Director and platform services in place.
//
// Called before the renderer exists (no application yet): the banner room is stored and picked
// up by the first scene; the advert natives show their message box and write the user default
// as usual; background and foreground do nothing, since there is nothing running to pause.

// Renderer initialisation, each time the GL surface is created. The first call (the director
// has no GL view yet) makes the application and runs it, which starts the splash screen. Later
// calls only rebuild the GL state after the context was lost: no scene is rebuilt, no object made,
// no game state changed. Sizes are surface pixels.
void nativeRendererInit(int surfaceWidth, int surfaceHeight);

// AndroidJNI.ScaleMyView(String): the banner room in percent, as decimal text.
void nativeScaleMyView(std::string_view percentText);
// AndroidJNI.isAdColonyAdAvailable(): a rewarded video is ready.
void nativeIsAdColonyAdAvailable();
// AndroidJNI.AdColonyVideoShown(): the rewarded video was shown.
void nativeAdColonyVideoShown();

// The activity paused and resumed: handed to the application's lifecycle callbacks.
void nativeEnteredBackground();
void nativeEnteringForeground();

// Lets go of the application object (hosts that end, tests that start over). The director and
// its scene are the host's and stay.
void nativeShutdown();

// The banner text as an integer: optional leading spaces and sign, then the leading decimal
// digits; no digits give 0. Numbers beyond the int range saturate, and the result is kept within
// [INT_MIN + 1, INT_MAX - 1] so that the stored report (n + 1) and its absolute value are always
// defined.
int parseBannerRoom(std::string_view text);
