// SPDX-License-Identifier: MIT
#include "scenekit/director/application.h"

#include "scenekit/base/service.h"

namespace scenekit {

// Publishes the application as the current one from construction to destruction.
Application::Application() {
    Service<Application>::provide(this);
}

Application::~Application() {
    // A later application may have taken the slot; it must stay registered.
    if (Service<Application>::get() == this) Service<Application>::provide(nullptr);
}

Application* Application::get() {
    return Service<Application>::get();
}

bool Application::run(GLView* view) {
    // Stored first so the launch callback can use platformView().
    view_ = view;
    return applicationDidFinishLaunching();
}

}  // namespace scenekit
