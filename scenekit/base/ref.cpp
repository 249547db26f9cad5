// SPDX-License-Identifier: MIT
#include "scenekit/base/ref.h"

#include <algorithm>
#include <cassert>

namespace scenekit {

Ref::~Ref() = default;

void Ref::release() {
    assert(refs_ > 0 && "release of a dead object");
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    thread_local AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may run destructors that autorelease more objects; keep going until empty.
    while (!objects_.empty()) {
        // Swapping the list out first lets destructors add to objects_ without invalidating the
        // loop's iterators; the outer loop picks those up.
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace scenekit
