/*
 * Sets up the turret game for tests and gives them direct pointers to its manager, turret and
 * screens. SetUp only registers the catalogue entries and the scene; a test fills in its random
 * script and then calls Open, which loads the scene and sets the pointers. Until then they are
 * null.
 */
#pragma once
// The turret game's scene, headless at 1/60 s a frame on a fresh data folder, with the
// catalogue entries registered as the app does and a random source the test scripts.
#include <memory>

#include "../ScriptedRandom.h"
#include "GameFixture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "games/template_ball/Register.h"
#include "games/template_ball/vorta/Ball.h"
#include "games/template_ball/vorta/Cell.h"
#include "games/template_ball/vorta/GameManager.h"
#include "games/template_ball/vorta/Player.h"
#include "games/template_ball/vorta/UIManager.h"
#include "games/template_ball/Scenes.h"

namespace velk_test {

using namespace Brevan::Vorta;
using template_ball_test::ScriptedRandom;

class VelkTest : public testing_support::GameTest {
protected:
    VelkTest() : GameTest("velk") {}
    void SetUp() override {
        GameTest::SetUp();
        Brevan::Zephin::Register(catalogue());
        engine::Registry r;
        VelkScene::Register(r);
    }
    void TearDown() override {
        GameTest::TearDown();
        catalogue().Remove("moru");
    }
    // The random source is swapped in after the load but before the first frame, so the draws of
    // that frame already follow the script. A failed ASSERT here leaves only this function, not
    // the test that called it.
    void Open() {
        ASSERT_TRUE(world().LoadScene("BallVelk"));
        gm = GameManager::instance();
        ASSERT_NE(gm, nullptr);
        gm->random = random;
        Frames(1);
        turret = gm->player.get();
        ui = gm->uiManager.get();
        ASSERT_TRUE(gm->playing());
    }
    // Skips empty handles and bricks already marked for destruction, which can still be in the
    // list.
    int Bricks() const {
        int n = 0;
        for (auto& t : gm->cells)
            if (t && !t->gameObject()->IsDestroying()) ++n;
        return n;
    }
    LevelUpCell* LevelUpBrick() const {
        for (auto& t : gm->cells)
            if (t)
                if (auto* c = t->gameObject()->GetComponent<LevelUpCell>()) return c;
        return nullptr;
    }

    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    GameManager* gm = nullptr;
    Player* turret = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace velk_test
