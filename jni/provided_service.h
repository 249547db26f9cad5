#pragma once

#include "scenekit/base/service.h"

namespace jnihost {

// Makes an object the engine's service of type T for as long as this lives.
template <class T>
class ProvidedService {
public:
    explicit ProvidedService(T& instance) : instance_(&instance) {
        scenekit::Service<T>::provide(instance_);
    }
    ~ProvidedService() {
        if (scenekit::Service<T>::get() == instance_) scenekit::Service<T>::provide(nullptr);
    }
    ProvidedService(const ProvidedService&) = delete;
    ProvidedService& operator=(const ProvidedService&) = delete;

private:
    T* instance_;
};

}  // namespace jnihost
