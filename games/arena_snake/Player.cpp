/*
 * Lays out a snake, moves it along its own trail, and keeps its length, size, score and parts in
 * step as it eats or is cut. In a movement step MoveSteer turns the heading, lets
 * RepositionBodyParts lay the body on the trail and pushes the head on; MoveClampAndTrail must
 * follow, since it records the point the next step's body will use. Earn adds length and at times
 * a part, while Loose cuts parts off and hands them to the grid as food. CommonUpdate runs down
 * the dash and booster timers that the Start and Use methods set.
 */
#include "games/arena_snake/Player.h"

#include <algorithm>
#include <cmath>

#include "games/arena_snake/ArenaMath.h"
#include "games/arena_snake/CollisionSystem.h"
#include "games/arena_snake/GameManager.h"

namespace Brevan::Kesmiro {

namespace {
constexpr float kTurnRate = 750;
// The distance between neighbouring parts at scale 1; it is multiplied by a part's own scale, so
// thinner parts lie closer together.
constexpr float kGap = 0.53f;
}  // namespace


// Kept in line in the walk of the parts (its only caller), a few thousand times a frame.
[[gnu::always_inline]] inline void GameObj::SetForwardAgle(engine::Vec3 pos1, engine::Vec3 pos2, bool, float dt) {
    // The move's direction needs no normalising to give its angle; a move too short to have one
    // (what normalising gives zero for) faces +x.
    const Vec2 move = XY(pos2 - pos1);
    float target = (SqrLength(move) > 1e-10f ? QuickAngleFromX(move) : 0.0f) - 90;  // in [-270, 90]
    // TurnToward's steps without its divisions (the same angles but for rounding): the target
    // into [0, 360), the signed smallest difference, at most the turn rate, the result into [0, 360).
    if (target < 0) target += 360;
    float& a = _forwardAngle;
    if (a == target) return;
    // From 350 to 10 the plain difference is -340, which becomes +20, so the turn goes through 0.
    // At dt 0.02 the step is 15, and the angle ends at 365 - 360 = 5.
    float diff = target - a;
    if (diff >= 180) diff -= 360;
    else if (diff < -180) diff += 360;
    const float step = kTurnRate * dt;
    diff = std::clamp(diff, -step, step);
    a += diff;
    if (a < 0) a += 360;
    else if (a >= 360) a -= 360;
}

// The parts, trail and touched cells take their memory from the match's snakeStore, so the
// GameManager must outlive the snake.
Player::Player(GameManager& gm)
    : bodyParts(&gm.snakeStore), currentPath(&gm.snakeStore), touchedCells(&gm.snakeStore), gm_(gm) {}

void Player::direction(const engine::Vec3& d) { tempDirection = Normalized(d); }

void Player::MyStart(engine::Vec3 startPosition, float startLength) {
    engine::Vec2 r = gm_.random().InsideUnitCircle();
    _direction = tempDirection = {r.x, r.y, 0};
    skin = IsPlayer() ? gm_.skins().selectedSkin() : gm_.skins().GetRandomSkin(gm_.random());

    GameObj& h = bodyParts.front();
    h.Position(startPosition);
    h.SetSprite(gm_.pool, Sprite::Kafa);
    gm_.pool.obj(h.Transform).skin = skin.id;

    length = startLength;
    // The head is not counted: a length of 50 gives five parts behind it, six in all, and a length
    // between 0 and 10 gives none.
    int count = startLength <= 0 ? 10 : static_cast<int>(startLength / 10);
    if (!IsPlayer()) score = static_cast<int>(length);
    for (int k = 1; k <= count; ++k) {
        GameObj part(gm_.pool, gm_.pool.SpawnBodyPart(startPosition));
        part.Position(startPosition);
        part.SetSprite(gm_.pool, k == count ? Sprite::Kuyruk : Sprite::Govde);
        gm_.pool.obj(part.Transform).skin = skin.id;
        bodyParts.push_back(part);
        // The point is the same in each pass, so the trail's distance test keeps just one, and the
        // parts stay stacked until the head has left enough trail.
        currentPath.addPointToHead(startPosition);
    }
    ReSortSpriteLayerOrder();
    ReSizeBodyParts();
}

void Player::ReSortSpriteLayerOrder() {
    const int base = IsPlayer() ? 100 : 5;
    const int n = static_cast<int>(bodyParts.size());
    // Orders fall from head to tail: the human's six parts run from 105 down to 100.
    for (int i = 0; i < n; ++i) bodyParts[static_cast<size_t>(i)].SetOrder(gm_.pool, base + n - 1 - i);
}

void Player::ReSizeBodyParts() {
    if (IsPlayer()) gm_.cameraSize = 9 + 2 * (bodySize - 1);
    float t = bodySize < 1.5f ? 0.95f : bodySize < 2 ? 0.9f : bodySize < 2.5f ? 0.8f : 0.6f;
    const int n = static_cast<int>(bodyParts.size());
    // The taper stops just short of t: at size 1 with ten parts, the last has 1 - 9 * 0.05 / 10 =
    // 0.955. With no parts the loop does not run, so n is never a zero divisor.
    for (int i = 0; i < n; ++i) bodyParts[static_cast<size_t>(i)].Scale(bodySize - i * (bodySize - t) / n);
}

void Player::setPlayerDirection(engine::Vec3 dir) { tempDirection = Normalized(dir); }

void Player::MoveSteer(engine::Vec3 input, float dt) {
    setPlayerDirection(input);
    // The target is weighted by dt * 10, so at dt 0.02 it counts for 0.2 against the old heading's
    // 1 and the snake turns in a curve.
    engine::Vec3 d = Normalized(_direction + tempDirection * dt * 10.0f);
    // A sum of zero (a start heading of zero) keeps the old heading, or +x when there is none.
    if (SqrLength(d) == 0) d = SqrLength(Normalized(_direction)) > 0 ? Normalized(_direction) : engine::Vec3{1, 0, 0};
    _direction = d;
    RepositionBodyParts(dt);
    if (!bodyParts.empty()) {
        GameObj& h = bodyParts.front();
        // This push comes after the body is laid, so the parts catch up in the next step. It is
        // where the dash acts: at size 1 it is 0.01 a step normally and 0.35 at speedScale 35.
        h.Position(h.Position() + _direction * bodySize * 0.01f * speedScale);
    }
}

void Player::MoveClampAndTrail() {
    if (bodyParts.empty()) return;
    GameObj& h = bodyParts.front();
    const float f = gm_.fieldSize();
    engine::Vec3 p = h.Position();
    p.x = std::clamp(p.x, 0.0f, f);
    p.y = std::clamp(p.y, 0.0f, f);
    p.z = 0;
    h.Position(p);
    // Recorded after the clamp, so the trail the body follows never leaves the field.
    currentPath.addPointToHead(p);
}

void Player::TurnHead(float dt, float turnRate) { TurnToward(ForwardAngle, TargetForward, turnRate * dt); }

void Player::RepositionBodyParts(float dt) {
    if (bodyParts.empty()) return;
    // The walk's place on the trail, by its age (0 the newest point); the trail has `last` + 1.
    const PathGorvish& path = currentPath;
    const int last = path.Count() - 1;
    int P = last >= 0 ? 0 : -1;
    GameObj& h = bodyParts.front();
    h.Position(h.Position() + _direction * dt * 5.0f);
    const float hg = kGap * bodySize;
    // A newest point nearer than one gap is passed over, provided an older one exists to start
    // from.
    if (P == 0 && SqrDistance2(h.Position(), path.at(0)) < hg * hg && last > 0) P = 1;
    gm_.grid.AddBodyPart(playerID, h.Scale(), 0, h.Position().x, h.Position().y);
    int cell = gm_.grid.CellOf(h.Position().x, h.Position().y);
    if (touchedCells.empty() || touchedCells.back() != cell) gm_.NoteTouchedCell(*this, cell);

    engine::Vec3 prev = h.Position();
    bool ranOut = P < 0;
    const bool isPlayer = IsPlayer();
    GameObj* parts = bodyParts.data();
    const size_t n = bodyParts.size();
    for (size_t i = 1; i < n; ++i) {
        GameObj& part = parts[i];
        float g = kGap * part.Scale();
        if (ranOut) {
            part.Position(prev);
            prev = part.Position();
            continue;
        }
        engine::Vec3 v = path.at(P) - prev;
        v.z = 0;
        bool walked = false;
        float len = Length(v);
        // Trail points closer than the gap are used up one by one, and the rest of the gap is laid
        // toward the next. With a gap of 0.53, the part ahead at x 10 and points at 9.8 and 9.2,
        // the first takes 0.2 and the part lands at 9.8 - 0.33 = 9.47.
        if (len < g) {
            walked = true;
            do {
                engine::Vec3 old = part.Position();
                part.Position(path.at(P));
                part.SetForwardAgle(old, part.Position(), isPlayer, dt);
                g -= len;
                if (P == last) {
                    ranOut = true;
                    break;
                }
                ++P;
                v = path.at(P) - part.Position();
                v.z = 0;
                len = Length(v);
            } while (len < g);
        }
        if (ranOut) {
            // The trail ended before the gap was filled, so this part and those behind it gather
            // on the part ahead.
            part.Position(prev);
        } else if (walked) {
            part.Position(part.Position() + NormalizedBy(v, len) * g);
        } else {
            engine::Vec3 old = part.Position();
            engine::Vec3 at = prev + NormalizedBy(v, len) * g;
            part.SetForwardAgle(old, at, isPlayer, dt);
            part.Position(at);
        }
        prev = part.Position();
    }
    // P is the oldest point the tail still needs, so the trail grows no longer than the body. With
    // an empty trail P is -1 and nothing is dropped.
    currentPath.deleteOlderThan(P);
    const GameObj& tail = bodyParts.back();
    gm_.grid.RemoveBodyPart(playerID, tail.Position().x, tail.Position().y);
}

void Player::Earn(float value) {
    // The human gains less as it thickens: the full value at size 1, half at 1.5, and 0.4 from 1.6
    // on.
    float factor = IsPlayer() ? std::clamp(2 - bodySize, 0.4f, 1.0f) : 1.5f;
    float add = factor * value;
    if (isUsingDoubleGrowBooster) add *= 2;
    length += add;
    // At most one part is added a call, and bodySize changes only then: with ten parts, length 100
    // adds nothing, while 101 adds a part and gives size 1.126.
    if (length / 10 > static_cast<float>(bodyParts.size())) {
        bodySize = length / 800 + 1;
        addBodyPart();
        ReSizeBodyParts();
    }
    score = static_cast<int>(length);
    if (IsPlayer()) {
        gm_.menus().scoreInGameTxt(score);
        if (score > maxScore) {
            maxScore = score;
            gm_.menus().maxScoreInGameTxt(gm_.ShownBest(maxScore));
        }
    }
}

void Player::addBodyPart() {
    // The new part waits outside the field until the next RepositionBodyParts puts it behind the
    // old tail.
    GameObj part(gm_.pool, gm_.pool.SpawnBodyPart({-500, -500, 0}));
    part.Position({-500, -500, 0});
    part.SetSprite(gm_.pool, bodyParts.size() < 6 ? Sprite::Govde : Sprite::Kuyruk);
    part.SetAlpha(gm_.pool, isUsingGhostBooster ? 0.35f : 1.0f);
    gm_.pool.obj(part.Transform).skin = skin.id;
    if (!bodyParts.empty()) part.SetOrder(gm_.pool, bodyParts.back().order(gm_.pool) - 1);
    bodyParts.push_back(part);
    // The old tail becomes a plain body part; the size test keeps this from touching the head.
    if (bodyParts.size() >= 3) bodyParts[bodyParts.size() - 2].SetSprite(gm_.pool, Sprite::Govde);
}

void Player::removeBodyPart(int index) {
    GameObj part = bodyParts[static_cast<size_t>(index)];
    if (index == 0) lastHead_ = part;
    bodyParts.erase(bodyParts.begin() + index);
    gm_.grid.AddDeadBody(part);
}

void Player::Loose(int eatenPartIndex, bool isMyPlayer) {
    if (eatenPartIndex < 0 || eatenPartIndex >= static_cast<int>(bodyParts.size())) return;
    // Matches MyStart's count, where the head adds no length: a cut at 20 leaves twenty parts and
    // length 190.
    length = std::max(0.0f, 10.0f * eatenPartIndex - 10);
    bodySize = length / 800 + 1;
    // The resize below would drop the head unrecorded, and head() needs it once the parts are
    // gone.
    if (eatenPartIndex == 0) lastHead_ = bodyParts.front();
    // From the cut to the tail, each part becomes food where it lies.
    for (size_t k = static_cast<size_t>(eatenPartIndex); k < bodyParts.size(); ++k) gm_.grid.AddDeadBody(bodyParts[k]);
    bodyParts.resize(static_cast<size_t>(eatenPartIndex));
    if (eatenPartIndex <= 3) {
        isDead = true;
        if (isMyPlayer) gm_.xp().AddKill();
        while (!bodyParts.empty()) removeBodyPart(0);
    } else if (eatenPartIndex >= 6) {
        bodyParts.back().SetSprite(gm_.pool, Sprite::Kuyruk);
    }
    ReSizeBodyParts();
    score = static_cast<int>(length);
    if (IsPlayer()) gm_.menus().scoreInGameTxt(score);
}

void Player::CommonUpdate(float dt) {
    if (isOnAttack) {
        attackTime -= dt;
        if (attackTime <= 0) {
            // Both are cleared before the call because EndFireJoystick returns at once while
            // either is set, which would leave the dash speed on.
            isOnAttack = false;
            attackTime = 0;
            EndFireJoystick();
        } else {
            speedScale *= 0.95f;
            // From 35, the speed first falls below 12 on the 21st update (about 11.9); the dash
            // then has 0.25 s left, whatever remained of its full time.
            if (speedScale < 12 && !isNearEndOfAttack) {
                PlayBoynuzAnimation();
                attackTime = 0.25f;
                isNearEndOfAttack = true;
            }
        }
    }
    if (isUsingDoubleGrowBooster) {
        timeForDoubleGrowBooster -= dt;
        if (timeForDoubleGrowBooster <= 0) {
            isUsingDoubleGrowBooster = false;
            if (IsPlayer()) gm_.menus().growBoosterTimeImage(0);
        } else if (IsPlayer()) {
            gm_.menus().growBoosterTimeImage(timeForDoubleGrowBooster / maxTimeForBoosters);
        }
    }
    if (isUsingGhostBooster) {
        timeForGhostBooster -= dt;
        if (timeForGhostBooster <= 0) {
            isUsingGhostBooster = false;
            if (IsPlayer()) gm_.menus().ghostBoosterTimeImage(0);
            // Called after the flag is cleared, since it picks the alpha from that flag.
            GhostTexture();
        } else if (IsPlayer()) {
            gm_.menus().ghostBoosterTimeImage(timeForGhostBooster / maxTimeForBoosters);
        }
    }
    if (boynuzTime > 0) boynuzTime -= dt;
}

void Player::StartFireJoystick() {
    const int parts = static_cast<int>(bodyParts.size());
    if (isOnAttack || attackTime > 0 || parts < 5) return;
    isNearEndOfAttack = false;
    speedScale = 35;
    isOnAttack = true;
    attackTime = attackMaxDurationTime;
    // The dash costs the last part. With at least five parts the cut is at index 4 or later, above
    // the limit of 3 that kills.
    if (IsPlayer() || gm_.random().Range(0, 100) < 20) Loose(parts - 1, false);
}

void Player::EndFireJoystick() {
    if (isOnAttack || attackTime > 0) return;
    isOnAttack = false;
    attackTime = 0;
    speedScale = 1;
}

void Player::UseGhostBooster() {
    // Using it again restarts the time rather than adding to it; by default the human gets 30 s
    // and a bot 15.
    timeForGhostBooster = IsPlayer() ? maxTimeForBoosters : maxTimeForBoosters / 2;
    isUsingGhostBooster = true;
    if (IsPlayer()) gm_.analytics().GhostBoosterUse();
    GhostTexture();
}

void Player::UseDoubleGrowBooster() {
    timeForDoubleGrowBooster = IsPlayer() ? maxTimeForBoosters : maxTimeForBoosters / 2;
    isUsingDoubleGrowBooster = true;
    if (IsPlayer()) gm_.analytics().GrowBoosterUse();
}

void Player::GhostTexture() {
    for (GameObj& p : bodyParts) p.SetAlpha(gm_.pool, isUsingGhostBooster ? 0.35f : 1.0f);
}

void Player::PlayBoynuzAnimation() {
    ++boynuzPlays;
    boynuzTime = 0.3f;
}

}  // namespace Brevan::Kesmiro
