#pragma once
// A random source whose draws a test chooses: each draw takes the next scripted value of its
// kind (a fraction of the range for real draws, a whole number for integer draws, clamped into
// the range) and, when the script has run out, the fallback.
#include <algorithm>
#include <deque>
#include <functional>

#include "games/template_ball/utils/RandomSource.h"

namespace template_ball_test {

class ScriptedRandom : public Brevan::Utils::RandomSource {
public:
    // Real draws: the share of the way from min to max (0 gives min, 1 gives max).
    std::deque<float> shares;
    float fallbackShare = 0;
    // Whole-number draws: the value itself, kept within [min, max).
    std::deque<int> wholes;
    std::function<int(int, int)> fallbackWhole = [](int min, int) { return min; };

    float Range(float min, float max) override {
        float share = fallbackShare;
        if (!shares.empty()) {
            share = shares.front();
            shares.pop_front();
        }
        return min + (max - min) * share;
    }
    int Range(int min, int max) override {
        if (max <= min) return min;
        int v = fallbackWhole(min, max);
        if (!wholes.empty()) {
            v = wholes.front();
            wholes.pop_front();
        }
        return std::clamp(v, min, max - 1);
    }
};

}  // namespace template_ball_test
