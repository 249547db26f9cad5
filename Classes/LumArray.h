// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "LumNullTerminated.h"
#include "scenekit/base/ref.h"

// An array of reference-counted objects; it retains its elements while it holds them.
class LumArray : public scenekit::Ref {
public:
    static LumArray* create();
    // A new autoreleased array of `first` and the following objects up to a null; null (and no
    // array) when `first` is null.
    template <class... Rest>
    requires(std::is_convertible_v<Rest, scenekit::Ref*>&&...) static LumArray* setObjects(
        scenekit::Ref* first, Rest... rest) {
        return fromList(lumListUntilNull<scenekit::Ref>(first, rest...));
    }

    void setObject(scenekit::Ref* object);  // a null is not stored
    int fetchObjectCount() const { return static_cast<int>(objects_.size()); }
    scenekit::Ref* fetchObject(int index) const;  // null outside 0..count-1

private:
    static LumArray* fromList(const std::vector<scenekit::Ref*>& objects);
    std::vector<scenekit::RefPtr<scenekit::Ref>> objects_;
};
