#include "HelloWorld.h"

#include "LayerFactory.h"

scenekit::Scene* HelloWorld::scene() {
    return sceneWithLayer<HelloWorld>();
}

HelloWorld* HelloWorld::create() {
    return createLayer<HelloWorld>();
}

bool HelloWorld::init() {
    return Layer::init();
}
