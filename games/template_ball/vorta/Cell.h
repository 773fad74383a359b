#pragma once
// The turret game's numbered bricks: a brick flies in from outside the screen towards the
// turret; each ball that hits it takes one off its number and squeezes its picture, and at zero
// it is destroyed. A level-up brick stands still inside the screen and, destroyed, shortens the
// turret's firing interval.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Event.h"

namespace engine {
class Transform;
namespace render {
class Renderer;
class TextRenderer;
}  // namespace render
}  // namespace engine

namespace Brevan::Vorta {

class Ball;

class Cell : public engine::Component {
public:
    // ---- template
    engine::Handle<engine::Transform> gfx;                    // the picture that pulses, child "gfx"
    engine::Handle<engine::render::Renderer> spriteRenderer;  // "gfx/Sprite"
    engine::Handle<engine::render::TextRenderer> number;      // child "Text"
    // ---- state
    engine::Vec3 startScale{1, 1, 1};
    int32_t _count = 1;
    int32_t colorStep = 10;
    std::vector<engine::Color> colors;
    engine::ui::Event<Cell*> OnDestroyedByBall;

    int32_t Count() const { return _count; }
    void setCount(int32_t value);  // stores and shows
    void SetCount(int32_t value);  // shows only
    void SetColors(const std::vector<engine::Color>& c, int32_t step);
    engine::Color Color() const;
    virtual int AddOnDestroyedByBall(std::function<void(Cell*)> handler);
    virtual void RemoveOnDestroyedByBall(int id);
    // One off the number, recoloured and squeezed; at 0 or below, Destroy.
    virtual void BallHit(Ball* ball);
    // Tells the listeners and goes (its collider at once, the object at frame end); once only.
    virtual void Destroy();
    bool destroyed() const { return destroyed_; }

    void Awake() override;

protected:
    bool destroyed_ = false;
};

class LevelUpCell : public Cell {
public:
    engine::ui::Event<LevelUpCell*> LevelUp;
    void Destroy() override;
};

}  // namespace Brevan::Vorta
