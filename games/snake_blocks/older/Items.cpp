/*
 * Ties each numbered item to its child renderers and drives the segments' chase. Init looks the
 * children up by name and caches handles, and SetNum writes through those handles, so a number set
 * before Init is stored but not drawn. Segments work apart from this: Follow sets the aim, then
 * Update moves toward it frame by frame.
 */
#include "games/snake_blocks/older/Items.h"

#include <algorithm>
#include <string>

#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "games/snake_blocks/BlockColorManager.h"

namespace MiniGames::Snake {

void Block::Init() {
    GoType = E_GoType::Block;
    if (engine::Transform* t = transform()->Find("Square"))
        _spRender = t->gameObject()->GetComponent<engine::render::ShapeRenderer>();
    if (engine::Transform* t = transform()->Find("Count"))
        _labelNum = t->gameObject()->GetComponent<engine::render::TextRenderer>();
}

engine::Color Block::Color() const { return Snake2::BlockColorManager::RampColor(colors, colorStep, _num); }

void Block::SetNum(int n) {
    _num = std::max(n, 0);
    if (_labelNum) _labelNum->text = std::to_string(_num);
    // Comes after `_num` is stored, because Color() derives the ramp colour from it.
    if (_spRender) _spRender->setColor(Color());
}

void Food::Init() {
    GoType = E_GoType::Food;
    if (engine::Transform* t = transform()->Find("Num"))
        _labelNum = t->gameObject()->GetComponent<engine::render::TextRenderer>();
}

void Food::SetNum(int n) {
    _num = n;
    if (_labelNum) _labelNum->text = std::to_string(n);
}

void PlayerItem::Follow(engine::Transform* target, float size) {
    Target = target;
    _size = size;
    _timer = 0;
    const engine::Vec3 start = target ? target->position() - engine::Vec3(0, size, 0) : transform()->position();
    // Start and aim coincide, so the first Update finds distance 0 and takes a fresh aim at once.
    _beginPos = _lastTargetPos = start;
    transform()->setPosition(start);
}

void PlayerItem::Update() {
    engine::Transform* target = Target.get();
    if (!target) return;
    _timer += engine::Time::deltaTime();
    const engine::Vec3 at = transform()->position();
    // Within one unit counts as arrived: the segment snaps to the aim, then aims below where the
    // target is now, so it trails the target's path.
    if (glm::distance(at, _lastTargetPos) <= 1) {
        transform()->setPosition(_lastTargetPos);
        _beginPos = _lastTargetPos;
        _lastTargetPos = target->position() - engine::Vec3(0, _size, 0);
        _timer = 0;
    } else {
        // A leg takes 1/20 s: after 0.02 s, t is 0.4. The clamp stops a long frame from
        // overshooting the aim.
        const float t = std::clamp(_timer * 20, 0.0f, 1.0f);
        transform()->setPosition(_beginPos + (_lastTargetPos - _beginPos) * t);
    }
}

}  // namespace MiniGames::Snake
