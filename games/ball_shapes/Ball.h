#pragma once
// A ball of the ball-and-shapes game: fired or split off, it falls through the rows, turns yellow
// on the floor and rolls to a side channel, runs up it and is collected at the top.
#include <memory>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody2D;
namespace render {
class Renderer;
}
}  // namespace engine

namespace MiniGamesBall {

// A ball whose centre a shape or a wall has come over (a shape swinging back onto it after a hit)
// is put back out, just touching it at its nearest side, unless that is inside something else;
// the ball on `body`, of `radius`, on its object's layer. True when it was moved.
bool LeaveSolids(engine::Rigidbody2D& body, float radius);
// A ball that has moved less than 0.05 since the last look, 1.5 s of game time ago, gets a push
// (x, 2) as an impulse: x drawn from -1 and 0, or, when `towardsMiddle` is above 0, that much
// towards the field's middle; `lastTime` and `lastPos` hold the last look.
void PushIfStuck(engine::Rigidbody2D& body, float& lastTime, engine::Vec3& lastPos, float towardsMiddle = 0);

class Ball : public engine::Component {
public:
    // ---- template
    engine::Handle<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> hitBrick;     // collected
    std::shared_ptr<engine::AudioClip> hitPickable;  // launched
    // ---- found at creation
    engine::Handle<engine::Rigidbody2D> rg;
    engine::Handle<engine::render::Renderer> spriteRenderer;
    float _ballFireSpeed = 5, _ballCrossSpeed = 5;
    engine::Color _changeColor = engine::Color::Rgb(0xFDE24A);  // (253, 226, 74)
    bool _isBack = false;
    float mLastCheckTime = 0;
    engine::Vec3 mLastCheckPos{0, 0, 0};
    // The rolling speed along the floor once it has landed; kept each step so that nothing on the
    // floor can stall a returning ball.
    float _backSpeedX = 0;

    static constexpr float kBackSpeed = 4;
    static constexpr float kChannelSpeed = 20;

    void SetDir(const engine::Vec3& position, engine::Vec2 dir, bool isCross = false);
    bool isBack() const { return _isBack; }
    // Its circle's radius in the world.
    float Radius() const;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    // A step that ended with the ball's centre inside what it touches puts it out.
    void OnCollisionStay2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace MiniGamesBall
