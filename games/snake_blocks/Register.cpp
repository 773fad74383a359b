/*
 * Draws the game's hall icon and fills in its catalogue entry: names, card, scenes and the hooks
 * the hall calls. The hooks look up the controller and the score when they run, not when they are
 * registered, because each reload of the scene replaces both.
 */
#include "games/snake_blocks/Register.h"

#include "core/data/ReliveData.h"
#include "engine/math/Math.h"
#include "games/snake_blocks/GameController.h"
#include "games/snake_blocks/SnakeScene.h"
#include "hall/catalogue/GameCatalogue.h"

namespace MiniGames::Snake2 {

namespace {
using engine::Color;
using engine::Vec2;
using MiniGamesHall::Pen;
using namespace MiniGamesHall::palette;

void DrawSnake(const Pen& p) {
    const Color row[3] = {kRed, kYellow, kGreen};
    for (int i = 0; i < 3; ++i) {
        // The three blocks are centred at x = -0.3, 0 and 0.3; at 0.27 wide they leave gaps of
        // 0.03.
        Vec2 at{-0.3f + i * 0.3f, 0.3f};
        p.Box({at.x, at.y - 0.02f}, {0.27f, 0.26f}, Darken(row[i], 0.3f), 0.05f);
        p.Box(at, {0.27f, 0.25f}, row[i], 0.05f);
        p.Box({at.x, at.y}, {0.1f, 0.035f}, Color(1, 1, 1, 0.85f), 0.015f);
    }
    const Vec2 chain[] = {{-0.05f, -0.44f}, {-0.01f, -0.34f}, {0.04f, -0.24f}, {0.03f, -0.13f}, {0.0f, -0.02f}};
    // The beads grow from a radius of 0.1 at the tail to 0.124 at the yellow head, which comes
    // last so that it lies over its neighbour and under the eyes.
    for (int i = 0; i < 5; ++i) p.Circle(chain[i], 0.1f + i * 0.006f, i == 4 ? kYellow : Color::Rgb(0xFFF1B8));
    p.Circle({-0.025f, 0.0f}, 0.028f, kInk);
    p.Circle({0.025f, 0.0f}, 0.028f, kInk);
}

}  // namespace

void Register(MiniGamesHall::GameCatalogue& catalogue) {
    using namespace MiniGamesHall;
    GameEntry e;
    e.key = "snake";
    e.id = EGameId::Snake;
    e.signPrize = {5, LanguageKey::Snake};
    e.items = {{"snake", "Snake"}};
    e.card.names = {"珠链破块", "Bead Chain", "Chuỗi Hạt Phá Khối"};
    e.card.accent = Color::Rgb(0x7A5CFF);
    e.card.icon = DrawSnake;
    e.card.gridButton = "ButtonSnake";
    e.card.spots = {spot::kPickSnake};
    // Opened from the hall the game shows its start panel; its own reloads skip it.
    e.beforeLaunch = [] { GameController::HasStartOneGame = false; };
    e.registerScenes = SnakeScene::Register;
    e.resetForTests = SnakeScene::ResetStatics;
    // A revive reloads the scene carrying the score.
    e.revive.revive = [] {
        // The flag and the score go into ReliveData because the reload starts a new ScoreManager
        // at 0; the new controller's Start adds the score back. Both must be written before the
        // reload runs.
        ReliveData::isGameSnakeRelive = true;
        ReliveData::gameSnakeScore = ScoreManager::Instance() ? ScoreManager::Instance()->Score() : 0;
        if (GameController* g = GameController::Instance()) g->ContinueGame();
    };
    // Gives null when no controller is alive, so the caller has to allow for a missing tip.
    e.revive.tipUI = []() -> engine::GameObject* {
        GameController* g = GameController::Instance();
        return g ? g->tipUI.get() : nullptr;
    };
    e.revive.hidePanel = true;
    catalogue.Add(std::move(e));
}

}  // namespace MiniGames::Snake2
