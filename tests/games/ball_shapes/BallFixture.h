#pragma once
// The ball-and-shapes scene, headless at 1/60 s a frame, on a fresh data folder and stored settings,
// with the game's catalogue entry registered as the app does.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "games/ball_shapes/Ball.h"
#include "games/ball_shapes/BallScene.h"
#include "games/ball_shapes/GameMgrBall.h"
#include "games/ball_shapes/PoolMgr.h"
#include "games/ball_shapes/Register.h"
#include "games/ball_shapes/Shape.h"
#include "games/ball_shapes/SpwanManager.h"
#include "games/ball_shapes/States.h"
#include "games/ball_shapes/UIManager.h"

namespace ball_test {

using namespace MiniGamesBall;

class BallTest : public testing_support::GameTest {
protected:
    BallTest() : GameTest("quib") {}
    void SetUp() override {
        GameTest::SetUp();
        MiniGamesBall::Register(MiniGamesHall::GameCatalogue::Get());
        engine::Registry r;
        BallScene::Register(r);
    }

    // Loads the scene and runs it until the aim hint waits for the player.
    void Open() {
        ASSERT_TRUE(world().LoadScene("BallQuib"));
        gm = GameMgrBall::Instance();
        ASSERT_NE(gm, nullptr);
        engine::Transform* s = gm->transform()->Find("States");
        ASSERT_NE(s, nullptr);
        states = s->gameObject();
        ASSERT_GT(FramesUntil([this] { return State<GuideState>()->enabled(); }, 30), 0);
        rows = gm->SpwanManager.get();
        pools = gm->ObjectPoolManager.get();
    }
    template <class T>
    T* State() const {
        return states->GetComponent<T>();
    }
    // A press and release aimed at the launcher's position plus `dir` (world units): the first one
    // also ends the hint. The release fires the volley.
    void Shoot(engine::Vec2 dir) {
        InputState* in = State<InputState>();
        engine::Vec3 target = in->launch->transform()->position() + engine::Vec3(dir.x, dir.y, 0);
        engine::Vec3 p = engine::render::Camera::main()->WorldToScreenPoint(target);
        engine::input::InjectPointerDown(0, {p.x, p.y});
        Frames(2);
        engine::input::InjectPointerUp(0, {p.x, p.y});
        Frames(1);
    }
    // Waits until the current volley is collected and the rows have risen: aiming again or lost.
    int UntilTurnEnds(int max = 6000) {
        if (FramesUntil([this] { return !State<InputState>()->enabled(); }, max) < 0) return -1;
        return FramesUntil([this] { return State<InputState>()->enabled() || State<GameOverState>()->enabled(); }, max);
    }
    // A contact of `shape` with `other`, as the physics step reports it.
    static void Hit(engine::Component* shape, engine::GameObject* other) {
        engine::Collision2D c;
        c.gameObject = other;
        c.transform = other->transform();
        shape->OnCollisionEnter2D(c);
    }
    // Every shape in the rows, row by row.
    std::vector<Shape*> AllShapes() const {
        std::vector<Shape*> out;
        for (auto& h : rows->Spwans)
            for (auto& s : h->Shapes)
                if (s) out.push_back(s.get());
        return out;
    }
    // The first numbered shape of a shown row.
    Shape* Numbered() const {
        for (Shape* s : AllShapes())
            if (s->Type != ShapeType::Cross && s->gameObject()->activeInHierarchy()) return s;
        return nullptr;
    }
    SpawnPoint* Slot(int index) const {
        for (auto& h : rows->Spwans)
            if (h->Index() == index) return h.get();
        return nullptr;
    }

    GameMgrBall* gm = nullptr;
    engine::GameObject* states = nullptr;
    SpwanManager* rows = nullptr;
    PoolMgr* pools = nullptr;
};

}  // namespace ball_test
