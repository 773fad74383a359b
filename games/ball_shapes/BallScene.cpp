/*
 * Builds the ball game's scene and its pooled templates in code. Register hands Build and the
 * template builders to the registry; Build then creates the field, launcher, guide, rows and HUD,
 * and last the root with its state components. The functions in parts make bodies and scenery
 * without game behaviour, and the wrappers below them add it. Some links are handles set in Build,
 * while others are object names that GameMgrBall looks up when it wakes, so "launch" and "States"
 * must keep their names.
 */
#include "games/ball_shapes/BallScene.h"

#include <string>

#include "core/kit/Kit.h"
#include "core/kit/SoundClip.h"
#include "core/kit/WorldLabel.h"
#include "core/kit/ScenePieces.h"
#include "core/messages/Subscription.h"
#include "core/windows/TipUI.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/l10n/Localization.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/StepInterpolation.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Widgets.h"
#include "games/ball_shapes/Ball.h"
#include "games/ball_shapes/GameMgrBall.h"
#include "games/ball_shapes/PoolMgr.h"
#include "games/ball_shapes/ReviveButtons.h"
#include "games/ball_shapes/Shape.h"
#include "games/ball_shapes/SpwanManager.h"
#include "games/ball_shapes/States.h"
#include "games/ball_shapes/UIManager.h"
#include "hall/playagain/PlayAgainPanel.h"

