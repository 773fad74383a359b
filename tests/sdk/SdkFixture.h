#pragma once
// A world with a scripted host (or none) and the ad facade started.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/host/ScriptedHost.h"
#include "engine/input/Input.h"
#include "sdk/AdsManager.h"

class SdkTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::input::Init();
        UseHost(true);
    }
    void TearDown() override {
        engine::host::Install(nullptr);
        EngineTest::TearDown();
    }
    // A scripted host, or none at all.
    void UseHost(bool present) {
        if (present) {
            auto h = std::make_unique<engine::ScriptedHost>();
            scripted = h.get();
            engine::host::Install(std::move(h));
        } else {
            scripted = nullptr;
            engine::host::Install(nullptr);
        }
    }
    // The facade after its start (the channel is built then).
    Pellix::Ads::AdsManager* Facade() {
        auto* m = Pellix::Ads::AdsManager::Instance();
        if (!m->ads()) Frames(1);
        return m;
    }
    int Calls(const char* method) const { return scripted ? scripted->CountOf(method) : 0; }
    engine::ScriptedHost* scripted = nullptr;
};
