#pragma once
// The numbered shapes of the ball-and-shapes game and their kinds, the wobble a hit shape
// performs, the scoring bumper and the colour ramp that tints a shape by its number.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/ball_shapes/ShapeKinds.h"

namespace engine {
class Collider2D;
namespace render {
class Renderer;
class TextRenderer;
}  // namespace render
}  // namespace engine

namespace MiniGamesBall {

class SpawnPoint;

// The colour for a number: with `step` 10, counts below 10 blend from the first colour towards
// the second by count / 10; band i >= 1 takes colour i + 1 whole; past the ramp, the last colour.
engine::Color ColorFromCount(const std::vector<engine::Color>& colors, int32_t step, int32_t count);

// A hit pushes the object away from what hit it; it then swings back to its rest position,
// overshooting less each frame. An object with a child "Look" swings that drawn part only and
// keeps its collider where it rests.
class Spring : public engine::Component {
public:
    float k = 1.2f;
    float fric = 0.26f;
    float force = 0.08f;
    engine::Vec3 mVelocity{0, 0, 0};
    engine::Vec3 mOriginPosition{0, 0, 0};
    bool canSpring = false;

    void RestPosition();
    // What swings: the child "Look", or the object itself.
    engine::Transform* Swung() const;
    void Awake() override;
    void Start() override;
    void Update() override;
    // Put away while it swings (back to its pool), it stops where it rests.
    void OnDisable() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

private:
    // Whether the object's collider now holds the centre of a ball in flight.
    bool CoversABall() const;
    engine::Handle<engine::Transform> look_;
};

class Shape : public engine::Component {
public:
    ShapeType Type = ShapeType::Circular;
    engine::Handle<engine::render::TextRenderer> Text;
    float R = 0.462f;
    float ClampAngle = 10;
    int32_t Scores = 0;
    bool NeedRotation = true;
    engine::Handle<engine::render::Renderer> spriteRenderer;
    engine::Handle<SpawnPoint> _sp;
    int32_t colorStep = 10;
    std::vector<engine::Color> colors;

    engine::Color Color() const;
    void SetColor(const engine::Color& c);

    virtual void SetPositon(const engine::Vec3& position);
    virtual void RandomRotation();
    virtual void SetScores(int32_t n);
    virtual void EndMove() {}
    void SetSpawnPoint(SpawnPoint* sp);
    void SetColors(const std::vector<engine::Color>& c, int32_t step);
    engine::Color GetColorFromCount(int32_t count) const { return ColorFromCount(colors, colorStep, count); }

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

protected:
    // Back to the pool of its kind and out of its row.
    void Leave();
    // A kind's type and radius.
    void SetKind(ShapeType t);
    // A cross hit: it scores, goes back to its pool and out of its row, splits the ball that hit
    // it into two (that one along `dir`, a new one mirrored) and adds one ball to the stock.
    void HitAsCross(const engine::Collision2D& c, engine::Vec2 dir);
};

using CircularShape = ShapeKinds<Shape, Spring>::Circular;
using SquareShape = ShapeKinds<Shape, Spring>::Square;
using TriangleShape = ShapeKinds<Shape, Spring>::Triangle;
using CrossShape = ShapeKinds<Shape, Spring>::Cross;

// A scene bumper: every contact scores one.
class AddScore : public engine::Component {
public:
    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
};

}  // namespace MiniGamesBall
