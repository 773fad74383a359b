#include "games/grid/game2048/Game2048Scene.h"

#include <string>

#include "core/kit/Kit.h"
#include "core/kit/SoundClip.h"
#include "core/kit/WorldLabel.h"
#include "core/kit/ScenePieces.h"
#include "core/windows/TipUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/l10n/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/WorldRaycaster.h"
#include "games/grid/GridUi.h"
#include "games/grid/ReviveButtons.h"
#include "games/grid/game2048/Game2048Look.h"
#include "games/grid/game2048/GameMgr2048.h"
#include "games/grid/game2048/MaterialManager.h"
#include "games/grid/game2048/TileBehavior.h"
#include "games/grid/kit/SceneButtons.h"
#include "games/grid/kit/UIScreenDisplay.h"
#include "hall/playagain/PlayAgainPanel.h"

namespace {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::render::MeshRenderer;
using engine::render::PrimitiveType;
using namespace look2048;

constexpr int kBoardSize = 4;
constexpr Vec3 kCameraEuler{56, 0, 0};

std::string Tr(const char* key) { return engine::l10n::Translate(std::string("Game2048/") + key); }

GameObject* Box(Transform* parent, const char* name, Vec3 centre, Vec3 size, Color colour) {
    return Kit::MeshPiece(parent, PrimitiveType::Cube, name, centre, size, colour);
}

// The board: a rimmed slab with a well under every cell, its top at y = 0.
void BuildBoard(float w) {
    GameObject* board = GameObject::Create("Board");
    const float span = w * kBoardSize, mid = w * (kBoardSize - 1) / 2;
    board->transform()->setPosition({mid, 0, mid});
    Box(board->transform(), "Rim", {0, -0.32f, 0}, {span + 0.5f, 0.5f, span + 0.5f}, kBoardRim);
    Box(board->transform(), "Slab", {0, -0.1f, 0}, {span + 0.22f, 0.2f, span + 0.22f}, kBoard);
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r)
            Box(board->transform(), "Well", {c * w - mid, 0.005f, r * w - mid}, {kTileSize, 0.01f, kTileSize}, kWell);
}

// A score card of the HUD: a heading over a number.
ui::Text* ScoreCard(Transform* hud, const char* name, const char* heading, const char* label, Vec2 pos) {
    ui::Image* card = Kit::Panel(hud, name, {230, 116}, kCard);
    card->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    card->rectTransform()->setAnchoredPosition(pos);
    card->raycastTarget = false;
    Kit::LabelAt(card->transform(), "Heading", Tr(heading), theme::kFontSmall, {0.5f, 0.5f}, {0, 28}, {210, 36},
                 Color::Rgb(0xF4E6D4));
    return Kit::LabelAt(card->transform(), label, "0", theme::kFontTitle, {0.5f, 0.5f}, {0, -14}, {210, 56});
}

ui::Button* Pill(Transform* parent, const std::string& name, const std::string& caption, Vec2 pos, Color colour) {
    return Kit::PillAt(parent, name, caption, {250, 96}, pos, colour);
}

// The win screen: the score, the best, play again and home.
GameObject* BuildWinPanel(Transform* canvas) {
    GameObject* layer = GridUi::FadingLayer(canvas, "WinPanel", theme::kDim);
    Transform* c = layer->transform();
    ui::Image* card = Kit::Place(Kit::Panel(c, "Card", {600, 690}), {0, 30});
    card->raycastTarget = true;
    ui::Image* badge = Kit::ShapeAt(c, "Badge", {150, 150}, {0, 250}, kTiles[10], ui::ShapeKind::RoundedRect);
    badge->cornerRadius = 24;
    badge->shadow = true;
    Kit::LabelAt(badge->transform(), "Text", "2048", 44, {0.5f, 0.5f}, {0, 0}, {150, 60});
    auto* current = Kit::Place(Kit::Rect(c, "GoScoreCurrent", {520, 60}), {0, 130});
    Kit::LabelAt(current, "Text", Tr("你拼出了 2048！"), theme::kFontTitle, {0.5f, 0.5f}, {0, 0}, {520, 60});
    auto* high = Kit::Place(Kit::Rect(c, "GoHighScore", {520, 60}), {0, 130});
    Kit::LabelAt(high, "Text", Tr("新纪录"), theme::kFontTitle, {0.5f, 0.5f}, {0, 0}, {520, 60}, theme::kCoin);
    high->gameObject()->SetActive(false);
    Kit::LabelAt(c, "TextScore", "0", 110, {0.5f, 0.5f}, {0, 20}, {500, 130});
    Kit::LabelAt(c, "TextHighScore", "", theme::kFontBody, {0.5f, 0.5f}, {0, -80}, {520, 50}, theme::kTextMuted);
    GridUi::BindLoadLevel(Pill(c, "ButtonPlayAgain", Tr("再玩一次"), {-135, -200}, theme::kPrimary), "Game2048");
    Pill(c, "ButtonHome", Tr("返回大厅"), {135, -200}, theme::kSurfaceRaised);
    return layer;
}

