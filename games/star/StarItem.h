/*
 * Declares the star component and the rectangle its touches are tested against. Init has to come
 * first, since it creates the shapes that the look calls act on, and SetPoint next, since RunY and
 * RunX measure their distance from the stored cell.
 */
#pragma once
// One star of the board: its cell, its look (tile, glyph, selection border) and its timed moves.
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/tween/Tween.h"
#include "games/star/ModuleStar.h"

namespace engine::render {
class ShapeRenderer;
}

namespace MiniGamesStar {

// A touch rectangle in world units (corner and size).
struct StarRect {
    float x = 0, y = 0, w = 72, h = 72;
    // The edges count as inside, so a point on the line between two neighbouring stars hits both
    // rectangles.
    bool Contains(engine::Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class StarItem : public engine::Component {
public:
    static constexpr int _width = 72;
    // Half of _width; GetPosition writes the same 72 and 36 as plain numbers, so they must change
    // together.
    static constexpr int _widthHalf = 36;

    E_StarType ItemType = E_StarType::Red;
    float t = 0.05f;          // seconds of movement per cell
    bool isDefault = true;    // not selected

    void Init();
    void SetSprite(const StarSprite& sprite);
    int PointX() const { return _pointX; }
    int PointY() const { return _pointY; }
    int Point() const { return _point; }
    void SetPoint(int key);
    static engine::Vec3 GetPosition(int x, int y);
    void SetPosition();
    const StarRect& Rect() const { return _rect; }

    bool IsTouchOn(engine::Vec2 pos) const;
    bool TouchOn(engine::Vec2 pos);

    float Drop(float delay);
    float RunY(int p);
    float RunX(int p);
    void MoveToPos(int targetPoint, engine::Vec3 targetPos);

    void Swap();
    void ShowBg(bool show);
    void SetSortOrderOver();
    void ResetSortOrder();
    void SetSortOrder(int order);
    int SortOrder() const;
    void ShowHint(bool isShow);
    void PlayChangeColorAnim();
    void ResetChangeColorAnim();
    void PlayHammerAnim();
    void ResetHammerAnim();
    void Remove();

    engine::GameObject* Border() const { return _goWgBorder.get(); }
    bool HintPlaying() const;

    void OnDestroy() override;

private:
    // SetPoint writes the three together, which keeps the key and its two parts in agreement.
    int _pointX = 0, _pointY = 0, _point = 0;
    // Borrowed from ModuleStar while the star shows a border, otherwise empty.
    engine::Handle<engine::GameObject> _goWgBorder;
    engine::tween::Tween _tweenHint, _tweenChangeColor;
    // Both shapes are null until Init.
    engine::render::ShapeRenderer* _sprite = nullptr;
    engine::render::ShapeRenderer* _glyph = nullptr;
    StarRect _rect;
};

}  // namespace MiniGamesStar
