// The games of this app: one line per game, calling the Register of its folder under games/.
// The hall shows the cards in this order (grid: hop to puzzle ball; "more games": arena, mines).
#include "app/Games.h"

#include "games/arena_snake/Register.h"
#include "games/ball_shapes/Register.h"
#include "games/grid/Register.h"
#include "games/hop/Register.h"
#include "games/knife/Register.h"
#include "games/puzzle_ball/Register.h"
#include "games/snake_blocks/Register.h"
#include "games/star/Register.h"
#include "games/template_ball/Register.h"
#include "games/tower/Register.h"

namespace app {

void RegisterGames(MiniGamesHall::GameCatalogue& catalogue) {
    MiniGamesJump::Register(catalogue);
    Knife::Register(catalogue);
    Brevan::Zephin::Register(catalogue);
    MiniGamesBall::Register(catalogue);
    Brevan::Kesmiro::Register(catalogue);
    Grid::Register(catalogue);
    MiniGamesStar::Register(catalogue);
    MiniGames::Tower::Register(catalogue);
    MiniGames::Snake2::Register(catalogue);
    MiniGames::PuzzleBall::Register(catalogue);
}

}  // namespace app