namespace MiniGamesBall {

std::vector<engine::Color> look::CellColors() {
    using engine::Color;
    return {Color::Rgb(0x4FD8C4), Color::Rgb(0x3FA2F6), Color::Rgb(0x7D6BF2), Color::Rgb(0xE45FA8), Color::Rgb(0xFF8A3D)};
}

namespace {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::render::ShapeKind;
using engine::render::ShapeRenderer;

// BallBody puts balls on this layer and BuildField switches off its collisions with itself, so
// both must use the same index.
constexpr int kBallLayer = 8;


// The soft shadow under a piece, offset down and to the right.
ShapeRenderer* SoftShadow(Transform* parent, ShapeKind kind, Vec2 size, int order, int sides = 5, float corner = 0) {
    // The shadow is 0.08 larger than its piece in both directions, so a ball 0.26 across gets one
    // of 0.34. It is a child of the piece and moves with it.
    ShapeRenderer* s = Kit::WorldShape(parent, "Shadow", kind, size + Vec2(0.08f, 0.08f), theme::kShadow, order, {0.04f, -0.07f, 0});
    s->style.softness = 0.08f;
    s->style.sides = sides;
    s->style.cornerRadius = corner;
    return s;
}


// A fixed collider of the field, drawn when given a colour.
GameObject* Solid(const std::string& name, Vec2 centre, Vec2 size, bool trigger = false, Color colour = Color::Clear()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition({centre.x, centre.y, 0});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->setSize(size);
    // The second value is the bounciness, as in BallBody; the field's colliders bring none of
    // their own.
    box->setSharedMaterial({0, 0});
    box->setIsTrigger(trigger);
    // The default clear colour has zero alpha, so a collider made without a colour, such as a
    // channel mouth or the collector, gets no picture.
    if (colour.a > 0) {
        ShapeRenderer* r = Kit::WorldShape(go->transform(), "Sprite", ShapeKind::RoundedRect, size, colour, 2);
        // Half the shorter side gives fully rounded ends: the 7.2 by 0.3 floor gets a radius of
        // 0.15.
        r->style.cornerRadius = std::min(size.x, size.y) * 0.5f;
    }
    return go;
}

// Keeps a label upright on a turning parent.
class KeepUpright : public engine::Component {
public:
    // This sets the world rotation, not the local one, and does so in LateUpdate so that a turn
    // made during Update is undone before drawing. Without it the count would hang upside down on
    // the launcher, which starts at 180 degrees.
    void LateUpdate() override { transform()->setRotation(engine::Quat(1, 0, 0, 0)); }
};

// A round button at a corner with a drawn house.
ui::Button* HomeButton(Transform* parent) {
    auto* b = Kit::RoundControl<ui::Button>(parent, "ButtonHome", {0, 1}, {66, -66}, 84);
    Transform* rt = b->transform();
    ui::Image* roof = Kit::ShapeAt(rt, "Roof", {44, 30}, {0, 9}, theme::kText, ui::ShapeKind::Polygon);
    // Three sides turn the polygon into the triangle of the roof.
    roof->sides = 3;
    Kit::ShapeAt(rt, "Walls", {30, 22}, {0, -10}, theme::kText, ui::ShapeKind::Rect);
    Kit::ShapeAt(rt, "Door", {9, 13}, {0, -14}, Color(0, 0, 0, 0.45f), ui::ShapeKind::Rect);
    return b;
}

// The sound switch: a note in a circle, crossed out while on (muted).
ui::Toggle* SoundSwitch(Transform* parent) {
    auto* toggle = Kit::RoundControl<ui::Toggle>(parent, "ToggleSound", {1, 1}, {-66, -66}, 84);
    Transform* rt = toggle->transform();
    Kit::ShapeAt(rt, "Head", {20, 16}, {-6, -12}, theme::kText, ui::ShapeKind::Circle);
    Kit::ShapeAt(rt, "Stem", {5, 34}, {2, 4}, theme::kText, ui::ShapeKind::Rect);
    ui::Image* flag = Kit::ShapeAt(rt, "Flag", {16, 6}, {9, 18}, theme::kText, ui::ShapeKind::Capsule);
    flag->transform()->setLocalEulerAngles({0, 0, -30});
    ui::Image* bar = Kit::ShapeAt(rt, "Muted", {62, 8}, {0, 0}, theme::kDanger, ui::ShapeKind::Capsule);
    bar->transform()->setLocalEulerAngles({0, 0, 45});
    // The bar starts hidden to match a switch that is off, meaning sound is on; as the toggle's
    // graphic it then follows the switch.
    bar->setEnabled(false);
    toggle->graphic = bar;
    return toggle;
}

// The game-over panel: the children its base binds, and the two revive buttons.
GameObject* BuildGameOver(Transform* canvas) {
    MiniGamesHall::PlayAgainLook look;
    // The same prefix starts the keys passed to Translate elsewhere in this scene.
    look.texts = "Quib/";
    look.scoreHeading = "本局得分";
    look.reliveName = "BallQuib_ButtonRelive";
    look.freeReviveName = "BallQuib_ButtonFreeRevive";
    // The two template arguments are the behaviours for the two revive buttons. Only the panel's
    // root is kept, for UIManager's gameOver handle.
    return MiniGamesHall::BuildPlayAgainPanel<BallQuib_ButtonRelive, BallQuib_ButtonFreeRevive>(canvas, look).root;
}

}  // namespace

namespace parts {

GameObject* BallBody(const char* name, float bounciness) {
    GameObject* go = GameObject::Create(name);
    go->layer = kBallLayer;
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    // A ball is small and the walls are only 0.1 thick, so a discrete check could let a quick one
    // pass through between two steps.
    rb->setCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    // The shadow is an offset child, so a spinning body would swing it around the ball.
    rb->setFreezeRotation(true);
    auto* col = go->AddComponent<engine::CircleCollider2D>();
    col->setRadius(look::kBallRadius);
    // The bounce comes from the caller; BuildBall passes 0.72.
    col->setSharedMaterial({0, bounciness});
    const Vec2 size{look::kBallRadius * 2, look::kBallRadius * 2};
    SoftShadow(go->transform(), ShapeKind::Circle, size, 19);
    Kit::WorldShape(go->transform(), "Sprite", ShapeKind::Circle, size, Color::White(), 20);
    go->AddComponent<engine::AudioSource>();
    go->AddComponent<engine::StepInterpolation>();  // moved by the physics step
    return go;
}

// Picks the look first, then adds a collider to match it, then the shadow, picture and label. The
// drawing orders 9 to 12 stack these from back to front, all below the ball's 19 and 20.
GameObject* ShapeBody(ShapeType type) {
    struct Look {
        const char* name;
        ShapeKind kind;
        Vec2 size;
        int sides;
        float corner;
    };
    // The polygon's size is twice this, 1.12, because its corners lie on a circle of that
    // diameter. The collider uses the same value so that picture and contact edges agree.
    constexpr float c = 0.56f;  // the triangle's corner distance from its centre
    const Look l = type == ShapeType::Square     ? Look{"Square", ShapeKind::RoundedRect, {0.78f, 0.78f}, 4, 0.12f}
                   : type == ShapeType::Triangle ? Look{"Triangle", ShapeKind::Polygon, {2 * c, 2 * c}, 3, 0}
                   : type == ShapeType::Cross    ? Look{"Cross", ShapeKind::Ring, {0.62f, 0.62f}, 5, 0}
                                                 : Look{"Circular", ShapeKind::Circle, {0.84f, 0.84f}, 5, 0};
    GameObject* go = GameObject::Create(l.name);
    // The collider follows the drawn outline. A value outside the three cases becomes a circle,
    // just as the table above falls back to "Circular", so a new type needs an entry in both
    // places.
    switch (type) {
        case ShapeType::Square: go->AddComponent<engine::BoxCollider2D>()->setSize(l.size); break;
        case ShapeType::Triangle:
            // The corners of an equilateral triangle around the origin: 0.866 is the sine of 60
            // degrees, which gives about (0, 0.56), (-0.485, -0.28) and (0.485, -0.28).
            go->AddComponent<engine::PolygonCollider2D>()->setPoints({{0, c}, {-0.866f * c, -0.5f * c}, {0.866f * c, -0.5f * c}});
            break;
        case ShapeType::Cross: go->AddComponent<engine::CircleCollider2D>()->setRadius(0.3f); break;
        default: go->AddComponent<engine::CircleCollider2D>()->setRadius(l.size.x / 2); break;
    }
    const bool cross = type == ShapeType::Cross;
    // The cross is drawn as a ring, but its shadow is a filled disc, so the inside of the ring is
    // shaded as well.
    SoftShadow(go->transform(), cross ? ShapeKind::Circle : l.kind, cross ? Vec2(0.6f, 0.6f) : l.size, 9, l.sides, l.corner);
    ShapeRenderer* sprite = Kit::WorldShape(go->transform(), "Sprite", l.kind, l.size, cross ? look::kCross : Color::White(), 10);
    sprite->style.sides = l.sides;
    sprite->style.cornerRadius = l.corner;
    if (cross) {
        sprite->style.thickness = 0.07f;
        // Two capsules, one flat and one turned a quarter, make the plus sign inside the ring.
        for (float turn : {0.0f, 90.0f}) {
            ShapeRenderer* arm = Kit::WorldShape(go->transform(), "Arm", ShapeKind::Capsule, {0.36f, 0.11f}, look::kCross, 11);
            arm->transform()->setLocalEulerAngles({0, 0, turn});
        }
    }
    auto* text = Kit::WorldLabel(go->transform(), "Text", "1", 30, theme::kText, 12);
    // The triangle is wider towards its base, so the number sits slightly below the centre, where
    // it has more room.
    if (l.kind == ShapeKind::Polygon) text->transform()->setLocalPosition({0, -0.06f, 0});
    if (cross) text->gameObject()->SetActive(false);  // a cross shows no number
    return go;
}

// ---------------------------------------------------------------- the field
void BuildField(bool bumpers) {
    using namespace look;
    engine::LayerMask::SetLayerName(kBallLayer, "Ball");
    // Balls in flight pass through one another, so a long stream does not jam or scatter itself.
    // They still meet the field and the shapes, which are left on other layers.
    engine::Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer, true);

