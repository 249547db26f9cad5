// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/nodes/scene.h"

// A new scene for a screen id (ScreenId): 1 home … 7 clothesline; null for any other id.
scenekit::Scene* sceneForScreen(int id);
