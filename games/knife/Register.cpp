/*
 * Puts the knife game into the hall's catalogue: one entry carries its key, start scene, card
 * texts and the hooks for scenes and test resets. The card picture is passed as a function, so
 * registering draws nothing.
 */
#include "games/knife/Register.h"

#include "engine/math/Math.h"
#include "games/knife/KnifeScene.h"
#include "hall/catalogue/GameCatalogue.h"

namespace Knife {

namespace {
using engine::Color;
using engine::Vec2;
using MiniGamesHall::Pen;
using namespace MiniGamesHall::palette;

void DrawKnife(const Pen& p) {
    // The disc, both rings and the red hub share this centre, so moving it moves the whole wheel.
    // Later shapes cover earlier ones.
    Vec2 t{0, 0.12f};
    p.Circle(t, 0.64f, Color::Rgb(0xD9964F));
    p.Ring(t, 0.64f, 0.045f, Color::Rgb(0x8D5A2B));
    p.Ring(t, 0.4f, 0.03f, Color::Rgb(0xA96E36));
    p.Circle(t, 0.1f, kRed);
    // A knife stuck in from the top right, another on its way up.
    p.Box({0.2f, 0.32f}, {0.05f, 0.2f}, Color::Rgb(0xE8EEF7), 0.02f, -40);
    p.Box({0.28f, 0.41f}, {0.07f, 0.1f}, kInk, 0.02f, -40);
    // Blade, yellow guard and dark handle lie on x = 0 from top to bottom, which makes the knife
    // point up at the wheel.
    p.Box({0, -0.2f}, {0.075f, 0.28f}, Color::Rgb(0xEEF3FA), 0.036f);
    p.Box({0, -0.33f}, {0.18f, 0.04f}, kYellow, 0.02f);
    p.Box({0, -0.42f}, {0.09f, 0.15f}, kInk, 0.03f);
    p.Circle({-0.32f, 0.42f}, 0.13f, kRed);
    p.Capsule({-0.27f, 0.5f}, {0.08f, 0.04f}, kGreen, 30);
}

}  // namespace

void Register(MiniGamesHall::GameCatalogue& catalogue) {
    using namespace MiniGamesHall;
    GameEntry e;
    e.key = "knife";
    e.id = EGameId::Knife;
    e.items = {{"knife", "KnifeHome"}};
    e.card.names = {"转盘飞刀", "Knife Wheel", "Phi Dao Vòng Quay"};
    e.card.accent = Color::Rgb(0xFF7A45);
    e.card.icon = DrawKnife;
    e.card.gridButton = "ButtonKnife";
    e.card.spots = {spot::kSingleVintrel};
    e.registerScenes = KnifeScene::Register;
    e.resetForTests = KnifeScene::ResetStatics;
    // The entry is moved from here, so its fields have to be filled before this call.
    catalogue.Add(std::move(e));
}

}  // namespace Knife
