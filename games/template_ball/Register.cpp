/*
 * Adds two ball games to the hall's catalogue, each with functions that register its scenes and
 * reset its static state. The first also gets a prize, items, a card with a drawn icon and revive
 * hooks, while the second has only its key and those two functions. The hooks look GameManager up
 * when they are called, not at registration, so they act on whichever manager exists then.
 */
#include "games/template_ball/Register.h"

#include "core/data/ReliveData.h"
#include "engine/math/Math.h"
#include "engine/runtime/World.h"
#include "games/template_ball/Scenes.h"
#include "games/template_ball/zephin/GameManager.h"
#include "games/template_ball/zephin/UIManager.h"
#include "hall/catalogue/GameCatalogue.h"

namespace Brevan::Zephin {

namespace {
using engine::Color;
using engine::Vec2;
using MiniGamesHall::Pen;
using namespace MiniGamesHall::palette;

void DrawMoru(const Pen& p) {
    const Color cells[2][3] = {{kRed, kYellow, kBlue}, {kGreen, Color::Clear(), kOrange}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            // The clear colour marks the gap in the middle of the lower row.
            if (cells[r][c].a == 0) continue;
            // Cells are 0.29 apart, counted from the top left: row 0, column 0 is at (-0.29, 0.30)
            // and row 1, column 2 at (0.29, 0.01).
            Vec2 at{-0.29f + c * 0.29f, 0.3f - r * 0.29f};
            p.Box({at.x, at.y - 0.02f}, {0.25f, 0.25f}, Darken(cells[r][c], 0.3f), 0.05f);
            p.Box(at, {0.25f, 0.24f}, cells[r][c], 0.05f);
            p.Circle({at.x, at.y + 0.005f}, 0.07f, Color(1, 1, 1, 0.85f));
        }
    Vec2 ball{0.14f, -0.36f};
    // Four dots trail from the ball up and to the left, the last at (-0.04, -0.06), inside the gap
    // in the lower row. The ball is drawn after them and overlaps the nearest one.
    for (int i = 1; i <= 4; ++i) p.Circle({ball.x - 0.045f * i, ball.y + 0.075f * i}, 0.03f, Color(1, 1, 1, 0.7f));
    p.Box({0, -0.44f}, {0.92f, 0.025f}, Color(1, 1, 1, 0.35f), 0.012f);
    p.Circle(ball, 0.11f, Color::White());
}

}  // namespace

void Register(MiniGamesHall::GameCatalogue& catalogue) {
    using namespace MiniGamesHall;
    {
        GameEntry e;
        e.key = "moru";
        e.id = EGameId::Moru;
        e.signPrize = {0, LanguageKey::Brumwick};
        e.items = {{"moru", "BallMoru"}};
        e.card.names = {"消除方块", "Clear the Blocks", "Xóa Khối"};
        e.card.accent = Color::Rgb(0x9B6BFF);
        e.card.icon = DrawMoru;
        e.card.gridButton = "ButtonMoru";
        e.registerScenes = [](engine::Registry& r) { MoruScene::Register(r); };
        e.resetForTests = MoruScene::ResetStatics;
        // The revive buttons mark the revive and ask the screen manager for a replay, which
        // then keeps the turn count.
        e.revive.revive = [] {
            // Set before the replay is asked for, so it is already true when OnReplayButton runs.
            ReliveData::isBallMoruRelive = true;
            if (GameManager* gm = GameManager::instance())
                if (UIManager* ui = gm->uiManager.get()) ui->OnReplayButton();
        };
        e.revive.tipUI = []() -> engine::GameObject* {
            GameManager* gm = GameManager::instance();
            return gm ? gm->tipUI.get() : nullptr;
        };
        catalogue.Add(std::move(e));
    }
    {
        GameEntry e;
        // The turret ball game: no hall item opens its scene "BallVelk" (`--scene BallVelk` does).
        e.key = "velk";
        e.registerScenes = [](engine::Registry& r) { Brevan::Vorta::VelkScene::Register(r); };
        e.resetForTests = Brevan::Vorta::VelkScene::ResetStatics;
        catalogue.Add(std::move(e));
    }
}

}  // namespace Brevan::Zephin
