#pragma once
// A numbered brick of the ball-and-bricks game: each ball that hits it takes one off its number
// and squeezes its picture; at zero it is gone. Its colour follows its number.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Event.h"

namespace engine::render {
class Renderer;
class TextRenderer;
}  // namespace engine::render

namespace Brevan::Zephin {

class Ball;
class Cell;

using OnDestroyedEventHandler = std::function<void(Cell* sender)>;

// What a ball can hit and wear down.
class IHitableByBall {
public:
    virtual ~IHitableByBall() = default;
    virtual int AddOnDestroyedByBall(OnDestroyedEventHandler handler) = 0;
    virtual void RemoveOnDestroyedByBall(int id) = 0;
    virtual void BallHit(Ball* ball) = 0;
};

class Cell : public engine::Component, public IHitableByBall {
public:
    // ---- template
    engine::Handle<engine::render::Renderer> spriteRenderer;  // the picture, child "Sprite"
    engine::Handle<engine::render::TextRenderer> number;      // child "Text"
    // ---- state
    engine::Vec3 startScale{1, 1, 1};
    int32_t _count = 1;
    int32_t colorStep = 10;
    std::vector<engine::Color> colors;
    engine::ui::Event<Cell*> OnDestroyedByBall;

    static constexpr float kPulseAmplitude = 0.1f;
    static constexpr float kPulseDuration = 0.1f;

    int32_t Count() const { return _count; }
    // Stores the number and shows it.
    void setCount(int32_t value);
    // Shows a number without storing it.
    void SetCount(int32_t value);
    void SetColors(const std::vector<engine::Color>& c, int32_t step);
    engine::Color Color() const;
    // Hit once: one off the number, recoloured and squeezed; below 1 the brick is gone (its
    // collider at once, so no later ball of the same step meets it, the object at frame end).
    void BallHit(Ball* ball) override;
    int AddOnDestroyedByBall(OnDestroyedEventHandler handler) override;
    void RemoveOnDestroyedByBall(int id) override;
    bool destroyed() const { return destroyed_; }

    void Awake() override;

private:
    void Recolour();
    bool destroyed_ = false;
};

}  // namespace Brevan::Zephin
