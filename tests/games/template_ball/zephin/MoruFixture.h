#pragma once
// The ball-and-bricks scene, headless at 1/60 s a frame on a fresh data folder, with the game's
// catalogue entry registered as the app does and a random source the test scripts (by default
// every column of a new line stays empty).
#include <memory>
#include <vector>

#include "../ScriptedRandom.h"
#include "GameFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "games/template_ball/Register.h"
#include "games/template_ball/zephin/AddBall.h"
#include "games/template_ball/zephin/Ball.h"
#include "games/template_ball/zephin/Cell.h"
#include "games/template_ball/zephin/GameManager.h"
#include "games/template_ball/Scenes.h"
#include "games/template_ball/zephin/Player.h"
#include "games/template_ball/zephin/UIManager.h"
#include "games/template_ball/zephin/UIPlayAgain.h"

namespace moru_test {

using namespace Brevan::Zephin;
using template_ball_test::ScriptedRandom;

class MoruTest : public testing_support::GameTest {
protected:
    MoruTest() : GameTest("moru") {}
    void SetUp() override {
        GameTest::SetUp();
        Brevan::Zephin::Register(catalogue());
        engine::Registry r;
        MoruScene::Register(r);
        random->fallbackShare = 1;  // a draw at the top of every range: empty columns
    }
    void TearDown() override {
        GameTest::TearDown();
        catalogue().Remove("velk");
    }

    // Loads the scene and runs it until the player may aim at turn 1.
    void Open() {
        ASSERT_TRUE(world().LoadScene("BallMoru"));
        gm = GameManager::instance();
        ASSERT_NE(gm, nullptr);
        gm->random = random;
        Frames(1);
        player = gm->player.get();
        ui = gm->uiManager.get();
        ASSERT_NE(player, nullptr);
        ASSERT_GT(UntilAiming(), 0);
    }
    // Ends the turn without a volley and runs the next turn's start (the new line, the move, the
    // loss test and the half-second wait).
    void EndTurn() {
        gm->OnTurnEnded();
        Frames(32);
    }
    int UntilAiming(int max = 600) {
        return FramesUntil([this] { return player->aiming() || gm->isGameOver(); }, max);
    }
    // A brick of `count` in column x, row y (the first template).
    Cell* Brick(int x, int y, int count) {
        random->shares.push_back(0);
        gm->CreateBrick(x, y);
        Cell* cell = gm->cells.back()->gameObject()->GetComponent<Cell>();
        cell->setCount(count);
        return cell;
    }
    AddBall* Pickup(int x, int y) {
        gm->CreateAddBall(x, y);
        return gm->cells.back()->gameObject()->GetComponent<AddBall>();
    }
    // Fires along `pull` and waits until every ball is back and the next turn lets the player aim.
    int VolleyUntilNextAim(engine::Vec3 pull, int max = 3000) {
        if (!player->Fire(pull)) return -1;
        return UntilAiming(max);
    }
    std::vector<Cell*> Bricks() const {
        std::vector<Cell*> out;
        for (auto& t : gm->cells)
            if (Alive(t))
                if (Cell* c = t->gameObject()->GetComponent<Cell>()) out.push_back(c);
        return out;
    }
    // The row a cell stands in, from its height.
    int RowOf(engine::Transform* t) const {
        const float top = gm->GridPosition(0, 0).y;
        return static_cast<int>(std::lround((top - t->position().y) / gm->stepX));
    }

    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    GameManager* gm = nullptr;
    Player* player = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace moru_test
