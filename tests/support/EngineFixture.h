#pragma once
// Runs the engine without a window at exactly 1/60 s a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/World.h"
#include "engine/runtime/Time.h"

namespace testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        // Every test draws from the sequence a fresh process starts with, whatever ran before it.
        engine::Random::InitState(engine::Random::kDefaultSeed);
        hook_ = engine::AddLogHook([this](engine::LogLevel l, std::string_view t) {
            logs.push_back({l, std::string(t)});
        });
    }
    void TearDown() override {
        engine::RemoveLogHook(hook_);
        engine::World::Reset();
    }
    engine::World& world() { return engine::World::Get(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world().Step(kFrame);
    }
    // Steps until the predicate holds; returns the number of frames taken, or -1 after max.
    template <class P>
    int FramesUntil(P pred, int max = 100000) {
        for (int i = 1; i <= max; ++i) {
            world().Step(kFrame);
            if (pred()) return i;
        }
        return -1;
    }
    bool Logged(engine::LogLevel level, std::string_view part) const {
        for (auto& l : logs)
            if (l.first == level && l.second.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::pair<engine::LogLevel, std::string>> logs;

private:
    int hook_ = 0;
};

}  // namespace testing_support
