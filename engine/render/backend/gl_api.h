// The OpenGL entry points, for the render backend's .cpp files only: no public header of the
// engine includes this (game code never sees a GL or SDL header).
//
// Desktop GL 3.3 core through SDL's headers with prototypes (Mesa exports every entry point, so no
// loader is needed on Linux). Everything the backend calls is also in OpenGL ES 3.0, for the
// mobile port: no geometry shaders, no polygon modes, no base-instance draws, no buffer mapping.
// The one exception is the fragment count benchmarks ask for (Renderer::SetCountFragments), which
// play never turns on.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <SDL_opengl.h>
