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

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace MiniGamesBall
