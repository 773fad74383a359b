/*
 * Turns pointer positions into a knob position and a unit direction for the movement and fire
 * sticks, both through PlaceKnob. The fire stick has two modes, chosen by `isJusrPress`: a plain
 * button that tells the living player about press and release, or a draggable stick that stores a
 * direction and its angle.
 */
#include "engine/runtime/GameObject.h"
#include "games/arena_snake/ArenaMath.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/MoveJoystick.h"

namespace Brevan::Kesmiro {

namespace {
// Puts a knob toward the pointer, no farther than `range` from the base; the unit direction, or
// zero when the pointer is on the base's centre.
engine::Vec2 PlaceKnob(engine::ui::RectTransform* back, engine::ui::RectTransform* knob, int range, engine::Vec2 pointer) {
    if (!back) return {0, 0};
    const engine::Vec2 base = back->WorldCenter();
    const engine::Vec2 d = pointer - base;
    // Leaving here avoids a division by zero below, and the knob stays where it was.
    if (SqrLength(d) == 0) return {0, 0};
    const float len = std::sqrt(SqrLength(d));
    // With a range of 50, a pointer offset of (30, 40) is kept, while (60, 80) is pulled in to
    // (30, 40); both give the direction (0.6, 0.8).
    const engine::Vec2 at = len <= static_cast<float>(range) ? pointer : base + d / len * static_cast<float>(range);
    if (knob) {
        engine::Vec3 p = knob->position();
        knob->setPosition({at.x, at.y, p.z});
    }
    return d / len;
}
}  // namespace

void MoveJoystick::Move(engine::Vec2 pointer) {
    engine::Vec2 d = PlaceKnob(buttonBack.get(), buttonKnob.get(), movementRange, pointer);
    // A zero result means no direction could be read, so the last heading is kept.
    if (SqrLength(d) > 0) direction = d;
}

void MoveJoystick::Reset() {
    if (buttonBack && buttonKnob) {
        engine::Vec2 c = buttonBack->WorldCenter();
        buttonKnob->setPosition({c.x, c.y, buttonKnob->position().z});
    }
    direction = {0, 0};
}

void FireJoystick::Start() {
    isDown = false;
    if (isJusrPress && buttonKnob) buttonKnob->gameObject()->SetActive(false);
}

void FireJoystick::MoveKnob(engine::Vec2 pointer) {
    engine::Vec2 d = PlaceKnob(buttonBack.get(), buttonKnob.get(), movementRange, pointer);
    if (SqrLength(d) > 0) {
        direction = d;
        angle = AngleFromX(d);
    }
}

void FireJoystick::OnPointerDown(engine::ui::PointerEventData& e) {
    if (isJusrPress) {
        if (GameManager* gm = GameManager::instance; gm && gm->myPlayer && !gm->myPlayer->isDead) gm->myPlayer->StartFireJoystick();
    } else {
        MoveKnob(e.position);
    }
    isDown = true;
}

void FireJoystick::OnDrag(engine::ui::PointerEventData& e) {
    if (!isJusrPress) MoveKnob(e.position);
}

void FireJoystick::OnPointerUp(engine::ui::PointerEventData&) {
    if (isJusrPress) {
        if (GameManager* gm = GameManager::instance; gm && gm->myPlayer && !gm->myPlayer->isDead) gm->myPlayer->EndFireJoystick();
    } else {
        Reset();
    }
    isDown = false;
}

void FireJoystick::Reset() {
    if (buttonBack && buttonKnob) {
        engine::Vec2 c = buttonBack->WorldCenter();
        buttonKnob->setPosition({c.x, c.y, buttonKnob->position().z});
    }
    // Unlike in MoveJoystick, the direction and angle keep the last aim.
    isDown = false;
}

}  // namespace Brevan::Kesmiro
