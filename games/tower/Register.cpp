/*
 * Fills in the tower game's catalogue entry and hands it to the hall. The entry mixes plain data
 * for the card with functions that run later: the icon drawing, scene registration, the test reset
 * and the revive callbacks. Those callbacks look up the current GameManager on each call, so they
 * hold no pointer into a scene that has been left.
 */
#include "games/tower/Register.h"

#include "engine/math/Math.h"
#include "games/tower/GameManager.h"
#include "games/tower/TowerScene.h"
#include "hall/catalogue/GameCatalogue.h"

namespace MiniGames::Tower {

namespace {
using engine::Color;
using engine::Vec2;
using MiniGamesHall::Pen;
using namespace MiniGamesHall::palette;

void DrawTower(const Pen& p) {
    const Color a = Color::Rgb(0xFFFFFF), b = Color::Rgb(0xD7E3FF);
    struct Block { float x, y, w; };
    const Block blocks[] = {{0, -0.4f, 0.58f}, {0.02f, -0.27f, 0.52f}, {-0.03f, -0.14f, 0.48f}, {0.01f, -0.01f, 0.44f}};
    int i = 0;
    for (auto& bl : blocks) {
        Color c = (i++ % 2) ? b : a;
        p.Box({bl.x, bl.y}, {bl.w, 0.12f}, c, 0.025f);
        // The windows sit 22% of the block's width from its middle, 0.128 to either side on the
        // 0.58 wide one, so they move inward as the blocks narrow.
        p.Box({bl.x - bl.w * 0.22f, bl.y}, {0.06f, 0.05f}, Color::Rgb(0x7FA0D8), 0.01f);
        p.Box({bl.x + bl.w * 0.22f, bl.y}, {0.06f, 0.05f}, Color::Rgb(0x7FA0D8), 0.01f);
    }
    p.Box({0.14f, 0.44f}, {0.015f, 0.14f}, Color(1, 1, 1, 0.8f));
    p.Box({0.14f, 0.3f}, {0.44f, 0.12f}, kYellow, 0.025f);
    p.Box({0.14f - 0.1f, 0.3f}, {0.06f, 0.05f}, Color::Rgb(0xE8A91F), 0.01f);
    p.Box({0.14f + 0.1f, 0.3f}, {0.06f, 0.05f}, Color::Rgb(0xE8A91F), 0.01f);
}

}  // namespace

void Register(MiniGamesHall::GameCatalogue& catalogue) {
    using namespace MiniGamesHall;
    GameEntry e;
    e.key = "tower";
    e.id = EGameId::Tower;
    e.unlockedAtStart = true;
    e.items = {{"tower", "Tower"}};
    e.card.names = {"层层叠塔", "Layer Tower", "Tháp Từng Tầng"};
    e.card.accent = Color::Rgb(0x2FB874);
    e.card.icon = DrawTower;
    e.card.gridButton = "ButtonTower";
    e.card.spots = {spot::kPickTower};
    e.registerScenes = TowerScene::Register;
    e.resetForTests = TowerScene::ResetStatics;
    e.revive.revive = [] {
        if (GameManager* g = GameManager::Instance()) g->OnReliveButton();
    };
    e.revive.tipUI = []() -> engine::GameObject* {
        // With no tower scene running there is no tip layer, and the caller gets null.
        GameManager* g = GameManager::Instance();
        return g ? g->tipUI.get() : nullptr;
    };
    e.revive.hidePanel = true;
    catalogue.Add(std::move(e));
}

}  // namespace MiniGames::Tower
