/*
 * Creates an SDL window with an OpenGL context and translates SDL's event queue into the SDL-free
 * events WindowEvents works on. Open goes through a fixed sequence (video subsystem, GL
 * attributes, window, context, swap interval), and the destructor undoes it in reverse, also when
 * Open gives up halfway. Screen gets the drawable size at open and after a fullscreen toggle from
 * here, while resize events reach it through WindowEvents::Handle. PumpEvents converts pointer
 * positions to drawable pixels before handing them over and carries out the fullscreen toggle
 * Handle may ask for.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "engine/render/backend/gl_api.h"

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// The window's framebuffer: 24-bit depth packed with 8 bits of stencil, the pairing drivers keep.
constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;

// The header holds the window as void* so that including it pulls in no SDL types; the cast back
// is kept in this one place.
SDL_Window* Sdl(void* w) {
    return static_cast<SDL_Window*>(w);
}

// One row of the key table. Several scancodes may share a Key, as the two Shift keys do, but a
// scancode listed twice would only ever yield its first row.
struct ScancodeKey {
    SDL_Scancode scancode;
    Key key;
};

// By position, not by letter: WASD stays under the left hand on every keyboard layout.
constexpr ScancodeKey kKeys[] = {
    {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_Q, Key::Q},
    {SDL_SCANCODE_E, Key::E},
    {SDL_SCANCODE_R, Key::R},
    {SDL_SCANCODE_F, Key::F},
    {SDL_SCANCODE_G, Key::G},
    {SDL_SCANCODE_T, Key::T},
    {SDL_SCANCODE_P, Key::P},
    {SDL_SCANCODE_M, Key::M},
    {SDL_SCANCODE_C, Key::C},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_LSHIFT, Key::Shift},
    {SDL_SCANCODE_RSHIFT, Key::Shift},
    {SDL_SCANCODE_F1, Key::F1},
    {SDL_SCANCODE_F2, Key::F2},
    {SDL_SCANCODE_F3, Key::F3},
    {SDL_SCANCODE_F4, Key::F4},
    {SDL_SCANCODE_F5, Key::F5},
    {SDL_SCANCODE_F6, Key::F6},
    {SDL_SCANCODE_F7, Key::F7},
    {SDL_SCANCODE_F8, Key::F8},
    {SDL_SCANCODE_F9, Key::F9},
    {SDL_SCANCODE_F10, Key::F10},
    {SDL_SCANCODE_F11, Key::F11},
    {SDL_SCANCODE_F12, Key::F12},
    {SDL_SCANCODE_0, Key::Num0},
    {SDL_SCANCODE_1, Key::Num1},
    {SDL_SCANCODE_2, Key::Num2},
    {SDL_SCANCODE_3, Key::Num3},
    {SDL_SCANCODE_4, Key::Num4},
    {SDL_SCANCODE_5, Key::Num5},
    {SDL_SCANCODE_6, Key::Num6},
    {SDL_SCANCODE_7, Key::Num7},
    {SDL_SCANCODE_8, Key::Num8},
    {SDL_SCANCODE_9, Key::Num9},
};
}  // namespace

// Linear search through the table. A scancode without a row gives Key::Unknown, which
// WindowEvents::Handle drops, so a new game key needs a row before its presses arrive.
Key Window::KeyFromScancode(int scancode) {
    for (const ScancodeKey& k : kKeys) {
        if (k.scancode == scancode) return k.key;
    }
    return Key::Unknown;
}

std::unique_ptr<Window> Window::Open(const Options& options, std::string* error) {
    // Copies SDL's error text right away, before the return destroys a half-built Window whose
    // destructor makes further SDL calls.
    auto fail = [error](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
    };
    // SDL counts subsystem inits, and ~Window gives back exactly one, so a Window is constructed
    // only after this has succeeded.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail("no video driver");
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. From here on an early return runs
    // ~Window, which skips the handles that are still null.
    std::unique_ptr<Window> out(new Window());
    // Touches arrive as fingers; SDL must not turn mouse clicks into extra touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both; later changes would not reach this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws the frame straight into the window, depth tested: no offscreen copy.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
    // With ALLOW_HIGHDPI the drawable can have more pixels than the window has points, which is
    // why PumpEvents scales mouse positions.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    out->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
    if (out->window == nullptr) {
        fail("no window");
        return nullptr;
    }
    out->context = SDL_GL_CreateContext(Sdl(out->window));
    if (out->context == nullptr) {
        fail("no OpenGL 3.3 core context");
        return nullptr;
    }
    // The swap interval applies to the current context, so the context is made current first.
    SDL_GL_MakeCurrent(Sdl(out->window), out->context);
    // A refused vsync is logged and the window still opens. A failure to switch vsync off is
    // ignored.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        Log::Info(Format("Window: no vsync here ({0}); frames are paced by the loop.", {SDL_GetError()}));
    }
    // Gives Screen a valid size before the first frame, without waiting for a resize event.
    out->UpdateScreenSize();
    return out;
}

// The context goes before the window it was made for, and the subsystems last. GL objects have to
// be deleted before this runs, since their deletion needs the context.
Window::~Window() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(Sdl(window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Sdl(window), &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(Sdl(window), &w, &h);
    return h;
}

void Window::UpdateScreenSize() {
    Screen::SetSize(DrawableWidth(), DrawableHeight());
}

bool Window::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP is a mask of several bits that includes SDL_WINDOW_FULLSCREEN,
    // so "not zero" is true for either kind of fullscreen.
    return (SDL_GetWindowFlags(Sdl(window)) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
    if (SDL_SetWindowFullscreen(Sdl(window), IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(Format("Window: fullscreen could not be toggled: {0}", {SDL_GetError()}));
    }
    // Reads the real drawable size, so it is also right when the toggle failed and nothing
    // changed.
    UpdateScreenSize();
}

void Window::Present() {
    SDL_GL_SwapWindow(Sdl(window));
}

// Has to run before Present, because the back buffer's contents are undefined after a swap. With
// an empty drawable it returns false with the sizes set and rgb untouched. It leaves framebuffer 0
// bound for reading and the pack alignment at 1.
bool Window::ReadBackBuffer(int& width, int& height, std::vector<uint8_t>& rgb) const {
    width = DrawableWidth();
    height = DrawableHeight();
    if (width <= 0 || height <= 0) return false;
    const size_t row = static_cast<size_t>(width) * 3;
    rgb.resize(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // GL pads rows to 4 bytes by default. A 1281 pixel wide row is 3843 bytes and would be written
    // as 3844, running past the tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    // GL rows run bottom up.
    for (int y = 0; y < height / 2; ++y) {
        // Swaps row y with its mirror row. With height 5, rows 0 and 4 and rows 1 and 3 change
        // places, and the middle row 2 stays.
        std::swap_ranges(rgb.begin() + static_cast<std::ptrdiff_t>(y * row),
                         rgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         rgb.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
    return glGetError() == GL_NO_ERROR;
}

// Drains the SDL queue: each event is either translated into a WindowEvents::Event and passed to
// Handle, or skipped.
void Window::PumpEvents(World& world) {
    using Kind = WindowEvents::Event::Kind;
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(Sdl(window), &windowW, &windowH);
    const float drawableW = static_cast<float>(DrawableWidth()),
                drawableH = static_cast<float>(DrawableHeight());
    // Mouse positions come in screen points; on a HiDPI screen the drawable has more pixels.
    const float scaleX = windowW > 0 ? drawableW / static_cast<float>(windowW) : 1.0f;
    // A window 1280 points wide with a 2560 pixel drawable gives a scale of 2, so a click at x =
    // 100 becomes pixel 200. A zero window size falls back to 1 instead of dividing by zero.
    const float scaleY = windowH > 0 ? drawableH / static_cast<float>(windowH) : 1.0f;

    SDL_Event sdl;
    while (SDL_PollEvent(&sdl)) {
        WindowEvents::Event e;
        switch (sdl.type) {
            case SDL_QUIT:
                e.kind = Kind::Quit;
                break;
            case SDL_WINDOWEVENT:
                switch (sdl.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        e.kind = Kind::Quit;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        e.kind = Kind::FocusLost;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        e.kind = Kind::FocusGained;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        e.kind = Kind::Minimized;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        e.kind = Kind::Restored;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        e.kind = Kind::Resized;
                        // The size is asked for again in pixels, since the SDL event itself
                        // carries it in screen points.
                        SDL_GL_GetDrawableSize(Sdl(window), &e.width, &e.height);
                        break;
                    default:
                        // Continues the poll loop, not the switch. Breaking out instead would pass
                        // on an event whose kind is still the default, Quit, and end the game.
                        continue;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                e.kind = sdl.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
                // SDL also makes up mouse events from touches and marks them with this id; Handle
                // drops them, so that a touch does not count twice.
                e.fromTouch = sdl.button.which == SDL_TOUCH_MOUSEID;
                e.leftButton = sdl.button.button == SDL_BUTTON_LEFT;
                e.pixels = {static_cast<float>(sdl.button.x) * scaleX,
                            static_cast<float>(sdl.button.y) * scaleY};
                break;
            case SDL_MOUSEMOTION:
                e.kind = Kind::MouseMove;
                e.fromTouch = sdl.motion.which == SDL_TOUCH_MOUSEID;
                e.pixels = {static_cast<float>(sdl.motion.x) * scaleX,
                            static_cast<float>(sdl.motion.y) * scaleY};
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                e.kind = sdl.type == SDL_FINGERDOWN ? Kind::FingerDown
                         : sdl.type == SDL_FINGERUP ? Kind::FingerUp
                                                    : Kind::FingerMove;
                e.finger = static_cast<int64_t>(sdl.tfinger.fingerId);
                // Finger positions come normalised to 0..1 of the window.
                e.pixels = {sdl.tfinger.x * drawableW, sdl.tfinger.y * drawableH};
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                e.kind = sdl.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
                // Uses the scancode, not the keycode, because the table goes by key position.
                e.key = KeyFromScancode(sdl.key.keysym.scancode);
                e.repeat = sdl.key.repeat != 0;
                break;
            default:
                continue;
        }
        // Handle has no access to the window, so it only reports the request and the toggle
        // happens here.
        if (events.Handle(e, world) == WindowEvents::Action::ToggleFullscreen) ToggleFullscreen();
    }
}

}  // namespace engine
