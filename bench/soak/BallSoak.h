#pragma once
// Long headless play of the four ball games (the ball-and-bricks game, the turret game, the
// ball-and-shapes game and its earlier version): volley after volley at a chosen style of aim,
// a lost game played again, and after every physics step each ball in flight checked: inside the
// walls, outside every wall, brick and shape, its turn ending within a bound, counted once.
#include <cstdint>
#include <string>
#include <vector>

namespace ballsoak {

enum class Game { Moru, Velk, Quib, QuibEarlier };
// Angles from the launcher's axis (up for the ball-and-bricks game and the turret, down for the
// shape games), to either side: anywhere the game lets the player aim; shallow, 72 to 80
// degrees; the corner set (79, 75, 70, 60, 45, 30); steep, within 3 degrees.
enum class Aim { Random, Shallow, Corners, Steep };

inline constexpr Game kGames[] = {Game::Moru, Game::Velk, Game::Quib, Game::QuibEarlier};
inline constexpr Aim kAims[] = {Aim::Random, Aim::Shallow, Aim::Corners, Aim::Steep};

const char* NameOf(Game g);
const char* NameOf(Aim a);
bool GameNamed(const std::string& name, Game& out);

struct Tally {
    int64_t volleys = 0;    // volleys fired (shots, in the turret game)
    int64_t games = 0;      // games begun, the first and every one after a loss
    int64_t steps = 0;      // physics steps checked
    int64_t ballSteps = 0;  // balls in flight checked, summed over the steps
    // Faults, each counted once when a ball (or a turn) falls into it:
    int64_t outside = 0;     // a ball's centre beyond the walls
    int64_t inside = 0;      // a ball's centre inside a wall, a live brick or a shape
    int64_t unended = 0;     // a turn (a turret ball's flight) past the bound
    int64_t miscounted = 0;  // a ball counted twice, or a turn ended with a ball not counted
    int64_t longestTurnSteps = 0;
    std::vector<std::string> notes;  // the first faults, told

    int64_t faults() const { return outside + inside + unended + miscounted; }
    void Add(const Tally& t);
};

// A turn (a turret ball's flight) that lasts longer than this is a fault: 600 s of game time
// (the earlier version's balls fly at a fixed speed through numbers that grow without end, and
// its longest turns run to a few minutes).
inline constexpr int64_t kTurnBoundSteps = 30000;

// Plays `volleys` volleys of `game` at `aim`, with the engine's random generator and the aim's
// drawn from `seed`. Sets up the engine as a headless test does (its own temporary data folder,
// removed at the end) and resets the world before and after.
Tally Soak(Game game, Aim aim, uint64_t seed, int volleys);

}  // namespace ballsoak
