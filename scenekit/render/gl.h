// SPDX-License-Identifier: MIT
#pragma once

// The one place the renderer includes OpenGL ES 2 from.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
