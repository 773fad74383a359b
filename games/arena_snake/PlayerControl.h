#pragma once
// The human's snake: steered by the stick's direction, dashing from the boost control or key H.
#include "games/arena_snake/Player.h"

namespace Brevan::Kesmiro {

class PlayerControl : public Player {
public:
    explicit PlayerControl(GameManager& gm) : Player(gm) { playerID = 1; }
    float TurnRate = 750;
    engine::Vec3 inputVectorForMove{0, 0, 0};
    void MyUpdate(float dt) override;
    bool IsPlayer() const override { return true; }
    void MyStart() override;
};

}  // namespace Brevan::Kesmiro
