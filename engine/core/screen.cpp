/*
 * Holds one surface size shared by all callers, clamped on writing so that divisions by width or
 * height never meet zero.
 */
#include "engine/core/screen.h"

#include <algorithm>

namespace engine {
namespace {
int gWidth = 1280;
int gHeight = 720;
}  // namespace

int Screen::Width() {
    return gWidth;
}
int Screen::Height() {
    return gHeight;
}
void Screen::SetSize(int width, int height) {
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}
float Screen::ReferenceScale() {
    // At 1280x720 both ratios are 0.667.
    return std::min(static_cast<float>(gWidth) / kReferenceWidth,
                    static_cast<float>(gHeight) / kReferenceHeight);
}

}  // namespace engine
