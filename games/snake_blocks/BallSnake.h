#pragma once
// The player's chain of balls. The head climbs and is steered (Ball.h); after every frame the
// balls behind it are laid out along the trail of the head's recent positions. A block consumes
// the head: one ball fewer, and the next ball leads from where it stands. Pickups append balls
// at the tail; the last ball consumed ends the game.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/snake_blocks/SingleInstance.h"

namespace engine {
class AudioClip;
class AudioSource;
namespace render {
class TextRenderer;
}
}  // namespace engine

namespace MiniGames::Snake2 {

class Ball;
class Block;

class BallSnake : public engine::Component, public SingleInstance<BallSnake> {
public:
    engine::Handle<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> hitBrick;
    std::vector<engine::Handle<Ball>> balls;  // head first
    std::vector<engine::Vec3> points;         // the trail, newest first
    float spacing = 0.75f;
    int startBallCount = 5;
    float trailResolution = 0.1f;
    engine::Handle<engine::render::TextRenderer> valueTextComponent;  // BallCount - 1, on the head
    float _posY = 0;            // where the last distance point was counted
    float _distPerScore = 14;   // a cell height x 7

    int BallCount() const { return static_cast<int>(balls.size()); }
    Ball* MainBall() const { return mainBall_.get(); }

    void CreateBalls(int n);
    void CreateBalls() { CreateBalls(startBallCount); }
    void Give(int n) { CreateBalls(n); }
    bool CanHit(const Ball* ball) const;
    // Consumes the head (false, and nothing changes, for any other ball).
    bool Hit(Ball* ball, Block* block);
    void LaunchSnake(const engine::Vec3& position);
    void SetMainBall();
    void UpdateSnake();
    void UpdateText();
    void UpdateScoreByDis();
    void ChangeMode(bool isNoLimitMode);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Handle<Ball> mainBall_;
    std::vector<engine::Vec3> layout_;  // reused each frame
};

}  // namespace MiniGames::Snake2
