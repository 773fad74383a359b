#pragma once
// The chain game's scene "Snake", headless at 1/60 s a frame, on a fresh data folder and stored
// settings, with the game's catalogue entry registered as the app does.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/snake_blocks/Ball.h"
#include "games/snake_blocks/BallMovement.h"
#include "games/snake_blocks/BallManagers.h"
#include "games/snake_blocks/BallSnake.h"
#include "games/snake_blocks/Factories.h"
#include "games/snake_blocks/GameController.h"
#include "games/snake_blocks/Register.h"
#include "games/snake_blocks/SnakeScene.h"
#include "games/snake_blocks/Spawner.h"
#include "games/snake_blocks/UIPlayAgain.h"

namespace snake_test {

using namespace MiniGames::Snake2;

class SnakeTest : public testing_support::GameTest {
protected:
    SnakeTest() : GameTest("snake") {}
    void SetUp() override {
        GameTest::SetUp();
        SnakeScene::ResetStatics();
        MiniGames::Snake2::Register(MiniGamesHall::GameCatalogue::Get());
        engine::Registry r;
        SnakeScene::Register(r);
    }
    void TearDown() override {
        SnakeScene::ResetStatics();
        GameTest::TearDown();
    }

    // Loads the scene and runs its first frame: the start panel, or play after a reload.
    void Open() {
        ASSERT_TRUE(world().LoadScene("Snake"));
        Frames(1);
        gc = GameController::Instance();
        ASSERT_NE(gc, nullptr);
        chain = BallSnake::Instance();
        ASSERT_NE(chain, nullptr);
    }
    // Opens the scene and presses the start panel's button.
    void Play() {
        Open();
        gc->buttonStart->onClick.Invoke();
        Frames(1);
    }

    Ball* Head() const { return chain->MainBall(); }
    engine::Vec3 HeadAt() const { return Head()->transform()->position(); }
    int Score() const { return ScoreManager::Instance()->Score(); }
    std::string ScoreLabel() const { return ScoreManager::Instance()->ScoreText->text(); }
    engine::GameObject* Panel() const { return gc->_goUIPlayAgain.get(); }

    // Every live item of a kind the generator has placed.
    template <class T>
    std::vector<T*> Live() {
        std::vector<T*> out;
        for (T* t : engine::World::Get().template FindObjectsOfType<T>(false))
            if (!t->PoolInstanceIsDestroyed()) out.push_back(t);
        return out;
    }
    // Removes everything the generator placed so far, so a test lays out its own.
    void ClearCourse() {
        for (Block* b : Live<Block>()) b->DestroyPoolInstance();
        for (BallItem* p : Live<BallItem>()) p->DestroyPoolInstance();
        for (Bar* w : Live<Bar>()) w->DestroyPoolInstance();
    }
    // A block of `value` from the pool at a point.
    Block* PutBlock(engine::Vec3 at, int value, bool trigger = false) {
        Block* b = BlockFactory::Instance()->CreateBlock();
        b->setValue(value);
        b->setIsNoLimitMode(trigger);
        b->transform()->setPosition(at);
        return b;
    }
    // A contact of `block` with the head, as the physics step reports it to the block.
    void Touch(Block* block, engine::Vec3 normal) {
        engine::Collision c;
        c.gameObject = Head()->gameObject();
        c.collider = Head()->sphereCollider.get();
        c.transform = Head()->transform();
        c.contacts.push_back({HeadAt(), normal, 0});
        block->UpdateCollision(c);
    }
    // Stops the generator from filling more lines (its window far below).
    void HoldCourse() { Spawner::Instance()->windowTopOffset = -1000; }

    GameController* gc = nullptr;
    BallSnake* chain = nullptr;
};

}  // namespace snake_test
