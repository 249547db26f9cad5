// SPDX-License-Identifier: MIT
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

// Makes an object the engine's service of type T for as long as this handle lives.
template <class T>
class ProvidedService {
public:
    explicit ProvidedService(T& instance) : instance_(&instance) { Service<T>::provide(instance_); }
    ~ProvidedService() {
        if (Service<T>::get() == instance_) Service<T>::provide(nullptr);
    }
    ProvidedService(const ProvidedService&) = delete;
    ProvidedService& operator=(const ProvidedService&) = delete;

private:
    T* instance_;
};

}  // namespace scenekit
