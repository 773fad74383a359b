#include "games/template_ball/vorta/VelkScene.h"

#include <string>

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

std::vector<engine::Color> look::CellColors() {
    using engine::Color;
    return {Color::Rgb(0x4FD8C4), Color::Rgb(0x35A8F0), Color::Rgb(0x6C7BFF), Color::Rgb(0xB36BFF),
            Color::Rgb(0xFF5FA0), Color::Rgb(0xFF7A45), Color::Rgb(0xFF4D5A)};
}

namespace {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
namespace pieces = ::Brevan::Utils::pieces;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::render::ShapeKind;
using engine::render::ShapeRenderer;

std::string Tr(const char* key) { return engine::l10n::Translate(std::string("Velk/") + key); }

// ---------------------------------------------------------------- templates
constexpr int kBallOrder = 20, kLevelLabelOrder = 21;

GameObject* BuildBall() {
    GameObject* go = GameObject::Create("Ball");
    go->tag = Constants::Ball;
    go->layer = Constants::kBallLayer;
    pieces::SensingBody(go, 0.4f);
    Kit::WorldShape(go->transform(), "Sprite", ShapeKind::Circle, {1, 1}, Color::White(), kBallOrder);
    auto* ball = go->AddComponent<Ball>();
    ball->source = go->AddComponent<engine::AudioSource>();
    ball->hitBrick = Kit::SoundClip("ball_hit");
    ball->hitPickable = Kit::SoundClip("coin");
    go->AddComponent<engine::StepInterpolation>();  // it flies in the physics step
    return go;
}

GameObject* BuildDot() {
    GameObject* go = GameObject::Create("Dot");
    go->layer = Constants::kPlayerLayer;
    Kit::WorldShape(go->transform(), "Sprite", ShapeKind::Circle, {0.12f, 0.12f}, Color(1, 1, 1, 0.55f), 18);
    return go;
}

template <class Kind>
GameObject* BuildBrick(const char* name, bool round, bool levelUp) {
    GameObject* go = GameObject::Create(name);
    go->tag = Constants::Hitable;
    if (round) go->AddComponent<engine::CircleCollider2D>()->setRadius(0.47f);
    else go->AddComponent<engine::BoxCollider2D>()->setSize({0.94f, 0.94f});
    go->AddComponent<Kind>();
    GameObject* gfx = GameObject::Create("gfx", go->transform());
    const ShapeKind kind = round ? ShapeKind::Circle : ShapeKind::RoundedRect;
    const Vec2 size{0.88f, 0.88f};
    pieces::SoftShadow(gfx->transform(), kind, size, 9, 0.16f);
    if (levelUp) {
        ShapeRenderer* halo = Kit::WorldShape(gfx->transform(), "Halo", ShapeKind::Star, {1.5f, 1.5f},
                                            look::kLevelUp.WithAlpha(0.9f), 8);
        halo->style.sides = 8;
        halo->style.innerRatio = 0.72f;
    }
    ShapeRenderer* sprite = Kit::WorldShape(gfx->transform(), "Sprite", kind, size, Color::White(), 10);
    sprite->style.cornerRadius = 0.16f;
    Kit::WorldShape(sprite->transform(), "Gloss", ShapeKind::Capsule, {size.x * 0.6f, 0.1f}, Color(1, 1, 1, 0.22f), 11,
                  {0, size.y * 0.3f, 0});
    Kit::WorldLabel(go->transform(), "Text", "1", 44, theme::kText, 12);
    if (levelUp) {
        auto* badge = Kit::WorldLabel(go->transform(), "Up", "Lv+", 24, look::kLevelUp, 12);
        badge->transform()->setLocalPosition({0, -0.78f, 0});
    }
    return go;
}

ui::Button* Pill(Transform* parent, const std::string& name, const std::string& caption, Vec2 pos, Color colour) {
    return Kit::PillAt(parent, name, caption, {250, 96}, pos, colour);
}

UIManager* BuildScreens() {
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    auto* uiMgr = canvas->gameObject()->AddComponent<UIManager>();
    engine::Handle<UIManager> mgr(uiMgr);

    auto* hud = Kit::Fill(c, "HUD");
    uiMgr->hud = hud->gameObject();
    Kit::LabelAt(hud, "Caption", Tr("得分"), theme::kFontSmall, {0.5f, 1}, {0, -34}, {300, 36}, theme::kTextMuted);
    uiMgr->hudCurrentScore = Kit::LabelAt(hud, "TextScore", "0", theme::kFontHuge, {0.5f, 1}, {0, -96}, {300, 110});
    uiMgr->hudBestScore = pieces::CounterPill(hud, "Best", pieces::Icon::Crown, {0.5f, 1}, {-100, -176});
    uiMgr->hudCoins = pieces::CounterPill(hud, "Coins", pieces::Icon::Coin, {0.5f, 1}, {100, -176});
    ui::Button* home = pieces::HomeButton(hud, {0, 1}, {66, -66});
    home->onClick.AddListener([mgr] { if (mgr) mgr->OnMainMenuButton(); });
    uiMgr->SoundToggle = Kit::SpeakerToggle(hud, {1, 1}, {-66, -66});

    auto* over = Kit::Fill(c, "GameOver");
    uiMgr->gameOver = over->gameObject();
    Kit::Shape(over->gameObject(), theme::kDim, ui::ShapeKind::Rect);
    over->gameObject()->AddComponent<ui::CanvasGroup>();
    ui::Image* card = Kit::Place(Kit::Panel(over, "Card", {600, 640}), {0, 20});
    Kit::PopOnShow::Add(over, card);
    Transform* k = card->transform();
    ui::Image* band = Kit::ShapeAt(k, "Band", {120, 8}, {0, 296}, look::kAccent, ui::ShapeKind::Capsule);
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
    over->gameObject()->SetActive(false);
    return uiMgr;
}

engine::BoxCollider2D* Edge(const char* name) {
    return pieces::Solid(name, {0, 0}, {1, 0.1f}, Constants::Floor)->GetComponent<engine::BoxCollider2D>();
}

}  // namespace

