#pragma once
// Frame time. The loop sets these; everyone reads them.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime() { return s.deltaTime; }             // scaled frame time (fixed step inside FixedUpdate)
    static float unscaledDeltaTime() { return s.unscaledDelta; }
    static float time() { return static_cast<float>(s.time); }   // scaled game clock
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s.realtime); }
    static double timeAsDouble() { return s.time; }
    static double realtimeAsDouble() { return s.realtime; }
    static float timeScale() { return s.timeScale; }
    static void setTimeScale(float v) { s.timeScale = v < 0 ? 0 : v; }
    static int64_t frameCount() { return s.frameCount; }
    static float fixedDeltaTime() { return s.fixedDelta; }
    static void setFixedDeltaTime(float v) { s.fixedDelta = v; }
    static float maximumDeltaTime() { return s.maxDelta; }       // cap on one frame's game time (catch-up limit)
    static bool inFixedStep() { return s.inFixed; }
    // Frames a second the desktop loop waits for (engine/platform/FrameClock.h); 0 or less runs
    // as fast as it can. Headless runs step exactly 1/60 s whatever a game sets here.
    static int targetFrameRate() { return s.targetFrameRate; }
    static void setTargetFrameRate(int fps) { s.targetFrameRate = fps > 1000 ? 1000 : fps; }

    struct State {
        float deltaTime = 0, unscaledDelta = 0;
        double time = 0, unscaledTime = 0, realtime = 0;
        float timeScale = 1, fixedDelta = 0.02f, maxDelta = 1.0f / 3.0f;
        float frameDelta = 0;     // the frame's scaled delta, restored after the fixed steps
        double fixedAccumulator = 0, fixedTime = 0;
        int64_t frameCount = 0;
        int targetFrameRate = 60;
        bool inFixed = false;
    };
    static State s;  // written by the loop only
};

}  // namespace engine
