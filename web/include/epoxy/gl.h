#pragma once
// The browser build's stand-in for libepoxy (cmake/Web.cmake puts it on the include path): WebGL2
// through Emscripten's GLES 3 headers, which declare every function the renderer calls.
#include <GLES3/gl3.h>
