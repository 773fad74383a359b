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
    // The board's top edge in the board's units. The HUD's booster buttons sit just above it, so
    // a menu reaching past it would be drawn under them: for the top rows it opens below its star.
    static constexpr float kBoardTop = 726;
    void Init();
    void Show(StarItem* showStarItem);
    // The entry under the point: a colour code, 10 for the cancel entry, -1 for none.
    int IsTouchOnItem(engine::Vec2 position);
    ItemChangeColor* Item(int i) const { return _item[i]; }
    engine::Transform* Arrow() const { return _transArrow; }
    // Whether the menu shows below its star (the star is too near the board's top).
    bool below() const { return _below; }

private:
    // Puts the card, its entries and the arrow above the menu's origin, or mirrored below it.
    void Face(bool below);
    ItemChangeColor* _item[5] = {};
    engine::Transform* _transArrow = nullptr;
    engine::Transform* _card = nullptr;
    float _reach = 0;  // from the menu's origin to the card's far edge
    bool _below = false;
};

class Hammer : public engine::Component {
public:
    void Show(StarItem* showStarItem);
};

}  // namespace MiniGamesStar
