// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/base/ref.h"
#include "scenekit/director/gl_view.h"

namespace scenekit {

// The engine's application: a game derives from it and answers the platform's lifecycle. The
// platform makes one, hands it its drawing surface with run(), and later tells it when the app
// goes to the background and comes back. While it lives it is Application::get().
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* get();

    // Starts the application on the platform's surface; the launch callback runs at once.
    bool run(GLView* view);
    // The surface the platform handed to run(); null before it.
    GLView* platformView() const { return view_.get(); }

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

private:
    RefPtr<GLView> view_;
};

}  // namespace scenekit
