// SPDX-License-Identifier: MIT
#include "LumButton.h"

using scenekit::MenuItem;
using scenekit::Node;

LumButton* LumButton::add(MenuItem* item, Node* parent) {
    LumButton* menu = makeMenu<LumButton>({item});
    if (parent) parent->addChild(menu, 0);
    return menu;
}

LumButton* LumButton::addAt(MenuItem* item, Node* parent, float x, float y) {
    LumButton* menu = add(item, parent);
    // Set after add, so it replaces the position the menu got on creation.
    menu->setPosition(x, y);
    return menu;
}

LumButton* LumButton::btnAddWithArray(LumArray* array) {
    return makeMenu<LumButton>(itemsOf(array));
}

std::vector<MenuItem*> LumButton::itemsOf(LumArray* array) {
    std::vector<MenuItem*> items;
    // A null array gives an empty list.
    for (int i = 0; array && i < array->fetchObjectCount(); ++i)
        if (auto* item = dynamic_cast<MenuItem*>(array->fetchObject(i))) items.push_back(item);
    return items;
}
