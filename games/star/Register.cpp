#include "games/star/Register.h"

#include "core/windows/UIMgr.h"
#include "engine/math/Math.h"
#include "games/star/GameMgrStar.h"
#include "games/star/StarScene.h"
#include "games/star/StarWindows.h"
#include "hall/catalogue/GameCatalogue.h"

namespace MiniGamesStar {

namespace {
using engine::Color;
using engine::Vec2;
using MiniGamesHall::Pen;
using namespace MiniGamesHall::palette;

void DrawStar(const Pen& p) {
    const Color colours[5] = {kRed, kYellow, kBlue, kGreen, kPurple};
    const int pattern[9] = {0, 1, 1, 2, 0, 3, 4, 2, 0};
    for (int i = 0; i < 9; ++i) {
        Vec2 at{-0.3f + (i % 3) * 0.3f, 0.3f - (i / 3) * 0.3f};
        p.Box(at, {0.27f, 0.27f}, colours[pattern[i]], 0.06f);
        p.Star({at.x, at.y - 0.005f}, 0.2f, 5, 0.45f, Color(1, 1, 1, 0.9f));
    }
}

}  // namespace

void Register(MiniGamesHall::GameCatalogue& catalogue) {
    using namespace MiniGamesHall;
    GameEntry e;
    e.key = "star";
    e.id = EGameId::Star;
    e.items = {{"star", "Star"}};
    e.card.names = {"星星连消", "Star Clusters", "Cụm Sao"};
    e.card.accent = Color::Rgb(0xFF5A8A);
    e.card.icon = DrawStar;
    e.card.gridButton = "ButtonStar";
    // The game's toolkit windows are built before its scene loads and go on the way back to
    // the hall.
    e.beforeLaunch = [] {
        if (UIMgr* ui = UIMgr::Instance()) ui->PreLoadUI_Star();
    };
    e.onSceneSwitch = [](E_SceneType type) {
        if (type != E_SceneType::Hall) return;
        if (UIMgr* ui = UIMgr::Instance()) ui->DisposeUI_Star();
    };
    e.windows.packages = RegisterStarPackages;
    e.windows.make = {
        {E_UIType::Star_Main, [] { return std::make_shared<UIMain>(E_UIType::Star_Main); }},
        {E_UIType::Star_Game, [] { return std::make_shared<UIGame>(E_UIType::Star_Game); }},
        {E_UIType::Star_Setting, [] { return std::make_shared<UISetting>(E_UIType::Star_Setting); }},
        {E_UIType::Star_Reward, [] { return std::make_shared<UIReward>(E_UIType::Star_Reward); }},
        {E_UIType::Star_Fail, [] { return std::make_shared<UIFail>(E_UIType::Star_Fail); }},
        {E_UIType::Star_JiaYou, [] { return std::make_shared<UIJiaYou>(E_UIType::Star_JiaYou); }},
    };
    // Popups dim the board while the star scene runs (its root is there; a scene named on the
    // command line leaves the scene switch's current type at the hall).
    e.onWindowPop = [](bool shown) {
        if (!GameMgrStar::Instance()) return;
        if (UIGame* hud = UIGame::Instance()) hud->ShowBgMask(shown);
    };
    e.registerScenes = StarScene::Register;
    e.resetForTests = StarScene::ResetStatics;
    catalogue.Add(std::move(e));
}

}  // namespace MiniGamesStar
