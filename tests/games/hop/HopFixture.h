#pragma once
// The hop scene, headless at 1/60 s a frame, on a fresh data folder and stored settings, with the
// game's catalogue entry registered as the app does.
#include <deque>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "core/data/ReliveData.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "games/hop/GameMgr.h"
#include "games/hop/HopScene.h"
#include "games/hop/JumpPlayer.h"
#include "games/hop/Register.h"
#include "games/hop/Stages.h"

namespace hop_test {

using namespace MiniGamesJump;
using engine::Vec3;

// A random source that answers from a script and otherwise with the low end, and records what
// it was asked.
struct ScriptedRandom {
    std::deque<int> ints;
    std::deque<float> reals;
    std::vector<std::pair<int, int>> intCalls;
    std::vector<std::pair<float, float>> realCalls;
    int Int(int lo, int hi) {
        intCalls.push_back({lo, hi});
        if (ints.empty()) return lo;
        int v = ints.front();
        ints.pop_front();
        return v;
    }
    float Real(float lo, float hi) {
        realCalls.push_back({lo, hi});
        if (reals.empty()) return lo;
        float v = reals.front();
        reals.pop_front();
        return v;
    }
    void Clear() {
        intCalls.clear();
        realCalls.clear();
    }
};

class HopTest : public testing_support::GameTest {
protected:
    HopTest() : GameTest("hop") {}
    void SetUp() override {
        GameTest::SetUp();
        ReliveData::ResetForRun();
        HopScene::ResetStatics();
        MiniGamesJump::Register(MiniGamesHall::GameCatalogue::Get());
        engine::Registry r;
        HopScene::Register(r);
    }
    // Loads the scene with the scripted random source; `beforeStart` runs before the first frame.
    template <class F>
    void Open(F beforeStart) {
        ASSERT_TRUE(world().LoadScene("JumpNew"));
        gm = GameMgr::Instance();
        ASSERT_NE(gm, nullptr);
        gm->randomRange = [this](int lo, int hi) { return rnd.Int(lo, hi); };
        gm->randomReal = [this](float lo, float hi) { return rnd.Real(lo, hi); };
        beforeStart();
        Frames(1);
        piece = gm->Player.get();
        ASSERT_NE(piece, nullptr);
    }
    void Open() {
        Open([] {});
    }
    // Until the piece has dropped in and input is on.
    void WaitForInput() { ASSERT_GT(FramesUntil([this] { return gm->EnableInput(); }, 200), 0); }

    engine::Transform* Parent() const { return piece->_transParent.get(); }
    // Puts the piece above a point and runs the landing test there.
    void LandAt(float x, float z) {
        Parent()->setLocalPosition({x, 0.66f, z});
        piece->CheckStatus();
    }
    // Holds the pointer for `frames` frames and lets go, then waits out the hop.
    void Press(int frames) {
        engine::input::InjectPointerDown(0, {360, 400});
        Frames(frames);
        engine::input::InjectPointerUp(0, {360, 400});
        Frames(1);
    }
    void Hop(int frames) {
        Press(frames);
        Frames(26);  // the 0.4 s hop and the landing test
    }

    ScriptedRandom rnd;
    GameMgr* gm = nullptr;
    JumpPlayer* piece = nullptr;
};

}  // namespace hop_test
