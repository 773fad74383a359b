#pragma once
// A snake of the arena: its parts (head first), the trail its head leaves, and the steps shared by
// the human and the bots: start, movement, growth, cuts, the dash and the two boosters.
#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "games/arena_snake/PathGorvish.h"
#include "games/arena_snake/PoolManager.h"
#include "games/arena_snake/Seams.h"

namespace Brevan::Kesmiro {

class GameManager;

enum class EnemyAIState { ArkadanTakipEdiyor = 0, ArkadanTakipEdiliyor = 1, KafaKafayaGeliyor = 2, DikAciIleGeliyor = 3, Bos = 4 };

// One part of a snake. Its place, size and angle live here while it is part of a snake (the
// drawing reads them here); its scene object takes them when the part becomes food, the only time
// the object's own are read. Its look (sprite, alpha, order) goes to the object at once, through
// the pool the snake's match holds: a part keeps no pointer of its own, so a snake's parts lie in
// 24 bytes each.
class GameObj {
public:
    GameObj() = default;
    GameObj(const poolManager& pool, int obj) : Transform(obj) {
        if (Transform >= 0) _position = pool.obj(Transform).position;
    }
    const engine::Vec3& Position() const { return _position; }
    void Position(const engine::Vec3& p) { _position = p; }
    float Scale() const { return _scale; }
    void Scale(float s) { _scale = s; }
    float ForwardAngle() const { return _forwardAngle; }
    void ForwardAngle(float a) { _forwardAngle = a; }
    void SetSprite(poolManager& pool, Sprite s) {
        if (Transform >= 0) pool.obj(Transform).sprite = s;
    }
    Sprite sprite(const poolManager& pool) const { return Transform >= 0 ? pool.obj(Transform).sprite : Sprite::Other; }
    void SetAlpha(poolManager& pool, float a) {
        if (Transform >= 0) pool.obj(Transform).alpha = a;
    }
    int order(const poolManager& pool) const { return Transform >= 0 ? pool.obj(Transform).order : 0; }
    void SetOrder(poolManager& pool, int o) {
        if (Transform >= 0) pool.obj(Transform).order = o;
    }
    // Turns the part toward its last move (pos1 to pos2) at the turn rate.
    void SetForwardAgle(engine::Vec3 pos1, engine::Vec3 pos2, bool isPlayer, float dt);

    int Transform = -1;  // the scene object (an index into the pool)

private:
    engine::Vec3 _position{0, 0, 0};
    float _scale = 1;
    float _forwardAngle = 0;
};
using BodyPart = GameObj;

class Player {
public:
    explicit Player(GameManager& gm);
    virtual ~Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // What the cut and eating passes read of every snake comes first, in the object's first two
    // lines, so that a pass over a large arena's snakes reads two lines of each.
    bool isDead = false;
    bool isUsingGhostBooster = false, isUsingDoubleGrowBooster = false;
    float ForwardAngle = 0, TargetForward = 0;
    float speedScale = 1;
    int playerID = 0;
    float bodySize = 1;
    float length = 0;
    engine::Vec3 tempDirection{1, 0, 0};
    std::pmr::vector<GameObj> bodyParts;

protected:
    engine::Vec3 _direction{1, 0, 0};

public:
    std::string name;
    int score = 0, maxScore = 0;
    int nameTxt = -1;  // its floating label (an index into the arena's labels)
    EnemyAIState aistate = EnemyAIState::Bos;
    PathGorvish currentPath;
    Skin skin;
    float attackMaxDurationTime = 1.4f, attackTime = 0;
    bool isOnAttack = false, isNearEndOfAttack = false;
    float timeForGhostBooster = 0, timeForDoubleGrowBooster = 0, maxTimeForBoosters = 30;
    static inline bool isCanPlayEatSou = false;
    // Horn animations played so far (the drawing shows a short flash after each).
    int boynuzPlays = 0;
    float boynuzTime = 0;

    // The heading; assigning stores the normalized value as the steering target.
    const engine::Vec3& direction() const { return _direction; }
    void direction(const engine::Vec3& d);
    // Puts the heading itself (set-ups of constructed positions).
    void Face(const engine::Vec3& d) { _direction = d; }
    // The head: part 0 while the snake has parts, else the head it had when it died.
    const GameObj& head() const { return bodyParts.empty() ? lastHead_ : bodyParts.front(); }

    virtual void MyUpdate(float) {}
    virtual bool IsPlayer() const { return false; }
    virtual void EarnExp(float) {}
    virtual void MyStart() {}
    virtual void StartFireJoystick();
    virtual void EndFireJoystick();

    // Lays out a new snake on its head object (already made at the start point).
    void MyStart(engine::Vec3 startPosition, float startLength);
    void Earn(float value);
    void Loose(int eatenPartIndex, bool isMyPlayer);
    void CommonUpdate(float dt);
    void setPlayerDirection(engine::Vec3 dir);
    void RepositionBodyParts(float dt);
    void UseGhostBooster();
    void UseDoubleGrowBooster();
    void PlayBoynuzAnimation();

    void addBodyPart();
    void removeBodyPart(int index);
    void ReSizeBodyParts();
    void ReSortSpriteLayerOrder();
    void GhostTexture();

    // Grid cells this snake has left entries in, so they can be cleared when it leaves the arena.
    std::pmr::vector<int> touchedCells;
    size_t touchedPruned = 0;

protected:
    // The movement step's parts: 1-4 (steer, heading, lay the body, extra head step) and 5-6
    // (clamp to the field, trail point), then the head sprite's turn (7).
    void MoveSteer(engine::Vec3 input, float dt);
    void MoveClampAndTrail();
    void TurnHead(float dt, float turnRate);

    GameManager& gm_;
    GameObj lastHead_;
};

}  // namespace Brevan::Kesmiro
