/*
 * Enters the puzzle in the hall's catalogue: one GameEntry is filled with the game's key, prize,
 * scene item and card, then added. The icon painter, the scene registration and the test reset go
 * in as callbacks, so none of them runs during Register itself.
 */
#include "games/puzzle_ball/Register.h"

#include "engine/math/Math.h"
#include "games/puzzle_ball/PuzzleScene.h"
#include "hall/catalogue/GameCatalogue.h"

namespace MiniGames::PuzzleBall {

namespace {
using engine::Color;
using engine::Vec2;
using MiniGamesHall::Pen;
using namespace MiniGamesHall::palette;

void DrawPuzzleBall(const Pen& p) {
    p.Box({0, 0}, {0.94f, 0.94f}, Color::Rgb(0x8A5A2E), 0.08f);
    for (int i = 0; i < 9; ++i) {
        if (i == 8) continue;  // the empty slot
        // Slots fill row by row from the top left: i = 5 is column 2 of row 1 and lands at (0.3,
        // 0). The skipped i = 8 leaves (0.3, -0.3) bare, so the board behind shows through.
        Vec2 at{-0.3f + (i % 3) * 0.3f, 0.3f - (i / 3) * 0.3f};
        p.Box(at, {0.28f, 0.28f}, Color::Rgb(0xF4D8A6), 0.04f);
    }
    const Color groove = Color::Rgb(0xB98A4E);
    p.Box({-0.15f, 0}, {0.6f, 0.08f}, groove, 0.04f);
    p.Box({0.3f, 0.15f}, {0.08f, 0.38f}, groove, 0.04f);
    p.Box({0.075f, 0}, {0.3f, 0.08f}, groove, 0.04f);
    p.Circle({0.3f, 0.3f}, 0.1f, kGreen);
    p.Circle({-0.3f, 0}, 0.13f, kRed);
    p.Circle({-0.32f, 0.03f}, 0.04f, Color(1, 1, 1, 0.7f));
}

}  // namespace

void Register(MiniGamesHall::GameCatalogue& catalogue) {
    using namespace MiniGamesHall;
    GameEntry e;
    e.key = "puzzleBall";
    e.id = EGameId::PuzzleBall;
    e.signPrize = {3, LanguageKey::Tessaly};
    e.items = {{"puzzleBall", "PuzzleBall_SelectLevel"}};
    e.card.names = {"管道滚球", "Pipe Slide", "Trượt Ống"};
    e.card.accent = Color::Rgb(0x3C9BE0);
    e.card.icon = DrawPuzzleBall;
    e.card.gridButton = "ButtonPuzzleBall";
    e.registerScenes = PuzzleScene::Register;
    e.resetForTests = PuzzleScene::ResetStatics;
    catalogue.Add(std::move(e));
}

}  // namespace MiniGames::PuzzleBall
