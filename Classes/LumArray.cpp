// SPDX-License-Identifier: MIT
#include "LumArray.h"

LumArray* LumArray::create() {
    return scenekit::makeAutoreleased<LumArray>();
}

LumArray* LumArray::fromList(const std::vector<scenekit::Ref*>& objects) {
    if (objects.empty()) return nullptr;
    LumArray* array = create();
    for (scenekit::Ref* object : objects) array->setObject(object);
    return array;
}

void LumArray::setObject(scenekit::Ref* object) {
    if (object) objects_.emplace_back(object);
}

scenekit::Ref* LumArray::fetchObject(int index) const {
    // The range check comes first because the vector's operator[] makes none.
    if (index < 0 || index >= fetchObjectCount()) return nullptr;
    return objects_[static_cast<std::size_t>(index)].get();
}
