/*
 * Builds a hidden SDL window with an OpenGL 3.3 core context and owns both until destruction. Each
 * handle is stored as soon as it exists, so a Create that returns early leaves the destructor to
 * release just what was made.
 */
#include "engine/render/offscreen_context.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/screen.h"

namespace engine {
namespace {
// SDL keeps only its latest error, so call this before any cleanup that could replace it.
void Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
}
}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string* error) {
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        // SDL picks its driver during video init, so the hint must come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, "no video driver");
        return nullptr;
    }
    // Made only after init succeeds, because the destructor quits the subsystem unconditionally.
    std::unique_ptr<OffscreenContext> out(new OffscreenContext());
    // SDL reads these attributes while creating the window and context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own depth target; the window's framebuffer only receives colour.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window =
        SDL_CreateWindow("Trattoria (offscreen)", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        Fail(error, "no window");
        return nullptr;  // the destructor releases the video subsystem
    }
    out->window = window;
    out->context = SDL_GL_CreateContext(window);
    if (out->context == nullptr) {
        Fail(error, "no OpenGL 3.3 core context");
        return nullptr;  // the destructor closes the window
    }
    out->width = width;
    out->height = height;
    out->MakeCurrent();
    Screen::SetSize(width, height);
    return out;
}

void OffscreenContext::MakeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window), context);
}

// Releases in reverse order of creation. SDL counts subsystem inits, so video stays up while
// another user holds it.
OffscreenContext::~OffscreenContext() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(static_cast<SDL_Window*>(window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine
