#pragma once
// The colour brush's menu over its target star (four colours and a cancel entry) and the hammer's
// marker.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "games/star/ModuleStar.h"
#include "games/star/StarItem.h"

namespace engine::render {
class ShapeRenderer;
}

namespace MiniGamesStar {

class ItemChangeColor : public engine::Component {
public:
    bool IsResetBtn = false;
    E_StarType StarType = E_StarType::Red;
    void Init();
    void SetSprite(const StarSprite& sprite, E_StarType starType);
    bool IsTouchOn(engine::Vec2 position);

private:
    engine::render::ShapeRenderer* _sprite = nullptr;
    engine::render::ShapeRenderer* _glyph = nullptr;
    StarRect _rect;
};

class ChangeColor : public engine::Component {
public:
    static constexpr float kMinX = 215, kMaxX = 505;
    void Init();
    void Show(StarItem* showStarItem);
    // The entry under the point: a colour code, 10 for the cancel entry, -1 for none.
    int IsTouchOnItem(engine::Vec2 position);
    ItemChangeColor* Item(int i) const { return _item[i]; }
    engine::Transform* Arrow() const { return _transArrow; }

private:
    ItemChangeColor* _item[5] = {};
    engine::Transform* _transArrow = nullptr;
};

class Hammer : public engine::Component {
public:
    void Show(StarItem* showStarItem);
};

}  // namespace MiniGamesStar
