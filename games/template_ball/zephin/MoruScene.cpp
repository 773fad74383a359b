/*
 * Builds the ball-and-bricks scene in code and registers it together with five object templates.
 * Build lays down the board, the swipe input, the launcher and the screens, then the game manager,
 * which is handed the pieces, walls and brick looks it works with. The templates are instantiated
 * by name while the game runs, so a name given in Register must match the string that asks for it.
 * Listeners and other statics that outlive a scene are cleared through ResetStatics.
 */
#include "games/template_ball/Scenes.h"

#include <string>
#include <vector>

#include "core/kit/Kit.h"
#include "core/kit/SoundClip.h"
#include "core/kit/WorldLabel.h"
#include "core/kit/ScenePieces.h"
#include "core/windows/TipUI.h"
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
#include "engine/ui/Widgets.h"
#include "games/template_ball/ReviveButtons.h"
#include "games/template_ball/utils/Pieces.h"
#include "games/template_ball/zephin/AddBall.h"
#include "games/template_ball/zephin/Ball.h"
#include "games/template_ball/zephin/Cell.h"
#include "games/template_ball/zephin/Constants.h"
#include "games/template_ball/zephin/GameManager.h"
#include "games/template_ball/zephin/InputManager.h"
#include "games/template_ball/zephin/Player.h"
#include "games/template_ball/zephin/UIManager.h"
#include "hall/playagain/PlayAgainPanel.h"

