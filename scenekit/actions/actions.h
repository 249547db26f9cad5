// SPDX-License-Identifier: MIT
#pragma once

// Every engine action, for code that builds animations.
#include "scenekit/actions/animate.h"
#include "scenekit/actions/call_func.h"
#include "scenekit/actions/delay.h"
#include "scenekit/actions/ease.h"
#include "scenekit/actions/fade.h"
#include "scenekit/actions/grid_action.h"
#include "scenekit/actions/grid_actions.h"
#include "scenekit/actions/instant.h"
#include "scenekit/actions/jump.h"
#include "scenekit/actions/move.h"
#include "scenekit/actions/progress.h"
#include "scenekit/actions/repeat.h"
#include "scenekit/actions/rotate.h"
#include "scenekit/actions/scale.h"
#include "scenekit/actions/sequence.h"
#include "scenekit/actions/spawn.h"
#include "scenekit/actions/tile_actions.h"
#include "scenekit/actions/tint.h"
