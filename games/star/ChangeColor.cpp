/*
 * Places the recolouring menu beside a star and turns a touch into the code of the entry under it.
 * Init has to run first, since it finds the children by name and measures the card. Show then
 * fills the entries, picks the side with room and moves the menu, and IsTouchOnItem reads back the
 * types that Show stored. Hammer needs no setup: it copies its star's position.
 */
#include "games/star/ChangeColor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/helpers/DefineGame.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace MiniGamesStar {

using engine::Vec2;
using engine::Vec3;
using engine::render::ShapeRenderer;

void ItemChangeColor::Init() {
    _sprite = gameObject()->GetComponent<ShapeRenderer>();
    if (engine::Transform* g = transform()->Find("Glyph")) _glyph = g->gameObject()->GetComponent<ShapeRenderer>();
    _rect = {0, 0, 72, 72};
}

void ItemChangeColor::SetSprite(const StarSprite& sprite, E_StarType starType) {
    StarType = starType;
    if (_sprite) {
        _sprite->setColor(sprite.rim);
        _sprite->style.color2 = sprite.tile;
    }
    if (_glyph) _glyph->setColor(sprite.glyph);
}

bool ItemChangeColor::IsTouchOn(Vec2 position) {
    Vec3 w = transform()->position();
    // The 72 x 72 box is centred again on each test because the menu moves from star to star.
    _rect.x = w.x - 36;
    _rect.y = w.y - 36;
    return _rect.Contains(position);
}

void ChangeColor::Init() {
    for (int i = 0; i < 5; ++i) {
        engine::Transform* t = transform()->Find("Item" + std::to_string(i + 1));
        if (!t) continue;
        _item[i] = t->gameObject()->AddComponent<ItemChangeColor>();
        _item[i]->Init();
    }
    _transArrow = transform()->Find("Arrow");
    _card = transform()->Find("Card");
    if (_card)
        if (auto* shape = _card->gameObject()->GetComponent<ShapeRenderer>())
            _reach = std::abs(_card->localPosition().y) + shape->size.y * 0.5f;
}

void ChangeColor::Face(bool below) {
    _below = below;
    auto put = [below](engine::Transform* t) {
        if (!t) return;
        Vec3 p = t->localPosition();
        // Setting the sign from the absolute value, rather than negating, lets Face run repeatedly
        // with the same result.
        p.y = below ? -std::abs(p.y) : std::abs(p.y);
        t->setLocalPosition(p);
    };
    put(_card);
    for (ItemChangeColor* item : _item)
        if (item) put(item->transform());
    put(_transArrow);
    if (_transArrow) _transArrow->setLocalEulerAngles({0, 0, below ? 0.0f : 180.0f});  // pointing at the star
}

void ChangeColor::Show(StarItem* star) {
    if (!star) {
        gameObject()->SetActive(false);
        return;
    }
    ModuleStar* ms = ModuleStar::Instance();
    int entry = 0;
    // The star's own colour is skipped without using up an entry: for type 1 the first entries get
    // 0, then 2.
    for (int t = 0; t < kStarTypeCount && entry < 4; ++t) {
        auto type = static_cast<E_StarType>(t);
        if (type == star->ItemType) continue;
        if (_item[entry] && ms) _item[entry]->SetSprite(ms->SpriteOf(type), type);
        ++entry;
    }
    Vec3 at = star->transform()->localPosition() + Vec3(0, 36, 0);
    // With a reach of 130, a star at y 650 gives 686 + 130 = 816, past 726, so the menu opens
    // below it.
    const bool below = at.y + _reach > kBoardTop;
    if (below) at.y -= 72;
    Face(below);
    const float starX = at.x;
    at.x = std::clamp(at.x, kMinX, kMaxX);
    transform()->setLocalPosition(at);
    if (_transArrow) {
        Vec3 a = _transArrow->localPosition();
        // The arrow makes up for the clamp: a star at x 100 puts the menu at 215 and the arrow at
        // -115.
        a.x = starX - at.x;
        _transArrow->setLocalPosition(a);
    }
    gameObject()->SetActive(true);
}

int ChangeColor::IsTouchOnItem(Vec2 position) {
    for (int i = 0; i < 5; ++i) {
        if (!_item[i] || !_item[i]->IsTouchOn(position)) continue;
        return i == 4 ? DefineGame::ClickCloseChangeColor : static_cast<int>(_item[i]->StarType);
    }
    return -1;
}

void Hammer::Show(StarItem* star) {
    if (!star) {
        gameObject()->SetActive(false);
        return;
    }
    transform()->setLocalPosition(star->transform()->localPosition());
    Vec3 s = transform()->localScale();
    // Columns 0 to 4 have points below 50000; from column 5 on the marker is mirrored.
    s.x = star->Point() < 50000 ? 1.0f : -1.0f;
    transform()->setLocalScale(s);
    gameObject()->SetActive(true);
}

}  // namespace MiniGamesStar