namespace Brevan::Zephin {

namespace {

using namespace ::Brevan::Utils::scene_names;

// The game's palette.
namespace look {
inline constexpr Color kBackground = Color::Rgb(0x15132C), kAccent = Color::Rgb(0x9B6BFF);
inline constexpr Color kBoard = Color::Rgb(0x201C46), kBoardEnd = Color::Rgb(0x2A2360);  // the board's gradient
inline constexpr Color kPickup = Color::Rgb(0x4FE08A), kFloor = Color::Rgb(0x6E62C8);
}  // namespace look

// Keeps a painted strip on a wall the size its collider has been given.
class WallLook : public engine::Component {
public:
    engine::Handle<engine::BoxCollider2D> box;
    engine::Handle<ShapeRenderer> strip;
    float thickness = 0.04f;
    void LateUpdate() override {
        // Both are handles, so the look simply stops following once the collider or the strip is
        // gone.
        if (!box || !strip) return;
        const Vec2 size = box->size();
        // The longer side follows the collider and the other stays thin: a 5.6 x 0.1 box gets a
        // 5.6 x 0.04 strip, a 0.1 x 10 box a 0.04 x 10 one. A square box counts as upright.
        const Vec2 want = size.x > size.y ? Vec2(size.x, thickness) : Vec2(thickness, size.y);
        // Written only on a change, so a wall at rest leaves its renderer untouched.
        if (strip->size != want) strip->size = want;
    }
};

// The box starts 1 wide and 0.1 high at the origin, and WallLook follows whatever size it is given
// later. A colour with zero alpha makes a bare collider with no strip, which is how the side walls
// stay unseen.
engine::BoxCollider2D* Wall(const char* name, const char* tag, Color colour) {
    GameObject* go = pieces::Solid(name, {0, 0}, {1, 0.1f}, tag);
    auto* box = go->GetComponent<engine::BoxCollider2D>();
    if (colour.a > 0) {
        auto* lookOf = go->AddComponent<WallLook>();
        lookOf->box = box;
        lookOf->strip = Kit::WorldShape(go->transform(), "Strip", ShapeKind::Capsule, {1, 0.04f}, colour, 1);
    }
    return box;
}

// ---------------------------------------------------------------- templates
GameObject* BuildBall() {
    // The sensing circle is smaller than the picture: a ball resting on the launcher stays clear
    // of the floor just below it.
    GameObject* go = pieces::BallObject(Constants::Ball, Constants::kBallLayer, 0.04f);
    ShapeRenderer* glow = Kit::WorldShape(go->transform(), "Glow", ShapeKind::Circle, {0.34f, 0.34f},
                                        look::kAccent.WithAlpha(0.35f), 19);
    glow->style.softness = 0.12f;
    Kit::WorldShape(go->transform(), "Sprite", ShapeKind::Circle, {0.2f, 0.2f}, Color::White(), 20);
    pieces::Sounded(go, go->AddComponent<Ball>());
    return go;
}

GameObject* BuildDot() { return pieces::Dot(Constants::kPlayerLayer, 0.13f, Color(1, 1, 1, 0.8f)); }

// Serves both brick templates: the flag picks the name, the collider's form and the matching face
// and shadow, so the two differ in shape but carry the same Cell component and label.
GameObject* BuildBrick(bool round) {
    GameObject* go = pieces::BrickObject(round ? "BrickRound" : "Brick", Constants::Hitable, round, 0.96f);
    go->AddComponent<Cell>();
    const ShapeKind kind = round ? ShapeKind::Circle : ShapeKind::RoundedRect;
    const Vec2 size = round ? Vec2(0.86f, 0.86f) : Vec2(0.88f, 0.88f);
    pieces::SoftShadow(go->transform(), kind, size, 9, 0.16f);
    pieces::BrickFace(go->transform(), kind, size, 0.62f);
    Kit::WorldLabel(go->transform(), "Text", "1", 44, theme::kText, 12);
    return go;
}

GameObject* BuildAddBall() {
    GameObject* go = GameObject::Create("AddBall");
    go->tag = Constants::Pickable;
    go->layer = Constants::kPickableLayer;
    pieces::SensingBody(go, 0.3f);
    // Ring and halo hang under a transform of their own, and AddBall is given that transform:
    // whatever it does to the border moves both of them and leaves the core alone.
    GameObject* border = GameObject::Create("Border", go->transform());
    ShapeRenderer* ring = Kit::WorldShape(border->transform(), "Ring", ShapeKind::Ring, {0.56f, 0.56f}, look::kPickup, 10);
    ring->style.thickness = 0.07f;
    ShapeRenderer* halo = Kit::WorldShape(border->transform(), "Halo", ShapeKind::Circle, {0.62f, 0.62f},
                                        look::kPickup.WithAlpha(0.18f), 9);
    halo->style.softness = 0.08f;
    Kit::WorldShape(go->transform(), "Core", ShapeKind::Circle, {0.22f, 0.22f}, Color::White(), 11);
    go->AddComponent<AddBall>()->border = border->transform();
    return go;
}

// Prefixes the key with this game's text group, so "回合" is looked up as "Moru/回合".
std::string Tr(const char* key) { return engine::l10n::Translate(std::string("Moru/") + key); }

// ---------------------------------------------------------------- screens
UIManager* BuildScreens(engine::GameObject*& tipUI) {
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    auto* hud = Kit::Fill(c, "HUD");
    // On the canvas: the panel and the revive buttons find it on their canvas.
    auto* uiMgr = canvas->gameObject()->AddComponent<UIManager>();
    uiMgr->hud = hud->gameObject();
    const pieces::HudTop top = pieces::BuildHudTop(hud, Tr("回合"), "1");
    uiMgr->hudCurrentScore = top.score;
    uiMgr->hudBestScore = top.best;
    uiMgr->hudCoins = top.coins;
    // The click listener holds a handle instead of the raw pointer, so a click after the manager
    // is gone does nothing.
    engine::Handle<UIManager> mgr(uiMgr);
    top.home->onClick.AddListener([mgr] { if (mgr) mgr->OnMainMenuButton(); });
    uiMgr->SoundToggle = top.sound;
    uiMgr->LabelTutorl = Kit::LabelAt(hud, "LabelTutorl", Tr("向后拖动瞄准，松手发射"), theme::kFontBody, {0.5f, 0}, {0, 140},
                                      {660, 50}, uiMgr->_colorTutorlOri);
    // Beside the counters, clear of the banner that may show at the bottom.
    auto* speed = Kit::At(hud, "SpeedUp", {1, 1}, {150, 48}, {-92, -176}, {0.5f, 0.5f});
    // The badge only informs; its shape takes no pointer hits, so it does not catch a press meant
    // for aiming.
    Kit::Shape(speed->gameObject(), look::kAccent.WithAlpha(0.85f), ui::ShapeKind::Capsule)->raycastTarget = false;
    Kit::LabelAt(speed, "Text", Tr("加速 ×2"), theme::kFontSmall, {0.5f, 0.5f}, {0, 0}, {140, 44});
    // Hidden from the start; the manager keeps the object so that it can be switched on during a
    // long volley.
    speed->gameObject()->SetActive(false);
    uiMgr->_goSpeedUp = speed->gameObject();

    MiniGamesHall::PlayAgainLook lookOf;
    // The same text group that Tr puts before its keys; the panel gets the prefix and not finished
    // strings.
    lookOf.texts = "Moru/";
    lookOf.scoreHeading = "本局回合";
    lookOf.reliveName = "BallMoru_ButtonRelive";
    lookOf.freeReviveName = "BallMoru_ButtonFreeRevive";
    lookOf.band = look::kAccent;
    // The two template arguments are this game's own revive button types, and the names set above
    // are theirs; keep the two in step when either changes.
    uiMgr->gameOver =
        MiniGamesHall::BuildPlayAgainPanel<BallMoru_ButtonRelive, BallMoru_ButtonFreeRevive>(c, lookOf).root;
    // Handed back through the reference parameter, because the game manager that needs it does not
    // exist yet.
    tipUI = TipUI::Build(c);
    return uiMgr;
}

void Build() {
    pieces::SceneStart(
        {{Constants::kBallLayer, "Ball"}, {Constants::kPickableLayer, "Pickable"}, {Constants::kPlayerLayer, "Player"}},
        {{Constants::kBallLayer, Constants::kBallLayer}, {Constants::kPickableLayer, Constants::kPickableLayer}},
        look::kBackground);

    GameObject* background = GameObject::Create("Background");
    // The board is one unit square, so the scale of the Background transform is its size in world
    // units.
    ShapeRenderer* board = Kit::WorldShape(background->transform(), "Board", ShapeKind::RoundedRect, {1, 1}, look::kBoard, 0);
    board->style.cornerRadius = 0.02f;
    board->style.gradient = engine::render::Gradient::Linear;
    board->style.color2 = look::kBoardEnd;

    GameObject* input = GameObject::Create("InputManager");
    input->AddComponent<InputManager>();

    GameObject* launcher = GameObject::Create("Player");
    launcher->layer = Constants::kPlayerLayer;
    auto* player = launcher->AddComponent<Player>();
    ShapeRenderer* ring = Kit::WorldShape(launcher->transform(), "Ring", ShapeKind::Ring, {0.44f, 0.44f},
                                        look::kAccent.WithAlpha(0.6f), 15);
    ring->style.thickness = 0.05f;
    ShapeRenderer* sprite = Kit::WorldShape(launcher->transform(), "Sprite", ShapeKind::Circle, {0.26f, 0.26f},
                                          Color::White(), 16);
    // Only the inner disc is handed over. Player::DisplayPlayer switches that object off while a
    // volley is out, and the ring, a separate child, stays to mark the launcher's place.
    player->spriteRenderer = sprite;
    auto* count = Kit::WorldLabel(launcher->transform(), "Count", "1", 34, theme::kText, 17);
    // A child of the launcher, 0.62 below its centre, so the count travels along when the launcher
    // moves to the first landed ball.
    count->transform()->setLocalPosition({0, -0.62f, 0});
    count->gameObject()->layer = Constants::kPlayerLayer;
    player->nRemainingBalls = count;

    // The screens come before the game manager: their manager starts first and hides the HUD,
    // which the game's start then shows, so the HUD is there from the first frame.
    GameObject* tipUI = nullptr;
    UIManager* uiMgr = BuildScreens(tipUI);
    GameObject* root = GameObject::Create("GameManager");
    auto* gm = root->AddComponent<GameManager>();
    gm->tipUI = tipUI;
    gm->SetPieces(player, uiMgr);
    gm->background = background;
    // Only the floor has a tag of its own, which tells it from the other three. The side walls
    // pass a clear colour and so get a collider without a strip.
    gm->SetWalls({Wall("TopWall", "Untagged", Color(1, 1, 1, 0.12f)), Wall("Floor", Constants::Floor, look::kFloor),
                  Wall("LeftWall", "Untagged", Color::Clear()), Wall("RightWall", "Untagged", Color::Clear())});
    // The bricks' colour bands, one per ten (the first blends into the second).
    gm->SetBricks(pieces::Bands({0x4FD8C4, 0x4C8DFF, 0x8E6BFF, 0xD45FD0, 0xFF5F8F, 0xFF8A3D, 0xFFC83D}),
                  {"Moru/Brick", "Moru/BrickRound"}, {0.85f, 0.15f});
    gm->addBallPrefab = "Moru/AddBall";
    gm->SetSounds(root->AddComponent<engine::AudioSource>(), Kit::SoundClip("gameover"));
}

}  // namespace

// The swipe events are static and keep their listeners when a scene's objects go, so they have to
// be emptied here.
void MoruScene::ResetStatics() {
    GameManager::ResetStatics();
    InputManager::ResetStatics();
}

void MoruScene::Register(engine::Registry& r) {
    // "Moru/Ball" and "Moru/Dot" are the defaults in Player; the other three names are set on the
    // game manager in Build. The lambdas fix the round flag, since a template builder takes no
    // arguments.
    pieces::RegisterScene(r, "BallMoru", Build,
                          {{"Moru/Ball", BuildBall},
                           {"Moru/Dot", BuildDot},
                           {"Moru/Brick", [] { return BuildBrick(false); }},
                           {"Moru/BrickRound", [] { return BuildBrick(true); }},
                           {"Moru/AddBall", BuildAddBall}});
}

}  // namespace Brevan::Zephin
