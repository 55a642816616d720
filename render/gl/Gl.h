#pragma once

// The one GL include of the renderer: OpenGL ES 3.0, which WebGL 2 shares.
#include <GLES3/gl3.h>
