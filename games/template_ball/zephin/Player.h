#pragma once
// The launcher of the ball-and-bricks game: the player pulls back from anywhere to aim (a row
// of dots shows the way), lets go to fire every ball he owns one after another, and the launcher
// moves to where the first ball of the volley lands. A swipe downwards, too far to the side, or
// towards the wall the launcher stands at fires nothing and the player aims again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "games/template_ball/utils/CameraTools.h"

namespace engine {
class Transform;
namespace render {
class Renderer;
class TextRenderer;
}  // namespace render
}  // namespace engine

namespace Brevan::Zephin {

class Ball;

class Player : public engine::Component {
public:
    // ---- scene
    std::string ballPrefab = "Moru/Ball";
    std::string dotPrefab = "Moru/Dot";
    engine::Handle<engine::render::TextRenderer> nRemainingBalls;
    engine::Handle<engine::render::Renderer> spriteRenderer;
    float offsetRotation = 10;  // narrows the aiming cone: within 90 - this of straight up
    float numberOfDots = 10;
    float threshold = 0.05f;    // extra distance of the edge rule
    // ---- state
    std::vector<engine::Handle<engine::Transform>> trajectoryDots;
    std::vector<engine::Handle<Ball>> balls;
    int32_t stopedBallsCount = 0;
    std::function<void()> TurnEnded;  // every ball of the volley is back
    std::function<void()> FireEnded;  // the last ball of the volley has left

    ::Brevan::Utils::ScreenRect ScreenRect;
    float Speed = 10;
    float SpawnFrequency = 0.25f;
    float BallScale = 1;

    bool AllBallsStoped() const { return stopedBallsCount == static_cast<int32_t>(balls.size()); }
    bool aiming() const { return attached_; }

    void SetUpTrajectoryDots();
    // A new ball list of one ball; the balls of the previous list are destroyed.
    void SetUpBalls();
    void AddBall();
    // Lets the player aim: the input is taken, the ball count shown, the launcher kept off the
    // screen's edges.
    void StartTurn();
    void DisplayPlayer(bool show);
    void DisplayNRemainingBalls(bool show);
    void SetNRemainingBalls(int n);

    // The input's three steps (public for tests and replays).
    void StartAiming(engine::Vec3 at);
    void Aim(engine::Vec3 pull);
    // False when the swipe is refused (nothing fired, the player still aims).
    bool Fire(engine::Vec3 pull);
    // Whether a swipe would fire, from where the launcher stands.
    bool Fires(engine::Vec3 pull) const;

    void OnDestroy() override;

private:
    void Attach();
    void Detach();
    void OnBallBack(Ball* ball);
    engine::Routine Volley(engine::Vec3 direction);
    bool attached_ = false;
    int64_t volleys_ = 0;  // volleys fired
    int started_ = 0, swiped_ = 0, ended_ = 0;
    std::vector<engine::Handle<Ball>> back_;  // balls already back in this volley
};

}  // namespace Brevan::Zephin
