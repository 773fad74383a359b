/*
 * Builds the turret game's scene in code and registers it with the templates its objects are made
 * from. Register ties each template name to a builder, and Build lays out the backdrop, the turret
 * and the screens before it creates the game manager and hands it the finished pieces. The
 * template names are plain strings that Player and the game manager also use, so a name changed in
 * one place has to change in the others. Buttons reach the screens' manager through a handle that
 * is tested at each press.
 */
#include "games/template_ball/Scenes.h"

#include <string>
#include <vector>

#include "core/kit/Kit.h"
#include "core/kit/SoundClip.h"
#include "core/kit/WorldLabel.h"
#include "core/kit/ScenePieces.h"
#include "engine/audio/AudioSource.h"
#include "engine/l10n/Localization.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/StepInterpolation.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Widgets.h"
#include "games/template_ball/utils/Pieces.h"
#include "games/template_ball/vorta/Ball.h"
#include "games/template_ball/vorta/Cell.h"
#include "games/template_ball/vorta/Constants.h"
#include "games/template_ball/vorta/GameManager.h"
#include "games/template_ball/vorta/Player.h"
#include "games/template_ball/vorta/UIManager.h"

namespace Brevan::Vorta {

namespace {

using namespace ::Brevan::Utils::scene_names;

namespace look {
inline constexpr Color kBackground = Color::Rgb(0x0F1A2E), kAccent = Color::Rgb(0x35C2E8);
inline constexpr Color kLevelUp = Color::Rgb(0xFFD34D);
}  // namespace look

// ---------------------------------------------------------------- templates
constexpr int kBallOrder = 20, kLevelLabelOrder = 21;

// The ball has its own physics layer, which Build pairs with itself and with the turret's so that
// neither pair meets.
GameObject* BuildBall() {
    GameObject* go = pieces::BallObject(Constants::Ball, Constants::kBallLayer, 0.4f);
    Kit::WorldShape(go->transform(), "Sprite", ShapeKind::Circle, {1, 1}, Color::White(), kBallOrder);
    pieces::Sounded(go, go->AddComponent<Ball>());
    return go;
}

// Dots share the turret's layer, so a ball flies through the aiming line instead of bouncing off
// it.
GameObject* BuildDot() { return pieces::Dot(Constants::kPlayerLayer, 0.12f, Color(1, 1, 1, 0.55f)); }

// Kind is the component that gives the brick its behaviour: Cell for both ordinary bricks,
// LevelUpCell for the level-up one. The round flag goes to the brick's body and also picks its
// picture, so the two keep the same outline.
template <class Kind>
GameObject* BuildBrick(const char* name, bool round, bool levelUp) {
    GameObject* go = pieces::BrickObject(name, Constants::Hitable, round, 0.94f);
    go->AddComponent<Kind>();
    // The picture hangs under "gfx" while the number and badge hang on the brick itself, so
    // scaling or turning "gfx" leaves the text as it is.
    GameObject* gfx = GameObject::Create("gfx", go->transform());
    const ShapeKind kind = round ? ShapeKind::Circle : ShapeKind::RoundedRect;
    const Vec2 size{0.88f, 0.88f};
    pieces::SoftShadow(gfx->transform(), kind, size, 9, 0.16f);
    if (levelUp) {
        // Order 8 puts the star behind the shadow at 9. Its points reach 0.75 from the centre and
        // its notches 0.75 * 0.72 = 0.54, both beyond the face's 0.44, so gold shows all the way
        // round.
        ShapeRenderer* halo = Kit::WorldShape(gfx->transform(), "Halo", ShapeKind::Star, {1.5f, 1.5f},
                                            look::kLevelUp.WithAlpha(0.9f), 8);
        halo->style.sides = 8;
        halo->style.innerRatio = 0.72f;
    }
    pieces::BrickFace(gfx->transform(), kind, size, 0.6f);
    Kit::WorldLabel(go->transform(), "Text", "1", 44, theme::kText, 12);
    if (levelUp) {
        // The face ends 0.44 below the centre, so a badge at -0.78 sits under the brick and clear
        // of the number.
        auto* badge = Kit::WorldLabel(go->transform(), "Up", "Lv+", 24, look::kLevelUp, 12);
        badge->transform()->setLocalPosition({0, -0.78f, 0});
    }
    return go;
}

// Keys are given without their "Velk/" prefix. The lookup happens once, while the screens are
// being built, and the result is a plain string.
std::string Tr(const char* key) { return engine::l10n::Translate(std::string("Velk/") + key); }

// Width 250 goes with the centres at -135 and 135 used below: each pill ends 10 short of the
// middle, which leaves a gap of 20.
ui::Button* Pill(Transform* parent, const std::string& name, const std::string& caption, Vec2 pos, Color colour) {
    return Kit::PillAt(parent, name, caption, {250, 96}, pos, colour);
}

// Makes the HUD and the game-over panel on one canvas and stores their parts in the manager, which
// later writes scores through them. The manager is returned so that Build can pass it to the game
// manager.
UIManager* BuildScreens() {
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    auto* uiMgr = canvas->gameObject()->AddComponent<UIManager>();
    // The click handlers capture this handle, not the raw pointer, so a press that comes after the
    // manager is gone does nothing.
    engine::Handle<UIManager> mgr(uiMgr);

    auto* hud = Kit::Fill(c, "HUD");
    uiMgr->hud = hud->gameObject();
    const pieces::HudTop top = pieces::BuildHudTop(hud, Tr("得分"), "0");
    uiMgr->hudCurrentScore = top.score;
    uiMgr->hudBestScore = top.best;
    uiMgr->hudCoins = top.coins;
    top.home->onClick.AddListener([mgr] { if (mgr) mgr->OnMainMenuButton(); });
    uiMgr->SoundToggle = top.sound;

    auto* over = Kit::Fill(c, "GameOver");
    uiMgr->gameOver = over->gameObject();
    // The dimming sits on the full-size panel itself and the card is its child, so the card is
    // drawn over it.
    Kit::Shape(over->gameObject(), theme::kDim, ui::ShapeKind::Rect);
    over->gameObject()->AddComponent<ui::CanvasGroup>();
    ui::Image* card = Kit::Place(Kit::Panel(over, "Card", {600, 640}), {0, 20});
    Kit::PopOnShow::Add(over, card);
    Transform* k = card->transform();
    ui::Image* band = Kit::ShapeAt(k, "Band", {120, 8}, {0, 296}, look::kAccent, ui::ShapeKind::Capsule);
    // Decoration only: it must not catch presses.
    band->raycastTarget = false;
    Kit::LabelAt(k, "Title", Tr("游戏结束"), theme::kFontTitle, {0.5f, 0.5f}, {0, 220}, {520, 64});
    Kit::LabelAt(k, "Caption", Tr("得分"), theme::kFontBody, {0.5f, 0.5f}, {0, 130}, {520, 44}, theme::kTextMuted);
    uiMgr->gameOverCurrentScore = Kit::LabelAt(k, "TextScore", "0", 130, {0.5f, 0.5f}, {0, 30}, {520, 160});
    uiMgr->gameOverBestScore = Kit::LabelAt(k, "TextBest", "", theme::kFontBody, {0.5f, 0.5f}, {0, -80}, {520, 50},
                                            theme::kCoin);
    ui::Button* again = Pill(k, "ButtonPlayAgain", Tr("再玩一次"), {-135, -210}, theme::kPrimary);
    again->onClick.AddListener([mgr] { if (mgr) mgr->OnReplayButton(); });
    ui::Button* back = Pill(k, "ButtonHome", Tr("返回大厅"), {135, -210}, theme::kSurfaceRaised);
    back->onClick.AddListener([mgr] { if (mgr) mgr->OnMainMenuButton(); });
    // The panel starts hidden. The manager already holds its object and labels, so it can fill
    // them in and switch it on when the game ends.
    over->gameObject()->SetActive(false);
    return uiMgr;
}

// Every edge starts at the origin with the same size; the collider is returned so that its
// receiver can place and stretch it to the screen. All four carry the Floor tag, so the sides and
// the top count as an edge just like the bottom.
engine::BoxCollider2D* Edge(const char* name) {
    return pieces::Solid(name, {0, 0}, {1, 0.1f}, Constants::Floor)->GetComponent<engine::BoxCollider2D>();
}

void Build() {
    // The second list names the layer pairs that ignore each other. Balls start inside the turret,
    // so without the Ball and Player pair they would meet it at once; the Ball and Ball pair keeps
    // shots from knocking into each other.
    pieces::SceneStart({{Constants::kBallLayer, "Ball"}, {Constants::kPlayerLayer, "Player"}},
                       {{Constants::kBallLayer, Constants::kBallLayer}, {Constants::kBallLayer, Constants::kPlayerLayer}},
                       look::kBackground);

    // Rings round the centre: where the bricks are heading.
    GameObject* backdrop = GameObject::Create("Backdrop");
    // These are diameters, so the rings lie at radii 1.1, 2.2 and 3.3, evenly spaced.
    for (float d : {2.2f, 4.4f, 6.6f}) {
        ShapeRenderer* ring = Kit::WorldShape(backdrop->transform(), "Ring", ShapeKind::Ring, {d, d},
                                            Color(1, 1, 1, 0.05f), 0);
        ring->style.thickness = 0.03f;
    }
    ShapeRenderer* core = Kit::WorldShape(backdrop->transform(), "Core", ShapeKind::Circle, {1.6f, 1.6f},
                                        look::kAccent.WithAlpha(0.08f), 0);
    core->style.softness = 0.4f;

    // The turret: its trigger meets the bricks (a body of its own, since the bricks are moved by
    // code), never its balls (their layers do not touch).
    GameObject* turret = GameObject::Create("Player");
    turret->tag = Constants::Player;
    turret->layer = Constants::kPlayerLayer;
    pieces::SensingBody(turret, 0.5f);
    // Only the barrel hangs under the part that turns. Base, rim and level label belong to the
    // turret itself, so the label stays upright while the barrel swings.
    GameObject* gfx = GameObject::Create("gfx", turret->transform());
    // A length of 0.9 centred at 0.45 runs from the pivot at 0 to 0.9 along the right axis, the
    // axis Fire shoots along. The base, drawn later at order 16, covers the first 0.5 and leaves
    // 0.4 showing.
    ShapeRenderer* barrel = Kit::WorldShape(gfx->transform(), "Barrel", ShapeKind::RoundedRect, {0.9f, 0.34f},
                                          look::kAccent, 15, {0.45f, 0, 0});
    barrel->style.cornerRadius = 0.1f;
    pieces::SoftShadow(turret->transform(), ShapeKind::Circle, {1, 1}, 14);
    Kit::WorldShape(turret->transform(), "Base", ShapeKind::Circle, {1, 1}, Color::Rgb(0xEAF4FF), 16);
    ShapeRenderer* rim = Kit::WorldShape(turret->transform(), "Rim", ShapeKind::Ring, {1, 1}, look::kAccent, 17);
    rim->style.thickness = 0.1f;
    // Over the balls, which leave from the turret's middle (order 20), and the aiming dots.
    auto* level = Kit::WorldLabel(turret->transform(), "Level", "Lv. 1", 30, look::kBackground, kLevelLabelOrder);
    level->style.shadow.enabled = false;
    level->gameObject()->layer = Constants::kPlayerLayer;
    auto* player = turret->AddComponent<Player>();
    player->gfx = gfx->transform();
    player->level = level;

    // The screens come before the game manager: their manager starts first.
    UIManager* uiMgr = BuildScreens();
    GameObject* root = GameObject::Create("GameManager");
    auto* gm = root->AddComponent<GameManager>();
    gm->SetPieces(player, uiMgr);
    // The order is top, bottom, left, right; the colliders are told apart by position in this
    // list.
    gm->SetWalls({Edge("TopWall"), Edge("BottomWall"), Edge("LeftWall"), Edge("RightWall")});
    // The names and weights run in parallel: 0.8 goes with the square brick and 0.2 with the round
    // one.
    gm->SetBricks(pieces::Bands({0x4FD8C4, 0x35A8F0, 0x6C7BFF, 0xB36BFF, 0xFF5FA0, 0xFF7A45, 0xFF4D5A}),
                  {"Velk/Brick", "Velk/BrickRound"}, {0.8f, 0.2f});
    gm->levelUpPrefab = "Velk/LevelUp";
    gm->SetSounds(root->AddComponent<engine::AudioSource>(), Kit::SoundClip("gameover"));
}

}  // namespace

void VelkScene::ResetStatics() { GameManager::ResetStatics(); }

void VelkScene::Register(engine::Registry& r) {
    // The names must match the ones set in Build and the defaults in Player. The bricks need
    // lambdas because their builder takes arguments: first round, then level-up.
    pieces::RegisterScene(r, "BallVelk", Build,
                          {{"Velk/Ball", BuildBall},
                           {"Velk/Dot", BuildDot},
                           {"Velk/Brick", [] { return BuildBrick<Cell>("Brick", false, false); }},
                           {"Velk/BrickRound", [] { return BuildBrick<Cell>("BrickRound", true, false); }},
                           {"Velk/LevelUp", [] { return BuildBrick<LevelUpCell>("LevelUp", true, true); }}});
}

}  // namespace Brevan::Vorta