    GameObject* backdrop = GameObject::Create("Backdrop");
    // The panel spans floor to ceiling: from -5 to 5.05 it is 10.05 high and centred at 0.025.
    ShapeRenderer* field = Kit::WorldShape(backdrop->transform(), "Field", ShapeKind::RoundedRect,
                                 {2 * kFieldHalfWidth, kCeiling - kFloorTop}, kField, 0, {0, (kCeiling + kFloorTop) / 2, 0});
    field->style.cornerRadius = 0.2f;
    field->style.gradient = engine::render::Gradient::Linear;
    field->style.color2 = Color::Rgb(0x223362);
    for (float side : {-1.0f, 1.0f}) {
        // A lane is 0.5 wide around 3.2, so it covers 2.95 to 3.45, starting where the field's
        // wall ends at 2.95.
        ShapeRenderer* lane = Kit::WorldShape(backdrop->transform(), "Channel", ShapeKind::RoundedRect, {0.5f, 11.3f},
                                    Color::Rgb(0x17213F), 0, {side * 3.2f, 0.6f, 0});
        lane->style.cornerRadius = 0.2f;
    }
    // The game-over line: dashes just under the row that ends the game.
    for (int i = 0; bumpers && i < 14; ++i)
        Kit::WorldShape(backdrop->transform(), "Dash", ShapeKind::Capsule, {0.24f, 0.05f}, kLine.WithAlpha(0.7f), 1,
              {-2.6f + 0.4f * i, kLineY, 0});

