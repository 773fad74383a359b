#pragma once
// The second game list, shown only for the start-up type SecondUI: the hall's items plus the
// arena game ("SnakeMain"), which opens at once by scene name. Its "MoreGame" list opens and
// closes from buttons in the scene.
#include <string>

#include "engine/runtime/Component.h"

class JumpAndJump : public engine::Component {
public:
    void OpenMore();
    void CloseMore();
    void OnItemClick(const std::string& itemName);
    void Start() override;

private:
    void ShowMore(bool shown);
};
