// STAND-IN: the hall controller's operations until the hall screen lands.
#include "hall/UIHall.h"

namespace MiniGamesHall {

void UIHall::UnlockGame(EGameId, const std::string& gameName) { OnItemClick(gameName); }
void UIHall::OnItemClick(const std::string&) {}

}  // namespace MiniGamesHall
