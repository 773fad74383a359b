/*
 * Puts the arena into the hall's catalogue: one entry carries its key, item, card names and icon,
 * and the scene hooks. The icon is a plain function that the card holds and that draws with the
 * pen it is given.
 */
#include "games/arena_snake/Register.h"

#include <cmath>

#include "engine/math/Math.h"
#include "games/arena_snake/ArenaScene.h"
#include "hall/catalogue/GameCatalogue.h"

namespace Brevan::Kesmiro {

namespace {
using engine::Color;
using engine::Vec2;
using MiniGamesHall::Pen;
using namespace MiniGamesHall::palette;

void DrawArena(const Pen& p) {
    const Color food[] = {kRed, kYellow, kBlue, kPurple, kOrange};
    const Vec2 dots[] = {{-0.36f, 0.36f}, {0.34f, 0.3f}, {-0.3f, -0.36f}, {0.38f, -0.3f}, {0.0f, 0.42f}};
    for (int i = 0; i < 5; ++i) p.Circle(dots[i], 0.06f, food[i]);
    // Ten overlapping circles run from x -0.36 to 0.36 while the radius grows from 0.12 to 0.17,
    // so the last and largest one is the head.
    for (int i = 0; i < 10; ++i) {
        float t = i / 9.0f;
        Vec2 at{-0.36f + 0.72f * t, 0.16f * std::sin(t * 6.0f) - 0.02f};
        p.Circle(at, 0.12f + t * 0.05f, (i % 2) ? Color::Rgb(0xA5F27A) : Color::Rgb(0xFFFFFF));
    }
    // The wave at t = 1, the centre of that last circle; the eyes are placed from it, so a change
    // to the curve must be made here too.
    Vec2 head{0.36f, 0.16f * std::sin(6.0f) - 0.02f};
    p.Circle({head.x + 0.02f, head.y + 0.045f}, 0.06f, Color::White());
    p.Circle({head.x + 0.02f, head.y - 0.045f}, 0.06f, Color::White());
    p.Circle({head.x + 0.035f, head.y + 0.045f}, 0.03f, kInk);
    p.Circle({head.x + 0.035f, head.y - 0.045f}, 0.03f, kInk);
}

}  // namespace

void Register(MiniGamesHall::GameCatalogue& catalogue) {
    using namespace MiniGamesHall;
    GameEntry e;
    e.key = "arena";
    e.items = {{"SnakeMain", "SnakeMain"}};
    e.card.names = {"蛇群竞技场", "Serpent Arena", "Đấu Trường Rắn"};
    e.card.accent = Color::Rgb(0x22A06B);
    e.card.icon = DrawArena;
    e.card.listRow = "SnakeMain";
    e.registerScenes = ArenaScene::Register;
    e.resetForTests = ArenaScene::ResetStatics;
    catalogue.Add(std::move(e));
}

}  // namespace Brevan::Kesmiro
