/*
 * Keeps one process-wide table from item name to callback: registering fills or empties a slot,
 * and running looks the name up and calls what it finds.
 */
#include "hall/catalogue/GameLaunchSteps.h"

#include <map>

namespace MiniGamesHall {

namespace {
std::map<std::string, std::function<void()>>& Steps() {
    // Built at the first call, so a registration made during static initialisation still finds a
    // ready map.
    static std::map<std::string, std::function<void()>> steps;
    return steps;
}
}  // namespace

void GameLaunchSteps::Register(const std::string& itemName, std::function<void()> step) {
    if (step) Steps()[itemName] = std::move(step);
    else Steps().erase(itemName);
}

bool GameLaunchSteps::Has(const std::string& itemName) { return Steps().count(itemName) != 0; }

bool GameLaunchSteps::Run(const std::string& itemName) {
    auto it = Steps().find(itemName);
    if (it == Steps().end()) return false;
    auto step = it->second;  // a step may register or clear steps
    step();
    return true;
}

void GameLaunchSteps::Clear() { Steps().clear(); }

}  // namespace MiniGamesHall
