namespace scenekit {}
