/*
 * Builds the hall's catalogue entries for 2048 and minesweeper. Register runs first and mostly
 * stores functions: the drawing helpers become card icons, and the lambdas are kept as hooks that
 * run later, when a game is launched, its scenes are registered or a revive is asked for. The 2048
 * hooks share state through ReliveData and the live GameMgr2048: a launch clears the carried
 * score, while a revive saves it and reloads the scene.
 */
#include "games/grid/Register.h"

#include "core/data/ReliveData.h"
#include "core/helpers/DebugUtil.h"
#include "core/scenes/SceneMgr.h"
#include "engine/math/Math.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "games/grid/KitSamplesScene.h"
#include "games/grid/game2048/Game2048Scene.h"
#include "games/grid/game2048/GameMgr2048.h"
#include "games/grid/mine/MineScenes.h"
#include "hall/catalogue/GameCatalogue.h"

namespace Grid {

namespace {
using engine::Color;
using engine::Vec2;
using MiniGamesHall::Pen;
using namespace MiniGamesHall::palette;

void Draw2048(const Pen& p) {
    p.Box({0, 0}, {0.92f, 0.92f}, Color::Rgb(0xBBADA0), 0.09f);
    const Color tiles[4] = {Color::Rgb(0xEEE4DA), Color::Rgb(0xEDE0C8), Color::Rgb(0xF2B179), Color::Rgb(0xF67C5F)};
    for (int i = 0; i < 4; ++i) {
        Vec2 at{i % 2 == 0 ? -0.215f : 0.215f, i < 2 ? 0.215f : -0.215f};
        p.Box(at, {0.39f, 0.39f}, tiles[i], 0.06f);
    }
}

// A 3 by 3 grid: i = 5 gives column 2, row 1, so its centre is (0.3, 0). The open cells are the
// left two columns of rows 1 and 2.
void DrawMine(const Pen& p) {
    for (int i = 0; i < 9; ++i) {
        Vec2 at{-0.3f + (i % 3) * 0.3f, 0.3f - (i / 3) * 0.3f};
        bool open = i == 3 || i == 4 || i == 6 || i == 7;
        p.Box(at, {0.28f, 0.28f}, open ? Color::Rgb(0xDCE3F2) : Color::Rgb(0xA4B2D4), 0.04f);
    }
    // The mine sits on the middle cell, i = 4, which is one of the open ones.
    p.Star({0, 0}, 0.3f, 8, 0.55f, kInk);
    p.Circle({0, 0}, 0.18f, kInk);
    p.Circle({-0.035f, 0.035f}, 0.05f, Color(1, 1, 1, 0.8f));
    p.Box({0.27f, 0.29f}, {0.025f, 0.2f}, kInk);
    p.Poly({0.33f, 0.34f}, {0.12f, 0.14f}, 3, kRed, -90);
}

// The drawing's tiles carry the digits.
void AddDigits(engine::Transform* card, Vec2 at, float unit) {
    const char* digits[4] = {"2", "0", "4", "8"};
    const Color inks[4] = {Color::Rgb(0x776E65), Color::Rgb(0x776E65), Color::White(), Color::White()};
    for (int i = 0; i < 4; ++i) {
        // The same offsets as the tiles in Draw2048, scaled by unit, so a change to one needs the
        // other. With unit 100 the first digit lies 21.5 left of the card's point and 21.5 above
        // it, at font size 30.
        Vec2 p = at + Vec2(i % 2 == 0 ? -0.215f : 0.215f, i < 2 ? 0.215f : -0.215f) * unit;
        auto* t = engine::ui::CreateText(std::string("Digit") + digits[i], card, digits[i], static_cast<int>(unit * 0.3f));
        t->rectTransform()->setSizeDelta({unit * 0.39f, unit * 0.39f});
        t->rectTransform()->setAnchoredPosition(p);
        t->setColor(inks[i]);
        t->shadow = false;
        t->raycastTarget = false;
    }
}
// Both revive buttons: the score carried into a fresh board of the reloaded scene.
void ReviveByReload() {
    ReliveData::isGame2048Relive = true;
    // The score must be saved before the load below, while the manager of the lost game still
    // exists.
    if (GameMgr2048* g = GameMgr2048::instance.get()) g->SaveTotalScore();
    SceneMgr::Instance()->LoadSceneAsync("Game2048", true);
}

}  // namespace

void Register(MiniGamesHall::GameCatalogue& catalogue) {
    using namespace MiniGamesHall;
    {
        GameEntry e;
        // The revive buttons in ReviveButtons.h name their game by this key, so the two must
        // match.
        e.key = "2048";
        e.id = EGameId::Game2048;
        // The second name is the scene to open, and must be one that Game2048Scene::Register
        // registers.
        e.items = {{"2048", "Game2048"}};
        e.card.names = {"2048", "2048", "2048"};
        e.card.accent = Color::Rgb(0xF0A032);
        e.card.icon = Draw2048;
        e.card.gridButton = "Button2048";
        e.card.spots = {spot::kPickGame2048};
        e.card.decorate = AddDigits;
        // Only a revive's reload carries a score: a game opened from the hall starts at 0, however
        // the last one was left.
        e.beforeLaunch = [] {
            ReliveData::isGame2048Relive = false;
            ReliveData::game2048Score = 0;
        };
        e.registerScenes = [](engine::Registry& r) {
            Game2048Scene::Register(r);
            RegisterKitSamples(r);  // the kit's own pieces, in a scene of their own
        };
        e.revive.revive = ReviveByReload;
        e.revive.tipUI = []() -> engine::GameObject* {
            // Looked up at each call, because the manager belongs to the scene and a reload
            // replaces it; null when no game is running.
            GameMgr2048* g = GameMgr2048::instance.get();
            return g ? g->tipUI.get() : nullptr;
        };
        e.revive.coinClickable = CoinClickable::Always;
        e.revive.interstitialOnShow = false;
        // The revive reloads the scene through the switch: nothing happens without one.
        e.revive.canRevive = [] {
            if (SceneMgr::Instance()) return true;
            DebugUtil::Error("从_Init场景启动");
            return false;
        };
        catalogue.Add(std::move(e));
    }
    {
        // Minesweeper sets no id, launch hook, digits or revive hooks, so those keep GameEntry's
        // defaults.
        GameEntry e;
        e.key = "mine";
        e.items = {{"mine", "MineMenu"}};
        e.card.names = {"扫雷", "Minesweeper", "Dò Mìn"};
        e.card.accent = Color::Rgb(0x5E6B8C);
        e.card.icon = DrawMine;
        e.card.listRow = "Mine";
        e.registerScenes = MiniGamesMine::MineScenes::Register;
        e.resetForTests = MiniGamesMine::MineScenes::ResetStatics;
        catalogue.Add(std::move(e));
    }
}

}  // namespace Grid
