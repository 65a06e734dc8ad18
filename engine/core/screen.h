// Screen: the size of the surface the game draws to, in pixels. The window sets it; headless runs
// keep the default of 1280x720 unless told otherwise.
#pragma once

namespace engine {

class Screen {
  public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    static float Aspect() {
        return Height() > 0 ? static_cast<float>(Width()) / static_cast<float>(Height()) : 1.0f;
    }
    // Scale from the 1920x1080 reference canvas to pixels: the smaller of the two ratios keeps
    // a whole reference screen visible.
    static float ReferenceScale();
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;
};

}  // namespace engine
