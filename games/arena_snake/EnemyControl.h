#pragma once
// A computer snake: an attack decision every 0.4 to 0.9 s on the nearest head within 10 units,
// and a wander decision every 1 to 3 s.
#include "games/arena_snake/Player.h"

namespace Brevan::Kesmiro {

struct EnemyInfo {
    float angle = 0;     // between the two headings, 0..180
    float distance = 0;
    engine::Vec2 enemyPosition{0, 0};
    bool isApproaching = false;
    float scale = 1;
};

class EnemyControl : public Player {
public:
    // Takes the next run-wide id.
    explicit EnemyControl(GameManager& gm);
    float TurnRate = 750;
    float randomPointTime = 0;
    engine::Vec3 randomPoint{0, 0, 0};
    float attackDecisionTime = 0;
    engine::Vec3 inputVectorForMove{0, 0, 0};
    EnemyInfo lastInfo;  // the nearest snake of the last decision that found one

    void MyUpdate(float dt) override;
    void MyStart() override;
    void MakeAttackDecision(float dt);
    void MakeMoveDecision(float dt);
};

}  // namespace Brevan::Kesmiro