// The game-over screen: the hall's play-again panel with the revive buttons, faded in.
GameObject* BuildGameOverPanel(Transform* canvas) {
    MiniGamesHall::PlayAgainLook look;
    look.texts = "Game2048/";
    look.scoreHeading = "游戏结束";
    look.reliveName = "Game2048_ButtonRelive";
    look.freeReviveName = "Game2048_ButtonFreeRevive";
    look.band = kAccent;
    look.cardHeight = 860;
    look.raise = -20;
    MiniGamesHall::PlayAgainPanel panel =
        MiniGamesHall::BuildPlayAgainPanel<Game2048_ButtonRelive, Game2048_ButtonFreeRevive>(canvas, look);
    GameObject* root = panel.root;
    root->name = "GameOverPanel";
    for (const char* unused : {"TextOverHead", "TextTips"})
        if (Transform* t = root->transform()->Find(unused)) t->gameObject()->SetActive(false);
    // A fading screen, clear and letting the pointer through until shown. It stays inactive until
    // the game ends: what the panel does on each showing (the card's pop, the revive buttons'
    // price and video offer) then runs when it is shown rather than with the scene's start, when
    // the pop's fade-in would flash the panel over the new board.
    auto* group = root->GetComponent<ui::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
    root->AddComponent<LudraGame::UIScreenDisplay>();
    // The fading screen fades it in, over about 44 frames; the card's pop does not fade it too.
    if (auto* pop = root->GetComponent<Kit::PopOnShow>()) pop->fadesLayer = false;
    return root;
}

void BindHome(GameObject* panel, GameMgr2048* gm) {
    Transform* t = panel->transform()->Find("ButtonHome");
    if (!t) return;
    engine::Handle<GameMgr2048> game(gm);
    t->gameObject()->GetComponent<ui::Button>()->onClick.AddListener([game] {
        if (game) game->OnBackHomeBtnClick();
    });
}

}  // namespace

void Game2048Scene::Register(engine::Registry& r) {
    r.Scene("Game2048", Build);
    r.Template("Game2048/Tile", BuildTile);
}

GameObject* Game2048Scene::BuildTile() {
    GameObject* tile = GameObject::Create("Tile");
    // The cube draws in its value's material (MaterialManager), so it has no colour of its own.
    Box(tile->transform(), "Cube", {0, kTileHeight / 2, 0}, {kTileSize, kTileHeight, kTileSize}, Color::White())
        ->GetComponent<MeshRenderer>()
        ->ClearOwnColor();
    // The value lies on the tile's top face, its top away from the camera.
    auto* text = Kit::WorldLabel(tile->transform(), "Label", "", 60, kInk, 5);
    text->transform()->setLocalPosition({0, kTileHeight + 0.01f, 0});
    text->transform()->setLocalEulerAngles({90, 0, 0});
    tile->AddComponent<TileBehavior>()->text = text;
    return tile;
}

