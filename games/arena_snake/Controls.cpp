/*
 * Steers the player's snake from the joystick and the computer snakes from timed decisions. Both
 * kinds run CommonUpdate first, settle inputVectorForMove, then call MoveSteer, MoveClampAndTrail
 * and TurnHead in that order. For a computer snake, isOnAttack links the two decisions: while it
 * is set, wandering is held and the attack's heading stays.
 */
#include "games/arena_snake/ArenaMath.h"
#include "games/arena_snake/EnemyControl.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/MoveJoystick.h"
#include "games/arena_snake/PlayerControl.h"

namespace Brevan::Kesmiro {

void PlayerControl::MyStart() {
    score = 0;
    maxScore = 0;
    isDead = false;
    bodySize = 1;
    gm_.menus().scoreInGameTxt(score);
    gm_.menus().maxScoreInGameTxt(gm_.ShownBest(maxScore));
}

void PlayerControl::MyUpdate(float dt) {
    CommonUpdate(dt);
    inputVectorForMove = {MoveJoystick::direction.x, MoveJoystick::direction.y, 0};
    if (gm_.keys.H) StartFireJoystick();
    if (gm_.keys.Q) Loose(0, false);
    // Tested after CommonUpdate and Loose, so a snake that died in either does not steer this
    // frame.
    if (isDead) return;
    MoveSteer(inputVectorForMove, dt);
    MoveClampAndTrail();
    // A stick almost at rest keeps the last facing. The 90 degrees turn an angle from the X axis
    // into one from up: right gives -90, up gives 0.
    if (SqrLength(inputVectorForMove) > 0.001f) TargetForward = AngleFromX(Normalized(XY(inputVectorForMove))) - 90;
    TurnHead(dt, TurnRate);
}

EnemyControl::EnemyControl(GameManager& gm) : Player(gm) { playerID = ++Items::IDs; }

void EnemyControl::MyStart() {
    isDead = false;
    attackDecisionTime = gm_.random().Range(0.3f, 0.7f);
    bodySize = 1;
}

void EnemyControl::MyUpdate(float dt) {
    CommonUpdate(dt);
    // Goes before the move decision, which reads the isOnAttack set here.
    MakeAttackDecision(dt);
    MakeMoveDecision(dt);
    MoveSteer(inputVectorForMove, dt);
    if (!bodyParts.empty()) {
        const engine::Vec3& p = head().Position();
        const float f = gm_.fieldSize();
        // Outside the field the wander time runs out at once, so the next wander decision picks a
        // new heading.
        if (p.x < 0 || p.y < 0 || p.x > f || p.y > f) randomPointTime = 0;
    }
    MoveClampAndTrail();
    TurnHead(dt, TurnRate);
}

void EnemyControl::MakeAttackDecision(float dt) {
    attackDecisionTime -= dt;
    if (attackDecisionTime > 0) return;
    attackDecisionTime = gm_.random().Range(0.4f, 0.9f);
    isOnAttack = false;

    const Vec2 me = XY(head().Position());
    const Vec2 myHeading = XY(direction());
    const Player* other = gm_.NearestHead(*this, me, 10);
    if (!other) return;
    EnemyInfo info;
    const Vec2 at = XY(other->head().Position());
    const float d = std::sqrt(SqrLength(at - me));
    info.angle = UnsignedAngle(XY(other->direction()), myHeading);
    info.distance = d;
    info.enemyPosition = at;
    info.scale = other->head().Scale();
    // True when one step of the other's heading brings it closer: at (3, 0) from here and heading
    // (-1, 0), 4 < 9.
    info.isApproaching = SqrLength(at + XY(other->direction()) - me) < d * d;
    lastInfo = info;

    const float a = info.angle;
    const Vec2 toOther = info.enemyPosition - me;
    const float b = UnsignedAngle(myHeading, toOther);
    bool hasTarget = false;
    engine::Vec3 target{0, 0, 0};
    if (a >= 0 && a < 30) {
        // Both go roughly the same way: b tells whether the other is ahead or behind. Neither case
        // sets a target, so wandering goes on.
        if (b < 45) {
            aistate = EnemyAIState::ArkadanTakipEdiyor;
        } else if (b > 135) {
            aistate = EnemyAIState::ArkadanTakipEdiliyor;
            StartFireJoystick();
        }
    } else if (a > 135) {
        if (info.isApproaching) {
            aistate = EnemyAIState::KafaKafayaGeliyor;
            if (b < 45) {
                // Turning by one degree shows the other's side. If the angle shrinks, say from 10
                // to 9, the other lies on the positive side and the turn is -45, away from it.
                float c = UnsignedAngle(XY(RotateZ(direction(), 1)), toOther);
                target = RotateZ(direction(), b <= c ? 45.0f : -45.0f);
                hasTarget = true;
            }
        }
    } else if (a >= 75 && a <= 105) {
        aistate = EnemyAIState::DikAciIleGeliyor;
        target = direction();
        hasTarget = true;
    }
    if (!hasTarget) return;
    // Added to the delay drawn above, so an attack is held for 0.9 to 1.9 s.
    attackDecisionTime += gm_.random().Range(0.5f, 1.0f);
    tempDirection = Normalized(target);
    inputVectorForMove = tempDirection;
    StartFireJoystick();
    isOnAttack = true;
}

void EnemyControl::MakeMoveDecision(float dt) {
    if (isOnAttack) return;
    randomPointTime -= dt;
    if (randomPointTime <= 0) {
        randomPointTime = gm_.random().Range(1.0f, 3.0f);
        float x = gm_.random().Range(-1.0f, 1.0f);
        float y = gm_.random().Range(-1.0f, 1.0f);
        randomPoint = {x, y, 0};
        float fromUp = UnsignedAngle({0, 1}, XY(randomPoint));
        // The unsigned angle cannot tell left from right, so the sign of x does: (1, 0) gives 360
        // - 90 = 270.
        TargetForward = randomPoint.x > 0 ? 360 - fromUp : fromUp;
    }
    // Set again each frame, because an attack leaves its own heading here.
    inputVectorForMove = Normalized(randomPoint);
}

}  // namespace Brevan::Kesmiro
