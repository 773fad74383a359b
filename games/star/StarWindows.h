#pragma once
// The star game's toolkit windows: the main menu, the in-match HUD, the settings popup, and the
// fail, reward and gift popups that close a level, one header each. Their packages
// ("Star/UI/UI_Main" ...) are built in code by RegisterStarPackages.
#include "games/star/StarWindow.h"
#include "games/star/UIFail.h"
#include "games/star/UIGame.h"
#include "games/star/UIJiaYou.h"
#include "games/star/UIMain.h"
#include "games/star/UIReward.h"
#include "games/star/UISetting.h"

class UIMgr;

namespace MiniGamesStar {

// The windows' packages, registered once. The windows themselves are the star's catalogue
// entry's (Register.cpp), built by UIMgr::PreLoadUI_Star.
void RegisterStarPackages();

}  // namespace MiniGamesStar
