#pragma once
// The hall controller. The statics are what the hall's panels use to reach the hall they live in;
// they keep pointing at the last hall after the scene is left (handles read empty once destroyed).
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "hall/EGameId.h"

namespace MiniGamesHall {

class UIHall : public engine::Component {
public:
    static inline engine::Handle<UIHall> instance;
    static inline engine::Handle<engine::GameObject> tipUI;      // the hall's tip layer, child "TipUI"
    static inline engine::Handle<engine::GameObject> coinEffect; // the coin flight effect's object
    static inline engine::Handle<engine::GameObject> imageCoin;  // the coin icon every flight lands on
    static inline engine::Handle<engine::GameObject> signUI;     // the daily sign-in panel
    static inline bool IsFirstPanel = false;

    void UnlockGame(EGameId gameId, const std::string& gameName);
    void OnItemClick(const std::string& itemName);
};

}  // namespace MiniGamesHall
