#pragma once
// The lost-game panel of the games that continue a run with the hall's revive buttons: a dimmed
// layer with a card that pops in on every show, the score headings and labels UIPlayAgainBase
// binds, the coin revive with its offer and the balance, the video revive with its advert mark
// and the spinner that turns while the advert comes, then play again and home. Object names are
// the ones the panels and the scripts find them by:
//
//   UIPlayAgain                      (inactive until the game shows it)
//     Card, [Band], GoScoreCurrent/Text, GoHighScore/Text + Star x2,
//     TextScore, TextHighScore, TextOverHead, TextTips,
//     <reliveName>/TextContent, ImageCoin, Balance/TextCoins
//     [ImageVideoBg/]<freeReviveName>/TextContent, ImageLoadAd (or Play), ImageLoading
//     ButtonPlayAgain, ButtonHome
//
// Usage in a game's scene builder:
//   PlayAgainLook look;
//   look.texts = "Tower/";
//   look.reliveName = "Tower_ButtonRelive";
//   look.freeReviveName = "Tower_ButtonFreeRevive";
//   auto panel = BuildPlayAgainPanel<Tower_ButtonRelive, Tower_ButtonFreeRevive>(canvas, look);
//   panel.root->AddComponent<UIPlayAgain>();
#include <functional>
#include <optional>
#include <string>

#include "engine/math/Math.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "hall/playagain/ReviveButtons.h"

namespace engine::ui {
class Image;
}

namespace MiniGamesHall {

struct PlayAgainLook {
    std::string texts;                   // the game's translation prefix, "Tower/"
    std::string scoreHeading = "得分";    // the score heading's key after the prefix
    std::string reliveName, freeReviveName;  // the revive buttons' object names
    float cardHeight = 900;
    float raise = 0;                     // the headings and score labels sit this much higher
    float coinY = -20, videoY = -150, buttonsY = -320;
    std::optional<engine::Color> band;   // a short accent band at the card's top
    // The video button stands on a card of its own ("ImageVideoBg", a button too), and an "AD"
    // capsule on that card is the advert mark; otherwise the play sign is the mark.
    bool videoCard = false;
    engine::Color advertInk = engine::Color::Rgb(0x252A44);  // the "AD" capsule's letters
    // Each showing makes the video button clickable again (off where the game's revive entry
    // locks the video on show and frees it itself).
    bool reofferVideo = true;
};

struct PlayAgainPanel {
    engine::GameObject* root = nullptr;
    ReliveButton* relive = nullptr;
    FreeReviveButton* freeRevive = nullptr;
    engine::ui::Image* videoCard = nullptr;  // with `videoCard` only
};

PlayAgainPanel BuildPlayAgainPanel(engine::Transform* canvas, const PlayAgainLook& look,
                                   const std::function<ReliveButton*(engine::GameObject*)>& addRelive,
                                   const std::function<FreeReviveButton*(engine::GameObject*)>& addFreeRevive);

template <class Relive, class FreeRevive>
PlayAgainPanel BuildPlayAgainPanel(engine::Transform* canvas, const PlayAgainLook& look) {
    return BuildPlayAgainPanel(
        canvas, look, [](engine::GameObject* go) -> ReliveButton* { return go->AddComponent<Relive>(); },
        [](engine::GameObject* go) -> FreeReviveButton* { return go->AddComponent<FreeRevive>(); });
}

}  // namespace MiniGamesHall
