#pragma once

namespace scenekit {

// Service locator: the host (or a test) provides the one instance of an engine service, such as the
// director or the audio engine, and engine code finds it here. Nothing owns through this.
template <class T>
class Service {
public:
    static T* get() { return instance_; }
    static void provide(T* instance) { instance_ = instance; }

private:
    inline static T* instance_ = nullptr;
};

}  // namespace scenekit
