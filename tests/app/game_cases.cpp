// The table's cases of the games' lost-game, revive and play-again panels.
#include <fstream>

#include "TapTable.h"
#include "core/data/SaveMgr.h"
#include "games/grid/kit/GUIManager.h"
#include "games/star/SaveStarScene.h"
#include "games/ball_shapes/GameMgrBall.h"
#include "games/ball_shapes/States.h"
#include "games/grid/game2048/GameMgr2048.h"
#include "games/hop/GameMgr.h"
#include "games/knife/GamePlayManager.h"
#include "games/snake_blocks/GameController.h"
#include "games/template_ball/vorta/GameManager.h"
#include "games/template_ball/zephin/GameManager.h"
#include "games/tower/GameManager.h"

namespace taps {
namespace {

// Gives the openers one return type, a std::string by value, whether the path is a literal or put
// together from parts.
std::string P(const std::string& path) { return path; }

// Each game lost in its own way, its panel up.
void LoseSnake(OnePress& t) {
    t.Open("Snake", 10);
    // GameOver is called on a run that has been started and stepped for ten frames, so the panel
    // comes up over a game in play.
    MiniGames::Snake2::GameController::Instance()->StartGame();
    t.Frames(10);
    MiniGames::Snake2::GameController::Instance()->GameOver(12);
}
void LoseTower(OnePress& t) {
    t.Open("Tower", 10);
    auto* gm = MiniGames::Tower::GameManager::Instance();
    gm->Tap();
    t.Frames(10);
    // The loss is set off by hand, flag first, so that onGameOverAction runs with the game already
    // marked as over.
    MiniGames::Tower::GameManager::isGameOver = true;
    gm->onGameOverAction();
}
void LoseHop(OnePress& t) {
    t.Open("JumpNew", 60);
    MiniGamesJump::GameMgr::Instance()->OnGameOver(0);
}
void LoseQuib(OnePress& t) {
    t.Open("BallQuib", 90);
    engine::GameObject* states = engine::GameObject::Find("GameMgrBall/States");
    // Switches off every state on the object before GameOverState goes on, so no other state stays
    // enabled beside it.
    for (auto* s : states->GetComponents<MiniGamesBall::BaseState>()) s->setEnabled(false);
    states->GetComponent<MiniGamesBall::GameOverState>()->setEnabled(true);
}
void LoseMoru(OnePress& t) {
    t.Open("BallMoru", 30);
    Brevan::Zephin::GameManager::instance()->GameOver();
}
void LoseTurret(OnePress& t) {
    t.Open("BallVelk", 30);
    Brevan::Vorta::GameManager::instance()->GameOver();
}
void Lose2048(OnePress& t) {
    t.Open("Game2048", 10);
    GameMgr2048::instance->OnGameOverIn();
}
void LoseKnife(OnePress& t) {
    t.Open("KnifeGame", 30);
    Knife::GamePlayManager::instance()->GameOver();
}

// One row of the table in GameCases. Paths are made by plain joining, so the panel must end in a
// slash: "Canvas/UIPlayAgain/" + "ButtonHome".
struct Game {
    // Goes in front of each case's name, which gtest then uses as the test's name: letters and
    // digits, and different for each game.
    const char* name;
    void (*lose)(OnePress&);
    std::string panel;  // the lost-game panel's path
    std::string coin, video, again, home;  // its buttons (empty: it has none)
};

// Turns one row into test cases, one for each place a player can press. A coin button gives three
// (the offer, its confirm, its cancel), the other buttons one each, so a game with all four
// buttons, such as Snake, gives six.
std::vector<TapCase> PanelCases(const Game& g) {
    std::vector<TapCase> out;
    const std::string name = g.name;
    // Captures by reference, which is fine because add is used only inside this call; the openers
    // it stores outlive the call and must own what they use.
    auto add = [&](const std::string& what, std::function<std::string(OnePress&)> open) {
        out.push_back({name + what, std::move(open)});
    };
    // Copies the row: the openers run long after GameCases has returned and its local array is
    // gone.
    auto lost = [g](OnePress& t) {
        // The coins are there before the game is opened and lost, so the panel finds them when it
        // comes up.
        t.Coins(100);
        g.lose(t);
        t.Frames(90);
    };
    if (!g.coin.empty()) {
        add("CoinOffer", [g, lost](OnePress& t) { lost(t); return P(g.panel + g.coin); });
        // The first tap belongs to the set-up and brings up TipUI. The path returned is the
        // confirm button, so that is the one pressed twice or three times.
        add("CoinRevive", [g, lost](OnePress& t) {
            lost(t);
            t.Tap(g.panel + g.coin);
            return P("Canvas/TipUI/Panel/ButtonPositive");
        });
        // The same way in, but the press under test declines the offer.
        add("CoinOfferCancel", [g, lost](OnePress& t) {
            lost(t);
            t.Tap(g.panel + g.coin);
            return P("Canvas/TipUI/Panel/ButtonNegative");
        });
    }
    if (!g.video.empty()) add("VideoRevive", [g, lost](OnePress& t) { lost(t); return P(g.panel + g.video); });
    if (!g.again.empty()) add("PlayAgain", [g, lost](OnePress& t) { lost(t); return P(g.panel + g.again); });
    if (!g.home.empty()) add("Home", [g, lost](OnePress& t) { lost(t); return P(g.panel + g.home); });
    return out;
}

// The knife game's result: lost again after the advert's continue.
void KnifeResult(OnePress& t) {
    // The first loss leads to AdsShowView. Its continue button puts the player back in the game,
    // and the second GameOver brings up GameOverView, whose buttons the callers press.
    LoseKnife(t);
    t.Frames(90);
    t.Tap("Canvas/AdsShowView/Card/ButtonAdContinue", 60);
    Knife::GamePlayManager::instance()->GameOver();
    t.Frames(30);
}
// The minesweeper's board with one of its end screens faded in.
void MineEnd(OnePress& t, bool won) {
    t.Open("MineMap", 10);
    // The end screen is asked for directly from the GUIManager, so no board has to be played to
    // its end.
    auto* gui = engine::GameObject::Find("GUIManager")->GetComponent<LudraGame::GUIManager>();
    if (won) gui->ShowWin();
    else gui->ShowGameOver();
    t.Frames(60);
}
// The star game from the hall on a level one move from lost, that move made: the fail window.
void StarFailed(OnePress& t) {
    // Two pairs touch: Y at columns 7 and 8 of row 1, G at columns 8 and 9 of row 0. Once the G
    // pair goes and the stars above drop, row 0 reads YRYRYRYRYR and row 1 RYRYRYRY, with no equal
    // neighbours left. Changing one letter can leave a move and keep the fail window away.
    const char* rows[] = {"RYRYRYRYYR", "YRYRYRYRGG"};  // rows 1 and 0
    SaveStarScene r;
    // The save is indexed column * 10 + row, and a colour is its place in "RYBGP". The G at column
    // 8 of row 0 (ri = 1) goes to index 80 as 3; the Y above it goes to 81 as 1.
    for (int ri = 0; ri < 2; ++ri)
        for (int x = 0; x < 10; ++x)
            r.ArrStarsType[static_cast<size_t>(x * 10 + (1 - ri))] = static_cast<int32_t>(std::string("RYBGP").find(rows[ri][x]));
    nlohmann::ordered_json j = r;
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // game is opened.
    std::ofstream(SaveMgr::PathOf(E_SaveType::StarScece)) << j.dump();
    // Only the first entry names its type; the other braces take it from there.
    for (auto [key, value] : {std::pair{"StarCoin", 6}, {"Score", 100}, {"HighScore", 100}, {"Level", 1}})
        engine::Prefs::SetInt(key, value);
    t.HallClear();
    t.Tap("Canvas/Scroll View/Viewport/Content/ButtonStar", 80);
    // These buttons have no path in the object tree, so they are tapped by screen point.
    engine::input::Tap({360, 644});  // continue
    t.Frames(30);
    engine::input::Tap({612, 186});  // the last pair
    t.Frames(420);
}

// The cases that don't fit a Game row: screens behind a second step, the win screens, and the star
// game's buttons given as "@x,y" points.
std::vector<TapCase> OtherCases() {
    return {
        {"KnifeAdContinue", [](OnePress& t) { LoseKnife(t); t.Frames(90); return P("Canvas/AdsShowView/Card/ButtonAdContinue"); }},
        {"KnifeResultRestart", [](OnePress& t) { KnifeResult(t); return P("Canvas/GameOverView/Card/ButtonRestart"); }},
        {"KnifeResultHome", [](OnePress& t) { KnifeResult(t); return P("Canvas/GameOverView/Card/ButtonHome"); }},
        {"KnifeResultShop", [](OnePress& t) { KnifeResult(t); return P("Canvas/GameOverView/Card/ButtonShop"); }},
        {"KnifeShopClose", [](OnePress& t) {
             KnifeResult(t);
             t.Tap("Canvas/GameOverView/Card/ButtonShop");
             return P("Canvas/KnifeShop/ShopUI/Card/ButtonClose");
         }},
        {"G2048WonPlayAgain", [](OnePress& t) {
             t.Open("Game2048", 10);
             GameMgr2048::instance->OnWinIn();
             t.Frames(60);
             return P("Canvas/WinPanel/ButtonPlayAgain");
         }},
        {"G2048WonHome", [](OnePress& t) {
             t.Open("Game2048", 10);
             GameMgr2048::instance->OnWinIn();
             t.Frames(60);
             return P("Canvas/WinPanel/ButtonHome");
         }},
        {"MineLostPlayAgain", [](OnePress& t) { MineEnd(t, false); return P("Canvas/GameOverScreen/ButtonPlayAgain"); }},
        {"MineLostMenu", [](OnePress& t) { MineEnd(t, false); return P("Canvas/GameOverScreen/ButtonMenu"); }},
        {"MineWonHome", [](OnePress& t) { MineEnd(t, true); return P("Canvas/WinScreen/ButtonHome"); }},
        {"StarFailCoinRevive", [](OnePress& t) { StarFailed(t); return P("@360,604"); }},
        {"StarFailVideoRevive", [](OnePress& t) { StarFailed(t); return P("@360,454"); }},
    };
}

}  // namespace

// Called while gtest registers the tests, so it must do no more than build the list; the openers
// run later, inside OnePress::Run.
std::vector<TapCase> GameCases() {
    const Game games[] = {
        {"Snake", LoseSnake, "Canvas/UIPlayAgain/", "Snake_ButtonRelive", "Snake_ButtonFreeRevive", "ButtonPlayAgain", "ButtonHome"},
        {"Tower", LoseTower, "Canvas/UIPlayAgain/", "Tower_ButtonRelive", "Tower_ButtonFreeRevive", "ButtonPlayAgain", "ButtonHome"},
        {"Hop", LoseHop, "Canvas/UIPlayAgain/", "ButtonRelive", "ImageVideoBg/ButtonFreeRevive", "ButtonPlayAgain", "ButtonHome"},
        {"Quib", LoseQuib, "Canvas/UIPlayAgain/", "BallQuib_ButtonRelive", "BallQuib_ButtonFreeRevive", "ButtonPlayAgain", "ButtonHome"},
        {"Moru", LoseMoru, "Canvas/UIPlayAgain/", "BallMoru_ButtonRelive", "BallMoru_ButtonFreeRevive", "ButtonPlayAgain", "ButtonHome"},
        {"Turret", LoseTurret, "Canvas/GameOver/Card/", "", "", "ButtonPlayAgain", "ButtonHome"},
        {"G2048", Lose2048, "Canvas/GameOverPanel/", "Game2048_ButtonRelive", "Game2048_ButtonFreeRevive", "ButtonPlayAgain", "ButtonHome"},
        {"Knife", LoseKnife, "Canvas/AdsShowView/Card/", "ButtonRelive", "ButtonFreeRevive", "", "ButtonGiveUp"},
    };
    std::vector<TapCase> out;
    for (const Game& g : games)
        for (TapCase& c : PanelCases(g)) out.push_back(std::move(c));
    for (TapCase& c : OtherCases()) out.push_back(std::move(c));
    return out;
}


}  // namespace taps
