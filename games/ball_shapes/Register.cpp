/*
 * Fills in one catalogue entry for the ball game and hands it to the hall, which then reaches the
 * game through the entry's card, scenes and hooks. The hooks capture nothing and look the game
 * manager up when they run, so they can be set before the manager exists.
 */
#include "games/ball_shapes/Register.h"

#include "core/messages/AdRequests.h"
#include "engine/math/Math.h"
#include "games/ball_shapes/BallScene.h"
#include "games/ball_shapes/GameMgrBall.h"
#include "games/ball_shapes/QuibEarlier.h"
#include "engine/runtime/World.h"
#include "hall/catalogue/GameCatalogue.h"

namespace MiniGamesBall {

namespace {
using engine::Color;
using engine::Vec2;
using MiniGamesHall::Pen;
using namespace MiniGamesHall::palette;

void DrawQuib(const Pen& p) {
    p.Poly({-0.22f, 0.2f}, {0.34f, 0.34f}, 3, kYellow, 8);
    p.Poly({0.22f, 0.24f}, {0.3f, 0.3f}, 6, kRed);
    p.Box({0.03f, -0.04f}, {0.22f, 0.22f}, kGreen, 0.05f, 18);
    // Three dots in a slightly slanted trail: i = 0, 1, 2 puts their centres at (0, -0.38),
    // (0.008, -0.29) and (0.016, -0.20).
    for (int i = 0; i < 3; ++i) p.Circle({0.0f + i * 0.008f, -0.38f + i * 0.09f}, 0.06f, Color::White());
    p.Capsule({0, -0.45f}, {0.2f, 0.08f}, kInk);
}

}  // namespace

void Register(MiniGamesHall::GameCatalogue& catalogue) {
    using namespace MiniGamesHall;
    GameEntry e;
    // The revive buttons set this same string as their game, so the two have to change together.
    e.key = "quib";
    e.id = EGameId::Quib;
    e.unlockedAtStart = true;
    e.items = {{"quib", "BallQuib"}};
    e.card.names = {"弹球破形", "Shape Volley", "Bóng Phá Hình"};
    e.card.accent = Color::Rgb(0x1FB5C9);
    e.card.icon = DrawQuib;
    e.card.gridButton = "ButtonQuib";
    e.registerScenes = [](engine::Registry& r) {
        BallScene::Register(r);
        Quib::RegisterScene(r);  // the earlier version, by --scene only
    };
    e.resetForTests = BallScene::ResetStatics;
    // The game plays without the banner.
    e.onSceneSwitch = [](E_SceneType type) {
        if (type == E_SceneType::BallQuib) AdRequests::Send(AdRequest::HideBanner);
    };
    e.revive.revive = [] {
        if (GameMgrBall* g = GameMgrBall::Instance()) g->Relive();
    };
    e.revive.tipUI = []() -> engine::GameObject* {
        GameMgrBall* g = GameMgrBall::Instance();
        // Without a running game there is no tip object, and the caller gets null.
        return g ? g->tipUI.get() : nullptr;
    };
    e.revive.coinClickable = CoinClickable::Always;
    catalogue.Add(std::move(e));
}

}  // namespace MiniGamesBall