    // The centre lies half the thickness below kFloorTop, which puts the floor's upper surface at
    // exactly -5.
    Solid("buttom", {0, kFloorTop - 0.15f}, {7.2f, 0.3f}, false, kWall);
    // The walls stop 0.38 above the floor. A ball is 0.26 across, so it can roll out through this
    // gap into a side channel; a gap narrower than the ball would trap it on the field.
    const float wallBottom = kFloorTop + 0.38f, wallTop = kCeiling;
    for (float side : {-1.0f, 1.0f}) {
        // The centre is moved out by half the wall's thickness, so its inner face lies at 2.85,
        // the edge of the field.
        Solid(side < 0 ? "WallLeft" : "WallRight", {side * (kFieldHalfWidth + 0.05f), (wallBottom + wallTop) / 2},
              {0.1f, wallTop - wallBottom}, false, kWall);
        // The outer wall runs from -5 to 6.4, past the ceiling, and so encloses the channel up to
        // the collector.
        Solid(side < 0 ? "SideLeft" : "SideRight", {side * 3.55f, 0.7f}, {0.1f, 11.4f}, false, kWall);
        // The side channel's mouth: a returning ball runs up from here.
        Solid(side < 0 ? "ChannelL" : "ChannelR", {side * 3.35f, kFloorTop + 0.2f}, {0.3f, 0.4f}, true);
        if (!bumpers) continue;
        GameObject* bumper = GameObject::Create("Bumper");
        // The bumper reaches to 2.76 sideways and 4.97 upwards, leaving gaps of 0.09 and 0.08 to
        // the wall and ceiling. Both are narrower than a ball, so none can get stuck behind it.
        bumper->transform()->setPosition({side * 2.62f, kCeiling - 0.22f, 0});
        bumper->AddComponent<engine::CircleCollider2D>()->setRadius(0.14f);
        SoftShadow(bumper->transform(), ShapeKind::Circle, {0.28f, 0.28f}, 3);
        Kit::WorldShape(bumper->transform(), "Sprite", ShapeKind::Circle, {0.28f, 0.28f}, kAccent, 4);
        bumper->AddComponent<AddScore>();
    }
    // At 5.9 wide the ceiling covers the field and the tops of its walls but ends at 2.95, which
    // leaves the side channels open above.
    Solid("Ceiling", {0, kCeiling + 0.05f}, {2 * kFieldHalfWidth + 0.2f, 0.1f}, false, kWall);
    // A trigger across the full width, from 5.6 to 6.2 in height, so it spans both channels where
    // they open above the ceiling.
    Solid("Collect", {0, kCeiling + 0.85f}, {7.2f, 0.6f}, true);
}

// The launcher is turned by 180 degrees, so its local up points down into the field. The dots,
// barrel and LaunchPos are therefore placed along positive y, and turning the root aims them all
// together.
GameObject* BuildLauncher(bool withLine) {
    GameObject* launch = GameObject::Create("launch");
    launch->transform()->setPosition({0, look::kLauncherY, 0});
    launch->transform()->setEulerAngles({0, 0, 180});
    // Without an aim line this stays null, and both the loop and the hiding below check for that.
    GameObject* line = withLine ? GameObject::Create("line", launch->transform()) : nullptr;
    for (int i = 0; line && i < 9; ++i)
        Kit::WorldShape(line->transform(), "Dot", ShapeKind::Circle, {0.09f, 0.09f}, Color(1, 1, 1, 0.8f - i * 0.07f), 6,
              {0, 0.7f + i * 0.3f, 0});
    if (line) line->SetActive(false);
    ShapeRenderer* barrel = Kit::WorldShape(launch->transform(), "Barrel", ShapeKind::RoundedRect, {0.26f, 0.5f}, look::kAccent, 7,
                                  {0, 0.22f, 0});
    barrel->style.cornerRadius = 0.08f;
    SoftShadow(launch->transform(), ShapeKind::Circle, {0.6f, 0.6f}, 7);
    Kit::WorldShape(launch->transform(), "Body", ShapeKind::Circle, {0.6f, 0.6f}, Color::Rgb(0xF3F6FF), 8);
    GameObject* pos = GameObject::Create("LaunchPos", launch->transform());
    // With the launcher in its starting pose this is world height 4.0, 0.45 below its centre.
    pos->transform()->setLocalPosition({0, 0.45f, 0});
    // GameMgrBall takes the first text it finds under "launch" as the ball count, so another label
    // added before this one could be picked instead.
    auto* count = Kit::WorldLabel(launch->transform(), "Count", "1", 26, look::kBackground, 9);
    count->style.shadow.enabled = false;
    count->gameObject()->AddComponent<KeepUpright>();
    return launch;
}

// Draws a sample aim line, a hand and a tip over the field. The orders from 30 up keep it in front
// of balls and shapes.
GameObject* BuildGuide() {
    GameObject* guide = GameObject::Create("Guide");
    GameObject* line = GameObject::Create("line", guide->transform());
    line->transform()->setLocalPosition({0, look::kLauncherY, 0});
    // Unlike the launcher, this line is not turned, so its dots go down along negative y, from 0.7
    // to 3.58 below the launcher's centre, fading from 0.8 to 0.24.
    for (int i = 0; i < 9; ++i)
        Kit::WorldShape(line->transform(), "Dot", ShapeKind::Circle, {0.1f, 0.1f}, Color(1, 1, 1, 0.8f - i * 0.07f), 30,
              {0, -0.7f - i * 0.36f, 0});
    GameObject* hand = GameObject::Create("Hand", guide->transform());
    hand->transform()->setLocalPosition({-1.4f, -1.0f, 0});
    ShapeRenderer* palm = Kit::WorldShape(hand->transform(), "Palm", ShapeKind::Circle, {0.5f, 0.5f}, Color(1, 1, 1, 0.9f), 31);
    palm->style.softness = 0.02f;
    Kit::WorldShape(hand->transform(), "Finger", ShapeKind::Capsule, {0.18f, 0.55f}, Color(1, 1, 1, 0.9f), 31, {0, 0.3f, 0});
    ShapeRenderer* ring = Kit::WorldShape(hand->transform(), "Touch", ShapeKind::Ring, {0.5f, 0.5f}, look::kAccent, 32, {0, 0.62f, 0});
    ring->style.thickness = 0.06f;
    // The card's order is one below the tip's 33, so the text stays readable on top of it.
    ShapeRenderer* backing = Kit::WorldShape(guide->transform(), "TipCard", ShapeKind::Capsule, {5.0f, 0.64f}, Color(0, 0, 0, 0.45f), 32,
                                   {0, 0.3f, 0});
    backing->style.softness = 0.03f;
    auto* tip = Kit::WorldLabel(guide->transform(), "Tip", engine::l10n::Translate("Quib/按住瞄准"), 32, theme::kText, 33);
    tip->transform()->setLocalPosition({0, 0.3f, 0});
    guide->AddComponent<UIGuide>();
    // It starts hidden; Build passes it to GuideState through that state's guide handle.
    guide->SetActive(false);
    return guide;
}

void Camera() {
    Kit::MainCamera(look::kViewHalfHeight, look::kBackground);
}

}  // namespace parts