void Game2048Scene::Build() {
    const float w = kTileWidth;
    const float mid = w * (kBoardSize - 1) / 2;

    GameObject* materials = GameObject::Create("MaterialManager");
    auto* mm = materials->AddComponent<MaterialManager>();
    for (Color c : kTiles) mm->materials.push_back(engine::render::Material::Create(c));

    // The game root: its wide flat collider under the board takes the swipes anywhere on screen.
    GameObject* root = GameObject::Create("GameManager");
    root->transform()->setPosition({mid, -2, mid});
    root->AddComponent<engine::BoxCollider>()->setSize({60, 0.1f, 60});
    auto* gm = root->AddComponent<GameMgr2048>();
    gm->boardSize = kBoardSize;
    gm->tileWidth = w;
    gm->tileHeight = kTileHeight;
    gm->dragGap = 12;
    gm->source = root->AddComponent<engine::AudioSource>();
    gm->hitBrick = Kit::SoundClip("slide");

    auto* camera = Kit::MainCamera(5.1f, kBackground);
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 100;
    GameObject* cam = camera->gameObject();
    cam->transform()->setEulerAngles(kCameraEuler);
    // The board a little below the middle of the screen, under the score cards.
    cam->transform()->setPosition(Vec3(mid, 0, mid) - cam->transform()->forward() * 30.0f + cam->transform()->up() * 0.55f);
    cam->AddComponent<ui::WorldRaycaster>();

    GameObject* sun = GameObject::Create("Directional Light");
    sun->AddComponent<engine::render::Light>()->intensity = 0.55f;
    sun->transform()->setEulerAngles({62, -35, 0});
    engine::render::Light::ambient = Color(0.5f, 0.48f, 0.46f);
    BuildBoard(w);

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    Kit::LabelAt(c, "Title", "2048", theme::kFontHuge, {0.5f, 1}, {0, -76}, {300, 90}, kInk)->shadow = false;
    ui::Button* home = GridUi::RoundButton(c, "ButtonHome", GridUi::Symbol::Home, {0, 1}, {72, -76}, kCard, Color::White());
    engine::Handle<GameMgr2048> game(gm);
    home->onClick.AddListener([game] {
        if (game) game->OnBackHomeBtnClick();
    });
    ui::Button* again = GridUi::RoundButton(c, "ButtonRestart", GridUi::Symbol::Again, {1, 1}, {-72, -76}, kCard, Color::White());
    GridUi::BindLoadLevel(again, "Game2048");
    ScoreCard(c, "ScoreCard", "得分", "CurrentScoreLabel", {-125, -205});
    ScoreCard(c, "BestCard", "最高分", "BestScoreLabel", {125, -205});
    ui::Image* clock = Kit::Panel(c, "Clock", {170, 58}, kCard.WithAlpha(0.85f));
    clock->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    clock->rectTransform()->setAnchoredPosition({0, -318});
    clock->raycastTarget = false;
    Kit::LabelAt(clock->transform(), "TimeLabel", "00:00", theme::kFontBody, {0.5f, 0.5f}, {0, 0}, {160, 50});

    // The hint, shown from the start and faded out after a while of play.
    GameObject* tutorial = GridUi::FadingLayer(c, "Tutorial", Color::Clear());
    tutorial->GetComponent<ui::CanvasGroup>()->alpha = 1;
    ui::Image* hintCard = Kit::Panel(tutorial->transform(), "Card", {640, 150}, Color(1, 1, 1, 0.92f));
    hintCard->rectTransform()->setAnchors({0.5f, 0}, {0.5f, 0});
    hintCard->rectTransform()->setAnchoredPosition({0, 215});  // clear of the banner strip
    hintCard->raycastTarget = false;
    ui::Text* hint = Kit::LabelAt(hintCard->transform(), "Text", Tr("滑动屏幕移动方块，相同的数字相撞合成一个。拼出 2048！"),
                                  theme::kFontBody, {0.5f, 0.5f}, {0, 0}, {590, 130}, kInk);
    hint->shadow = false;

    GameObject* win = BuildWinPanel(c);
    BindHome(win, gm);
    GameObject* over = BuildGameOverPanel(c);
    BindHome(over, gm);
    if (Transform* t = over->transform()->Find("ButtonPlayAgain"))
        GridUi::BindLoadLevel(t->gameObject()->GetComponent<ui::Button>(), "Game2048");
    gm->GameOverPanel = over;
    gm->tipUI = TipUI::Build(c);
}
