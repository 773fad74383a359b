/*
 * Enters the hop game in the hall's catalogue: its card and icon, its scene hooks and its way of
 * reviving. The hall works through the function pointers and lambdas stored in the entry, and
 * these look up GameMgr when they are called, so registering needs no running scene.
 */
#include "games/hop/Register.h"

#include "engine/math/Math.h"
#include "engine/runtime/Transform.h"
#include "games/hop/GameMgr.h"
#include "games/hop/HopScene.h"
#include "games/hop/JumpPlayer.h"
#include "hall/catalogue/GameCatalogue.h"

namespace MiniGamesJump {

namespace {
using engine::Color;
using engine::Vec2;
using MiniGamesHall::Pen;
using namespace MiniGamesHall::palette;

void DrawJump(const Pen& p) {
    // Two blocks, the piece in mid-hop above the gap, its dotted arc.
    auto block = [&](Vec2 at, float w, Color top) {
        // The darker box is drawn first and 0.06 lower, so that the part left showing under the
        // top box reads as the block's side.
        p.Box({at.x, at.y - 0.06f}, {w, 0.12f}, Darken(top, 0.3f), 0.03f);
        p.Box(at, {w, 0.1f}, top, 0.03f);
    };
    block({-0.24f, -0.26f}, 0.36f, Color::Rgb(0xFFFFFF));
    block({0.24f, -0.1f}, 0.3f, kYellow);
    Vec2 a{-0.24f, -0.2f}, b{0.24f, -0.04f};
    for (int i = 1; i < 10; ++i) {
        float t = i / 10.0f;
        if (t > 0.3f && t < 0.62f) continue;  // the piece is here
        // A straight line from a to b plus a parabola that peaks at 0.275 for t = 0.5. For t =
        // 0.2, x is -0.144 and y is -0.168 + 0.176 = 0.008.
        float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t + 0.5f * 4 * t * (1 - t) * 0.55f;
        p.Circle({x, y}, 0.035f, Color(1, 1, 1, 0.75f));
    }
    p.Capsule({-0.02f, 0.12f}, {0.12f, 0.2f}, kInk, -12);
    p.Circle({0.0f, 0.28f}, 0.13f, kInk);
    p.Circle({0.03f, 0.3f}, 0.035f, Color(1, 1, 1, 0.85f));
}

// The revive action of both buttons: the piece back 5 above where the failed press began, upright,
// then the controller's revive.
void ReviveInPlace() {
    GameMgr* gm = GameMgr::Instance();
    if (!gm) return;
    if (JumpPlayer* piece = gm->Player.get(); piece && piece->_transParent) {
        engine::Transform* parent = piece->_transParent.get();
        parent->setLocalPosition({JumpPlayer::beforePos.x, 5, JumpPlayer::beforePos.z});
        // DoJump turns the piece and not its parent, so the upright rotation has to go on the
        // child; the first child is taken to be the piece.
        if (parent->childCount() > 0) parent->GetChild(0)->setLocalRotation(engine::Quat(1, 0, 0, 0));
    }
    gm->ReLive();
}

}  // namespace

void Register(MiniGamesHall::GameCatalogue& catalogue) {
    using namespace MiniGamesHall;
    GameEntry e;
    // The revive buttons find this entry by the same key, so the two must change together.
    e.key = "hop";
    e.id = EGameId::Jump;
    e.unlockedAtStart = true;
    e.items = {{"jump", "JumpNew"}};
    e.card.names = {"方块跳跃", "Block Hopper", "Nhảy Khối"};
    e.card.accent = Color::Rgb(0x4C8DFF);
    e.card.icon = DrawJump;
    e.card.gridButton = "ButtonJump";
    e.card.spots = {spot::kSingleJumpHall, spot::kWelcome, spot::kPickJump};
    e.registerScenes = HopScene::Register;
    e.resetForTests = HopScene::ResetStatics;
    e.revive.revive = ReviveInPlace;
    e.revive.tipUI = []() -> engine::GameObject* {
        GameMgr* g = GameMgr::Instance();
        return g ? g->tipUI.get() : nullptr;
    };
    e.revive.coinClickable = CoinClickable::WhenAffordable;
    e.revive.videoLockedOnShow = true;
    e.revive.hidePanel = true;
    catalogue.Add(std::move(e));
}

}  // namespace MiniGamesJump