namespace {

// ---------------------------------------------------------------- templates
GameObject* BuildBall() {
    GameObject* go = parts::BallBody("Ball", 0.72f);
    auto* ball = go->AddComponent<Ball>();
    // This is the audio source BallBody added, so the body must be built before this lookup.
    ball->source = go->GetComponent<engine::AudioSource>();
    ball->hitBrick = Kit::SoundClip("ball_hit");
    ball->hitPickable = Kit::SoundClip("ball_launch");
    return go;
}

// Kind is the behaviour and type selects the look and collider. Nothing here checks that they
// belong together; the pairs in Register have to match.
template <class Kind>
GameObject* BuildShape(ShapeType type) {
    GameObject* go = parts::ShapeBody(type);
    go->AddComponent<Kind>();
    return go;
}

}  // namespace

void BallScene::Register(engine::Registry& r) {
    r.Scene("BallQuib", Build);
    // GameMgrBall gives balls and crosses back to the pool as "Ball" and "Cross", the part after
    // the slash in these template names.
    r.Template("Ball/Ball", BuildBall);
    r.Template("Ball/Circular", [] { return BuildShape<CircularShape>(ShapeType::Circular); });
    r.Template("Ball/Square", [] { return BuildShape<SquareShape>(ShapeType::Square); });
    r.Template("Ball/Triangle", [] { return BuildShape<TriangleShape>(ShapeType::Triangle); });
    r.Template("Ball/Cross", [] { return BuildShape<CrossShape>(ShapeType::Cross); });
}

