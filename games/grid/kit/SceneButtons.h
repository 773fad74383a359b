#pragma once
// The grid games' scene buttons, each opening a scene by name through the fader: the 2048
// restart button (UILoadLevel), which first clears the score a revive carries (the only place in
// a game that clears it), and the menu and home buttons (ButtonLoadScene).
#include <string>

#include "engine/runtime/Component.h"

namespace LudraGame {

class UILoadLevel : public engine::Component {
public:
    std::string levelName;  // a scene name of the scene switch

    // Without the scene switch (a scene started on its own) only an error is logged.
    void OnLoadLevel();
};

class ButtonLoadScene : public engine::Component {
public:
    std::string sceneToLoad;

    void LoadScene();
};

// Opens a scene through the switch by name; a name the switch does not know is logged.
void LoadSceneByName(const std::string& name);

}  // namespace LudraGame
