#pragma once
// The older variant's course items and body segments: numbered blocks the head drains, food that
// makes the tail grow, walls, and the segments that follow one another up the screen.
#include <vector>

#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "games/snake_blocks/older/OlderCourse.h"

namespace engine {
class Transform;
namespace render {
class ShapeRenderer;
class TextRenderer;
}  // namespace render
}  // namespace engine

namespace MiniGames::Snake {

class Item : public engine::Component {
public:
    E_GoType GoType = E_GoType::Snake;
    // Sets the kind and finds the item's parts.
    virtual void Init() {}
};

class Block : public Item {
public:
    std::vector<engine::Color> colors;
    int colorStep = 10;

    int Num() const { return _num; }
    // Never below 0; the label and the colour follow.
    void SetNum(int n);
    engine::Color Color() const;
    void Init() override;

private:
    engine::Handle<engine::render::ShapeRenderer> _spRender;  // "Square"
    engine::Handle<engine::render::TextRenderer> _labelNum;   // "Count"
    int _num = 0;
};

class Food : public Item {
public:
    int Num() const { return _num; }
    void SetNum(int n);
    void Init() override;

private:
    engine::Handle<engine::render::TextRenderer> _labelNum;  // "Num"
    int _num = 0;
};

class Wall : public Item {
public:
    void Init() override { GoType = E_GoType::Wall; }
};

// A body segment: it chases a point `_size` below the one ahead of it, re-aiming whenever it
// arrives.
class PlayerItem : public Item {
public:
    engine::Handle<engine::Transform> Target;
    engine::Vec3 _lastTargetPos{0, 0, 0}, _beginPos{0, 0, 0};
    float _timer = 0, _size = 0;

    // Follows `target` from a point `size` below it.
    void Follow(engine::Transform* target, float size);
    void Update() override;
};

}  // namespace MiniGames::Snake
