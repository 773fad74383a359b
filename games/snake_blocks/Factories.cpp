/*
 * Hands out balls already set to the current mode, or to the ordinary one when no controller is
 * registered.
 */
#include "games/snake_blocks/Factories.h"

#include "games/snake_blocks/GameController.h"

namespace MiniGames::Snake2 {

Ball* BallFactory::CreateBall() {
    Ball* ball = HandOut(ballsRoot.get());
    if (ball) {
        const GameController* gc = GameController::Instance();
        ball->ChangeMode(gc && gc->IsNoLimitMode());
    }
    return ball;
}

}  // namespace MiniGames::Snake2
