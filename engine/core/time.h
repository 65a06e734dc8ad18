// Time: frame durations, time scale and the fixed step, read through static accessors of the
// current world.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;                // seconds, scaled
    float unscaledDeltaTime = 0.0f;        // seconds, real
    float timeScale = 1.0f;                // >= 0
    float fixedDeltaTime = 0.02f;          // seconds of scaled time per physics step
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame (a stall, a pause) counts as this long
    double time = 0.0;                     // scaled seconds since start
    double unscaledTime = 0.0;             // real seconds since start (sum of frame durations)
    uint64_t frameCount = 0;               // frames stepped; the first frame is 1
    int targetFrameRate = -1;              // frames per second the window loop aims for; -1 = vsync
    bool multiTouchEnabled = true;
};

class Time {
  public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static double SinceStart();
    static double UnscaledSinceStart();
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
