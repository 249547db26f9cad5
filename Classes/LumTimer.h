// SPDX-License-Identifier: MIT
#pragma once

#include <concepts>

#include "scenekit/nodes/node.h"
#include "scenekit/scheduler/scheduler.h"

// Schedules on a node (normally the scene's layer) calling one of its member functions with the
// elapsed time. A schedule lives until it is cancelled, its count is used up or the node leaves
// the running scene; the node is kept alive while its call-back runs. Scheduling a function that
// is already scheduled on the node only changes its interval.
class LumTimer {
public:
    LumTimer() = delete;

    // Every `interval` seconds (0: every frame) until cancelled.
    template <class T, class U>
    requires std::derived_from<T, scenekit::Node> && std::derived_from<T, U>
    static void LumSchedule(T* node, void (U::*fn)(float), float interval = 0) {
        LumSchedule(node, fn, interval, scenekit::kRepeatForever, 0);
    }
    // First after `delay`, then every `interval`, `repeat` more times.
    template <class T, class U>
    requires std::derived_from<T, scenekit::Node> && std::derived_from<T, U>
    static void LumSchedule(T* node, void (U::*fn)(float), float interval, unsigned repeat,
                            float delay) {
        if (!node || !fn) return;
        U* self = node;
        node->schedule(
            scenekit::scheduleKey(fn), [self, fn](float dt) { (self->*fn)(dt); }, interval, repeat,
            delay);
    }
    // Once, `delay` seconds from now.
    template <class T, class U>
    requires std::derived_from<T, scenekit::Node> && std::derived_from<T, U>
    static void LumScheduleOnce(T* node, void (U::*fn)(float), float delay) {
        LumSchedule(node, fn, 0, 0, delay);
    }
    template <class T, class U>
    requires std::derived_from<T, scenekit::Node> && std::derived_from<T, U>
    static void LumUnschedule(T* node, void (U::*fn)(float)) {
        if (node && fn) node->unschedule(scenekit::scheduleKey(fn));
    }

    static void LumUnscheduleAllSelectors(scenekit::Node* node) {
        if (node) node->unscheduleAllSelectors();
    }
    // Schedules and actions together.
    static void LumPauseSchedulerAndActions(scenekit::Node* node) {
        if (node) node->pauseSchedulerAndActions();
    }
    static void LumResumeSchedulerAndActions(scenekit::Node* node) {
        if (node) node->resumeSchedulerAndActions();
    }
    // The node's own update(dt), every frame.
    static void LumScheduleUpdate(scenekit::Node* node) {
        if (node) node->scheduleUpdate();
    }
    static void LumUnscheduleUpdate(scenekit::Node* node) {
        if (node) node->unscheduleUpdate();
    }
    // Calls the node's update once, now.
    static void LumUpdate(scenekit::Node* node, float dt) {
        if (node) node->update(dt);
    }
};
