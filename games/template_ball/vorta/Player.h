#pragma once
// The turret in the middle of the turret game: it turns towards the pointer (touched or not),
// lays its aiming dots towards it and fires a ball at a steady interval. Its balls come from a
// queue of 50 made when it is made and go back to it at the screen's edge; a brick that touches
// it ends the game.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class Collider2D;
class Transform;
namespace render {
class TextRenderer;
}
}  // namespace engine

namespace Brevan::Vorta {

class Ball;

class Player : public engine::Component {
public:
    // ---- scene
    engine::Handle<engine::render::TextRenderer> level;  // "Lv. n"
    std::string ballPrefab = "Velk/Ball";
    std::string dotPrefab = "Velk/Dot";
    engine::Handle<engine::Transform> gfx;  // the picture that turns
    float numberOfDots = 10;
    // ---- state
    std::vector<engine::Handle<engine::Transform>> trajectoryDots;
    std::function<void()> CollisionWithCell;
    std::deque<engine::Handle<Ball>> _queueUnusedBall;
    float timer = 0;  // seconds since the last shot
    float Speed = 10;
    float SpawnFrequency = 0.25f;
    float BallScale = 1;

    static constexpr int kQueueSize = 50;

    void SetUpTrajectoryDots();
    void SetLevel(int n);
    // Shooting and turning each frame, or nothing.
    void SetModeNormal() { shooting_ = true; }
    void SetModeVoid() { shooting_ = false; }
    bool shooting() const { return shooting_; }
    // One ball from the queue (a new one when it is empty), fired along the picture's right axis.
    Ball* Fire();
    // Turns the picture towards a world point and lays the dots towards it.
    void TurnTo(engine::Vec3 target);
    int madeBalls() const { return made_; }

    void Awake() override;
    void Update() override;
    // Keeps its body awake: a body that sleeps meets nothing that comes to it.
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    Ball* MakeBall(int index);
    void OnBallBack(Ball* ball);
    bool shooting_ = false;
    int made_ = 0;
};

}  // namespace Brevan::Vorta