// There is nothing to clear: BallScene has no static data, and GameMgrBall drops its own instance
// handle in OnDestroy.
void BallScene::ResetStatics() {}

// Creates the objects first and connects them at the end, since the states and the root need
// handles to the pool, the rows, the launcher and the UI.
void BallScene::Build() {
    parts::Camera();
    parts::BuildField(true);
    GameObject* launch = parts::BuildLauncher(true);
    GameObject* guideHint = parts::BuildGuide();

    GameObject* pools = GameObject::Create("ObjectPoolManager");
    auto* poolMgr = pools->AddComponent<PoolMgr>();

    GameObject* rows = GameObject::Create("SpwanManager");
    GameObject* container = GameObject::Create("container", rows->transform());
    // The container sits half a row's width left of centre at floor height, so local zero is the
    // left end of the bottom row.
    container->transform()->setPosition({-SpawnPoint::kRowWidth / 2, look::kFloorTop, 0});
    for (int i = 0; i < 10; ++i) GameObject::Create(std::to_string(i), container->transform())->AddComponent<SpawnPoint>();
    auto* rowMgr = rows->AddComponent<SpwanManager>();

    GameObject* line = GameObject::Create("GameOverPos");
    // Only the height matters: CheckGameOver compares shapes with it. The value is -5 + 7.5 = 2.5,
    // the height of the dashed line.
    line->transform()->setPosition({0, look::kLineY, 0});

    // The HUD and panels.
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    auto* hud = Kit::Fill(c, "HUD");
    // On the canvas: the game-over panel finds it on its parent.
    auto* uiMgr = canvas->gameObject()->AddComponent<UIManager>();
    uiMgr->hud = hud->gameObject();
    uiMgr->hudCurrentScore = Kit::LabelAt(hud, "TextScore", "", theme::kFontTitle, {0.5f, 1}, {0, -48}, {360, 64});
    // Room for a ten-digit best beside its caption.
    ui::Image* bestPill = Kit::ShapeAt(hud, "Best", {280, 40}, {0, 0}, Color(0, 0, 0, 0.3f), ui::ShapeKind::Capsule);
    // The pill is anchored to the top centre before it is placed, so the -102 counts from the
    // canvas's top edge.
    bestPill->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    Kit::Place(bestPill->rectTransform(), {0, -102});
    ui::Image* crown = Kit::ShapeAt(bestPill->transform(), "Crown", {26, 24}, {-114, 0}, theme::kCoin,
                                    ui::ShapeKind::Star);
    crown->sides = 5;
    Kit::LabelAt(bestPill->transform(), "Caption", engine::l10n::Translate("Quib/最高"), theme::kFontSmall, {0.5f, 0.5f},
                 {-62, 0}, {80, 36}, theme::kTextMuted);
    uiMgr->hudBestScore = Kit::LabelAt(bestPill->transform(), "TextBest", "0", theme::kFontSmall, {0.5f, 0.5f}, {56, 0},
                                       {140, 36});
    ui::Button* speed = Kit::PillAt(hud, "ButtonSpeed", engine::l10n::Translate("Quib/加速"), {220, 80}, {0, 0},
                                    look::kAccent);
    auto* speedRect = static_cast<ui::RectTransform*>(speed->transform());
    speedRect->setAnchors({0.5f, 0}, {0.5f, 0});
    Kit::Place(speedRect, {0, 70});
    // The button and the text below share the bottom centre and both start hidden. GameMgrBall
    // shows at most one of them at a time.
    speed->gameObject()->SetActive(false);
    ui::Text* speeding = Kit::LabelAt(hud, "TextSpeeding", engine::l10n::Translate("Quib/加速中"), theme::kFontBody,
                                      {0.5f, 0}, {0, 64}, {400, 56}, theme::kCoin);
    speeding->gameObject()->SetActive(false);
    uiMgr->SoundToggle = SoundSwitch(hud);
    ui::Button* home = HomeButton(hud);
    uiMgr->gameOver = BuildGameOver(c);

    // The root, its states, and the scene values it reads.
    GameObject* root = GameObject::Create("GameMgrBall");
    GameObject* states = GameObject::Create("States", root->transform());
    auto* init = states->AddComponent<InitState>();
    auto* guide = states->AddComponent<GuideState>();
    auto* input = states->AddComponent<InputState>();
    auto* moving = states->AddComponent<BallMoveState>();
    auto* step = states->AddComponent<CreateShapeState>();
    auto* over = states->AddComponent<GameOverState>();
    // Only InitState stays enabled, so the turn starts there and the other states wait until they
    // are switched on.
    for (BaseState* s : std::initializer_list<BaseState*>{guide, input, moving, step, over}) s->setEnabled(false);
    init->objectPoolManager = poolMgr;
    init->spwanManager = rowMgr;
    input->launch = launch;
    guide->guide = guideHint;

    // GameMgrBall reads these handles in Awake to hide the tip and connect the buttons, so they
    // have to be filled in before it runs.
    auto* gm = root->AddComponent<GameMgrBall>();
    gm->buttonHome = home;
    gm->ObjectPoolManager = poolMgr;
    gm->SpwanManager = rowMgr;
    gm->UIBallMgr = uiMgr;
    gm->cellColors = look::CellColors();
    gm->GameOverPos = line->transform();
    // Awake hides this panel. While it is open, PressPlays refuses to let a press aim or fire.
    gm->tipUI = TipUI::Build(c);
}

}  // namespace MiniGamesBall