void VelkScene::Register(engine::Registry& r) {
    r.Scene("BallVelk", Build);
    r.Template("Velk/Ball", BuildBall);
    r.Template("Velk/Dot", BuildDot);
    r.Template("Velk/Brick", [] { return BuildBrick<Cell>("Brick", false, false); });
    r.Template("Velk/BrickRound", [] { return BuildBrick<Cell>("BrickRound", true, false); });
    r.Template("Velk/LevelUp", [] { return BuildBrick<LevelUpCell>("LevelUp", true, true); });
}

void VelkScene::ResetStatics() { GameManager::ResetStatics(); }

void VelkScene::Build() {
    engine::LayerMask::SetLayerName(Constants::kBallLayer, "Ball");
    engine::LayerMask::SetLayerName(Constants::kPlayerLayer, "Player");
    engine::Physics2D::IgnoreLayerCollision(Constants::kBallLayer, Constants::kBallLayer, true);
    engine::Physics2D::IgnoreLayerCollision(Constants::kBallLayer, Constants::kPlayerLayer, true);
    Kit::MainCamera(look::kViewHalfHeight, look::kBackground);

    // Rings round the centre: where the bricks are heading.
    GameObject* backdrop = GameObject::Create("Backdrop");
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
    GameObject* gfx = GameObject::Create("gfx", turret->transform());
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
    gm->uiManager = uiMgr;
    gm->player = player;
    gm->topWall = Edge("TopWall");
    gm->bottomWall = Edge("BottomWall");
    gm->leftWall = Edge("LeftWall");
    gm->rightWall = Edge("RightWall");
    gm->cellColors = look::CellColors();
    gm->brickPrefabs = {"Velk/Brick", "Velk/BrickRound"};
    gm->brickProbabilities = {0.8f, 0.2f};
    gm->levelUpPrefab = "Velk/LevelUp";
    gm->source = root->AddComponent<engine::AudioSource>();
    gm->gameOver = Kit::SoundClip("gameover");
}

}  // namespace Brevan::Vorta
