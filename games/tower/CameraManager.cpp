/*
 * Moves the camera once a frame, either gliding back to its start or climbing after the active
 * block. The reset flag and the return speed are static, and GameManager sets them.
 */
#include "games/tower/CameraManager.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "games/tower/GameManager.h"

namespace MiniGames::Tower {

void CameraManager::Start() {
    initialPosition = transform()->position();
    StartCoroutine(Follow());
}

void CameraManager::Step(float dt) {
    engine::Vec3 p = transform()->position();
    if (shouldResetPosition) {
        float step = dt * downSpeed;
        // A step that would reach or pass the start lands on it exactly and ends the glide.
        if (initialPosition.y < p.y - step) {
            transform()->setPosition({p.x, p.y - step, p.z});
        } else {
            shouldResetPosition = false;
            transform()->setPosition(initialPosition);
        }
        return;
    }
    GameManager* gm = GameManager::Instance();
    engine::GameObject* block = gm ? gm->activeBlock.get() : nullptr;
    if (!block) return;
    float up = dt * speed;
    // With the block at y 5 and an offset of 2, climbing stops at 3 or just below.
    if (p.y + up <= block->transform()->position().y - movementYOffset) transform()->setPosition({p.x, p.y + up, p.z});
}

engine::Routine CameraManager::Follow() {
    while (true) {
        Step(engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
}

}  // namespace MiniGames::Tower
