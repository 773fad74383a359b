/*
 * Assembles the whole scene in code and registers the four templates that the pool copies. Build
 * creates the camera, pool, containers, head and canvas first, and the manager last, so that
 * everything it is handed already exists. Much of the wiring goes by name: the item classes,
 * Player and UIPlayAgain look up their children with Find, so a child renamed here must be renamed
 * there as well.
 */
#include "games/snake_blocks/older/OlderScene.h"

#include <string>

#include "core/kit/Kit.h"
#include "core/kit/WorldLabel.h"
#include "core/kit/ScenePieces.h"
#include "engine/l10n/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "games/snake_blocks/ScenePieces.h"
#include "games/snake_blocks/SnakeScene.h"
#include "games/snake_blocks/older/GameMgrSnake.h"
#include "games/snake_blocks/older/Items.h"
#include "games/snake_blocks/older/Player.h"
#include "games/snake_blocks/older/PoolMgr.h"
#include "games/snake_blocks/older/UIPlayAgain.h"

namespace MiniGames::Snake {

namespace {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
namespace look = MiniGames::Snake2::look;
using engine::GameObject;
using engine::Transform;
using engine::render::ShapeKind;

// Sizes below are design pixels at scale 1; the game scales its items to the cell size.
constexpr Snake2::pieces::ShadowLook kShadowLook{{4, 4}, {3, -5, 0}, 6};

// Shows and hides a label's backing with the label (the game shows and hides the label only).
class BackingFollowsLabel : public engine::Component {
public:
    // The backing is a sibling of the label, not its child, so hiding the label would leave it on
    // screen without this link. It is assigned after the component is added, hence the null
    // checks.
    engine::Handle<GameObject> backing;
    void OnEnable() override {
        if (backing) backing->SetActive(true);
    }
    void OnDisable() override {
        if (backing) backing->SetActive(false);
    }
};

// Has no collider: segments are moved by PlayerItem alone, and only the head touches blocks, food
// and walls.
GameObject* BuildSegment() {
    GameObject* go = GameObject::Create("Segment");
    Snake2::pieces::SoftShadow(go->transform(), kShadowLook, ShapeKind::Circle, {28, 28}, 19);
    Kit::WorldShape(go->transform(), "Sprite", ShapeKind::Circle, {28, 28}, look::kBall, 20);
    go->AddComponent<PlayerItem>();
    return go;
}

GameObject* BuildBlock() {
    // Player::OnCollisionEnter accepts only objects whose name begins with "Block", so this name
    // is part of the drain rule.
    GameObject* go = GameObject::Create("Block");
    // A solid box, not a trigger: the head is held against it while the number drains. It is 2
    // wider than the visible square.
    go->AddComponent<engine::BoxCollider>()->setSize({100, 100, 100});
    Snake2::pieces::SoftShadow(go->transform(), kShadowLook, ShapeKind::RoundedRect, {98, 98}, 9, 14);
    // The colour here is only a start value; Block::SetNum replaces it with one from the ramp. The
    // corner radius of 14 matches the shadow's.
    Kit::WorldShape(go->transform(), "Square", ShapeKind::RoundedRect, {98, 98}, look::CellColors().front(), 10)
        ->style.cornerRadius = 14;
    // Block::Init finds "Square" and "Count" by these names; the "1" shows until SetNum runs.
    Kit::WorldLabel(go->transform(), "Count", "1", 34, theme::kText, 12, 1);
    go->AddComponent<Block>();
    return go;
}

GameObject* BuildFood() {
    GameObject* go = GameObject::Create("Food");
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->setSize({50, 50, 100});
    // As a trigger, food lets the head pass through and is reported to Player::OnTriggerEnter. Its
    // box is about twice the width of the drawn circle, so food is taken slightly before the
    // shapes meet.
    box->setIsTrigger(true);
    Snake2::pieces::SoftShadow(go->transform(), kShadowLook, ShapeKind::Circle, {26, 26}, 9);
    Kit::WorldShape(go->transform(), "Sprite", ShapeKind::Circle, {26, 26}, look::kBall, 10);
    // Raised by 28 to stand clear of the circle, whose radius is 13.
    Kit::WorldLabel(go->transform(), "Num", "1", 22, look::kBall, 11, 1)->transform()->setLocalPosition({0, 28, 0});
    go->AddComponent<Food>();
    return go;
}

GameObject* BuildWall() {
    GameObject* go = GameObject::Create("Wall");
    // Solid like a block, but Player ignores its collision, so a wall bars the way sideways
    // without costing segments.
    go->AddComponent<engine::BoxCollider>()->setSize({6, 100, 100});
    Kit::WorldShape(go->transform(), "Sprite", ShapeKind::Capsule, {6, 100}, look::kWall, 5);
    go->AddComponent<Wall>();
    return go;
}

// The panel: score headings and labels, the best, the beat percent, play again and home.
UIPlayAgain* BuildPanel(Transform* canvas) {
    auto* layer = Kit::Fill(canvas, "UIPlayAgain");
    Kit::Shape(layer->gameObject(), theme::kDim, ui::ShapeKind::Rect);
    Transform* l = layer;
    auto* card = Kit::Panel(l, "Card", {600, 620});
    (void)card;
    const engine::Vec2 centre{0.5f, 0.5f};
    // Both headings occupy the same spot; UIPlayAgain::SetScore shows one and hides the other,
    // depending on whether the score is a new best.
    auto* current = Kit::Rect(l, "GoScoreCurrent", {400, 60});
    Kit::Place(current, {0, 220});
    Kit::LabelAt(current, "Text", engine::l10n::Translate("Snake/得分"), theme::kFontTitle, centre, {0, 0}, {400, 60},
                 theme::kTextMuted);
    auto* high = Kit::Rect(l, "GoHighScore", {400, 60});
    Kit::Place(high, {0, 220});
    Kit::LabelAt(high, "Text", engine::l10n::Translate("Snake/新纪录"), theme::kFontTitle, centre, {0, 0}, {400, 60},
                 theme::kCoin);
    // UIPlayAgain::Init looks for these texts and the two buttons directly under the layer, so
    // they are not parented to the card.
    Kit::LabelAt(l, "TextScore", "0", 110, centre, {0, 100}, {500, 140});
    Kit::LabelAt(l, "TextHighScore", "", theme::kFontBody, centre, {0, -10}, {560, 50}, theme::kCoin);
    Kit::LabelAt(l, "TextOverHead", "", theme::kFontBody, centre, {0, -70}, {560, 50}, theme::kTextMuted);
    Kit::PillAt(l, "ButtonPlayAgain", engine::l10n::Translate("Snake/再玩一次"), {250, 96}, {-135, -200}, look::kAccent);
    Kit::PillAt(l, "ButtonHome", engine::l10n::Translate("Snake/返回大厅"), {250, 96}, {135, -200}, theme::kSurfaceRaised);
    Kit::PopOnShow::Add(layer, card, true);
    auto* panel = layer->gameObject()->AddComponent<UIPlayAgain>();
    // Hidden only once complete. The buttons do nothing until UIPlayAgain::Init adds their
    // listeners, which SetScore makes sure of.
    layer->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

// Each name paired with its builder here must match an entry in PoolMgr::templates, where the
// scene name is the prefix; otherwise the pool cannot make that kind.
void OlderScene::Register(engine::Registry& r) {
    Snake2::pieces::RegisterScene(r, "SnakeOlder", Build,
                                  {{"Segment", BuildSegment}, {"Block", BuildBlock}, {"Food", BuildFood}, {"Wall", BuildWall}});
}

void OlderScene::Build() {
    auto* camera = Kit::MainCamera(GameMgrSnake::DesignHeight / 2, look::kBackground);
    GameObject* cam = camera->gameObject();
    camera->farClipPlane = 2000;

    // This object's transform also serves as the parent of parked copies.
    GameObject::Create("PoolMgr")->AddComponent<PoolMgr>();
    GameObject* container = GameObject::Create("BlockContainer");
    // Segments live here and not under the head: as children of the head they would be carried
    // along by its every move instead of trailing behind it.
    GameObject* body = GameObject::Create("Body");

    GameObject* head = GameObject::Create("Player");
    auto* rb = head->AddComponent<engine::Rigidbody>();
    // Without gravity, the climb depends only on the velocity Player::Update sets. Frozen rotation
    // keeps contact with a box from tilting the head and swinging its number around.
    rb->setUseGravity(false);
    rb->setFreezeRotation(true);
    // Half of the circle's 30, and the same 30 from which Player::Init derives the spacing of the
    // segments.
    head->AddComponent<engine::SphereCollider>()->setRadius(15);
    // A child of its own because Player::Awake takes "Circle" as the target of the first segment.
    GameObject* circle = GameObject::Create("Circle", head->transform());
    Snake2::pieces::SoftShadow(circle->transform(), kShadowLook, ShapeKind::Circle, {30, 30}, 21);
    Kit::WorldShape(circle->transform(), "Sprite", ShapeKind::Circle, {30, 30}, look::kBall, 22);
    Kit::WorldLabel(head->transform(), "Num", "0", 22, theme::kText, 23, 1)->transform()->setLocalPosition({0, 30, 0});
    auto* player = head->AddComponent<Player>();
    // Set directly; Player::Awake searches for "Body" only when this handle is empty.
    player->_bodyRoot = body->transform();

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    auto* pill = Kit::ShapeAt(c, "ScoreCard", {220, 96}, {0, 0}, look::kBackground.WithAlpha(0.8f), ui::ShapeKind::Capsule);
    // Anchored to the top centre with the same offset as the score label, so the two stay together
    // at any canvas size.
    pill->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    Kit::Place(pill->rectTransform(), {0, -86});
    auto* score = Kit::LabelAt(c, "TextScore", "0", theme::kFontHuge, {0.5f, 1}, {0, -86}, {300, 90});
    score->gameObject()->AddComponent<BackingFollowsLabel>()->backing = pill->gameObject();
    auto* tip = Kit::LabelAt(c, "TextTip", engine::l10n::Translate("Snake/点击屏幕开始"), theme::kFontTitle, {0.5f, 0},
                             {0, 260}, {600, 70});

    GameObject* root = GameObject::Create("GameMgrSnake");
    auto* gm = root->AddComponent<GameMgrSnake>();
    // The manager receives direct references to the objects built above, so it needs no name
    // lookups for them.
    gm->cellColors = look::CellColors();
    gm->BlockContainer = container->transform();
    gm->_player = player;
    gm->_transCamera = cam->transform();
    gm->_labelScore = score;
    gm->_goTipLabel = tip->gameObject();
    gm->_uiPlayAgain = BuildPanel(c);
}

}  // namespace MiniGames::Snake
