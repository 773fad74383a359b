#pragma once
// Steps a game asks the hall to run right before the hall loads the scene of one of its items
// (the snake-against-blocks game clears its "a run has started" flag, so it opens on its start
// screen). A game registers its step from its registration file; the hall never knows the game.
#include <functional>
#include <string>

namespace MiniGamesHall {

class GameLaunchSteps {
public:
    // Sets the step of an item name, replacing an earlier one; an empty step removes it.
    static void Register(const std::string& itemName, std::function<void()> step);
    static bool Has(const std::string& itemName);
    // Runs the item's step when there is one; true when one ran.
    static bool Run(const std::string& itemName);
    static void Clear();
};

}  // namespace MiniGamesHall
