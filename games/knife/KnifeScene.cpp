/*
 * Builds the knife game's play scene and registers its scenes and the templates they spawn from.
 * Tables describe the targets and bosses; builder functions turn a row into a game object when its
 * template is needed. Register ties each builder to a name, and the same name strings are handed
 * to GamePlayManager, Circle and the apple, so both sides must agree. BuildGame lays out the world
 * first, then the canvas, filling GamePlayManager's fields as each piece is made. The panels start
 * hidden and are left to the manager.
 */
#include "games/knife/KnifeScene.h"

#include <string>

#include "core/data/ReliveData.h"
#include "core/kit/Kit.h"
#include "core/kit/SoundClip.h"
#include "core/kit/ScenePieces.h"
#include "core/language/LanguageDefine.h"
#include "core/windows/TipUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/l10n/Localization.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/StepInterpolation.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widgets.h"
#include "games/knife/Circle.h"
#include "games/knife/GameManager.h"
#include "games/knife/GamePlayManager.h"
#include "games/knife/GeneralFunction.h"
#include "games/knife/Knife.h"
#include "games/knife/KnifeArt.h"
#include "games/knife/KnifeCounter.h"
#include "games/knife/KnifeShop.h"
#include "games/knife/KnifeUi.h"
#include "games/knife/SoundManager.h"

namespace Knife {

namespace {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::render::ParticleSystem;
using engine::tween::AnimationCurve;
using namespace ui_parts;

// Drawing order from back to front: knives 5, targets 10, apples 12, particles 20. The glow in
// BuildWorld sits behind them all at -10.
constexpr int kTargetOrder = 10, kKnifeOrder = 5, kAppleOrder = 12, kParticleOrder = 20;
constexpr float kKnifeSpeed = 28;  // the throw's impulse on a body of mass 1
constexpr float kTargetRadius = 1.38f;  // the wood's edge on the 3-unit picture

// ---------------------------------------------------------------- targets

// The rotation programmes the targets take turns with; `pace` speeds them up.
std::vector<RotationVariation> Program(int kind, float pace) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Starts fast and settles: a flick.
    const AnimationCurve flick({{0, 0, 0, 2.6f}, {0.6f, 0.92f, 0.5f, 0.5f}, {1, 1, 0, 0}});
    // Creeps, then rushes.
    const AnimationCurve rush({{0, 0, 0, 0.2f}, {0.55f, 0.15f, 0.8f, 0.8f}, {1, 1, 3, 0}});
    // The kind wraps, so 5 gives programme 0 again. Dividing by pace shortens a step without
    // changing its angle: at pace 1.5 the 2.4 of case 0 becomes 1.6 for the same 180.
    switch (kind % 5) {
        case 0: return {{2.4f / pace, 180, linear}};
        case 1: return {{1.6f / pace, 200, smooth}, {1.2f / pace, 140, rush}};
        case 2: return {{1.4f / pace, 220, smooth}, {0.9f / pace, -120, smooth}};
        // The middle step has angle 0, a rest between the two turns. Its 0.5 is not divided by
        // pace, so faster targets keep the full pause.
        case 3: return {{0.8f / pace, 160, flick}, {0.5f, 0, linear}, {1.0f / pace, -200, smooth}};
        // The two short steps of 0.4 also ignore pace; only the big turns get quicker.
        default: return {{0.9f / pace, 300, smooth}, {0.4f, 30, linear}, {0.9f / pace, -300, rush}, {0.4f, -20, linear}};
    }
}

// Layouts: `knives` stuck knives and `apples` apples spread round the rim, turned by `turn`.
LevelVariation Layout(int knives, int apples, float turn, float chance) {
    LevelVariation v;
    v.applePosibility = chance;
    // Knives are spaced evenly from turn + 90. Three knives with turn 0 give 90, 210 and 330; with
    // no knives the list stays empty.
    for (int i = 0; i < knives; ++i) v.KnifeAngles.push_back(turn + 360.0f * i / std::max(knives, 1) + 90);
    // Apples are spaced by the count of knives and apples together, starting half a step in. Two
    // knives and two apples at turn 0 give a step of 90, so the apples get 315 and 405; angles are
    // not brought back under 360.
    for (int i = 0; i < apples; ++i) v.AppleAngles.push_back(turn + 360.0f * (i + 0.5f) / std::max(knives + apples, 1) + 270);
    return v;
}

// One row per normal target. The program and pace go to Program, the knives and apples to Layout,
// and totalKnife straight to the Circle. The fields are filled by position in the table below, so
// their order matters.
struct TargetSpec {
    int totalKnife;
    int program;
    float pace;
    int knives;
    int apples;
};

// The normal stages' targets in stage order. Indices 4, 9, 14 and 19 belong to boss stages and
// are never reached; the random draw past stage 20 leaves the last out.
const TargetSpec kTargets[] = {
    {5, 0, 1.0f, 0, 1},  {6, 1, 1.0f, 0, 1},  {6, 2, 1.0f, 1, 1},  {7, 0, 1.3f, 1, 2},  {7, 3, 1.0f, 1, 1},
    {7, 3, 1.0f, 1, 1},  {7, 1, 1.2f, 2, 1},  {8, 2, 1.2f, 2, 2},  {8, 4, 1.0f, 2, 1},  {8, 0, 1.5f, 2, 1},
    {8, 0, 1.6f, 2, 2},  {9, 3, 1.2f, 3, 1},  {9, 1, 1.4f, 3, 2},  {9, 4, 1.1f, 3, 1},  {9, 2, 1.4f, 3, 2},
    {9, 2, 1.5f, 3, 2},  {10, 4, 1.2f, 4, 1}, {10, 3, 1.4f, 4, 2}, {10, 1, 1.6f, 4, 2}, {10, 0, 1.8f, 4, 1},
};
// Taken from the table, so a new row is registered and listed without further edits: 20 rows give
// Circle_0 to Circle_19.
constexpr int kTargetCount = sizeof(kTargets) / sizeof(kTargets[0]);

// Like TargetSpec but without an apple count, since BuildBoss sets one apple for its first layout
// and two for its second.
struct BossSpec {
    int totalKnife;
    int program;
    float pace;
    int knives;
};
// Register loops over KnifeArt::Bosses() and BuildBoss indexes this table with the same number,
// unchecked. A boss added there needs a row here as well.
const BossSpec kBosses[] = {{8, 2, 1.5f, 2}, {9, 3, 1.5f, 2}, {10, 4, 1.4f, 3}};

// Makes what normal targets and bosses share: tag, picture, collider, effects and sounds. The
// knife count, rotation and layouts are left for BuildTarget or BuildBoss to fill in.
GameObject* MakeTarget(const std::string& name, const engine::render::Sprite& look, bool boss) {
    GameObject* go = GameObject::Create(name);
    go->tag = "Wood";
    auto* r = go->AddComponent<engine::render::SpriteRenderer>();
    r->sprite = look;
    r->sortingOrder = kTargetOrder;
    // The picture is 3 units wide, so its half is 1.5 and the collider ends 0.12 inside the
    // picture's border. It follows the painted wood rather than the sprite's bounds.
    go->AddComponent<engine::CircleCollider2D>()->setRadius(kTargetRadius);
    auto* c = go->AddComponent<Circle>();
    c->sprite = r;
    c->collider = go->GetComponent<engine::CircleCollider2D>();
    c->isBoss = boss;
    c->woodSprite = KnifeArt::Get().wood;
    c->blueWoodSprite = KnifeArt::Get().blueWood;
    // These four strings are template names and have to match the ones in Register letter for
    // letter.
    c->hitParticle = "Knife/Hit";
    c->splashParticle = "Knife/Splash";
    c->WoodSplatParticle = "Knife/WoodSplat";
    c->BlueWoodSplatParticle = "Knife/BlueWoodSplat";
    c->woodHitSfx = Kit::SoundClip("knife_hit_wood");
    c->LasthitSfx = Kit::SoundClip("knife_hit_last");
    return go;
}

// Offers two layouts of the same counts, the second turned by 45 and with a higher apple chance.
// Row 7 has 8 knives to throw, programme 2 at pace 1.2 (1.4 / 1.2 is about 1.17 for its first
// turn), and two stuck knives at 90 and 270, or at 135 and 315 in the second layout.
GameObject* BuildTarget(int i) {
    const TargetSpec& s = kTargets[i];
    GameObject* go = MakeTarget("Circle_" + std::to_string(i), KnifeArt::Get().wood, false);
    auto* c = go->GetComponent<Circle>();
    c->totalKnife = s.totalKnife;
    c->RandomRotation = Program(s.program, s.pace);
    c->RandomLevels = {Layout(s.knives, s.apples, 0, 0.5f), Layout(s.knives, s.apples, 45, 0.6f)};
    return go;
}

// The index must be valid both for kBosses and for the painted boss sprites. Boss 0 has two stuck
// knives, at 110 and 290 in the first layout and at 160 and 340 in the second.
GameObject* BuildBoss(int i) {
    const BossSpec& s = kBosses[i];
    GameObject* go = MakeTarget("Boss_" + std::to_string(i), KnifeArt::Get().bosses[static_cast<size_t>(i)], true);
    auto* c = go->GetComponent<Circle>();
    c->totalKnife = s.totalKnife;
    c->RandomRotation = Program(s.program, s.pace);
    c->RandomLevels = {Layout(s.knives, 1, 20, 0.7f), Layout(s.knives, 2, 70, 0.7f)};
    return go;
}

// ---------------------------------------------------------------- knives, apples, effects

GameObject* BuildKnife(int skin) {
    GameObject* go = GameObject::Create("Knife");
    go->tag = "Knife";
    auto* r = go->AddComponent<engine::render::SpriteRenderer>();
    // One template is registered per skin, and the skin number picks the sprite here without a
    // range check, so KnifeArt must hold a picture for each entry of Skins().
    r->sprite = KnifeArt::Get().knives[static_cast<size_t>(skin)];
    r->sortingOrder = kKnifeOrder;  // under the wood, so the stuck tip hides in it
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    // A kinematic body is not pulled by gravity, so a knife waits where it is placed until its
    // body type or velocity is changed.
    body->setBodyType(engine::RigidbodyType2D::Kinematic);
    // At 28 units a second and, say, 50 physics steps a second, a knife moves 0.56 a step, more
    // than the blade box's 0.38 height. Checking only the end positions could carry it past
    // another knife's box.
    body->setCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    body->setFreezeRotation(true);
    // The blade's box stops short of the tip, so a knife sinks a little into the wood.
    auto* blade = go->AddComponent<engine::BoxCollider2D>();
    // The blade box spans -0.02 to 0.36 along the knife and the handle box -0.47 to -0.03. The two
    // nearly meet but do not overlap, so a contact can be told apart as blade or handle.
    blade->setOffset({0, 0.17f});
    blade->setSize({0.1f, 0.38f});
    auto* handle = go->AddComponent<engine::BoxCollider2D>();
    handle->setOffset({0, -0.25f});
    handle->setSize({0.1f, 0.44f});
    // Both boxes start off, so a fresh knife touches nothing until they are switched on.
    blade->setEnabled(false);
    handle->setEnabled(false);
    auto* k = go->AddComponent<Knife>();
    k->speed = kKnifeSpeed;
    k->rb = body;
    k->sprite = r;
    k->blade = blade;
    k->handle = handle;
    k->knifeHitsfx = Kit::SoundClip("knife_hit_knife");
    k->ThrowKnifeSfx = Kit::SoundClip("knife_throw");
    go->AddComponent<engine::StepInterpolation>();  // thrown and falling, it moves in the physics step
    return go;
}

GameObject* BuildApple() {
    GameObject* go = GameObject::Create("Apple");
    go->tag = "Apple";
    auto* r = go->AddComponent<engine::render::SpriteRenderer>();
    r->sprite = KnifeArt::Get().apple;
    r->sortingOrder = kAppleOrder;
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->setBodyType(engine::RigidbodyType2D::Kinematic);
    auto* col = go->AddComponent<engine::CircleCollider2D>();
    col->setRadius(0.24f);
    // As a trigger the apple reports the overlap but does not push back, so a knife passing
    // through keeps its course.
    col->setIsTrigger(true);
    auto* a = go->AddComponent<Apple>();
    a->Sprite = r;
    a->rb = body;
    a->collider = col;
    a->splatApple = "Knife/AppleSplat";
    a->appleHitSfx = Kit::SoundClip("apple_hit");
    go->AddComponent<engine::StepInterpolation>();  // falls in the physics step when the target bursts
    return go;
}

// Makes a one-shot effect: a single burst of `count` particles at time 0, with no steady emission
// and no loop. The object then destroys itself when the system stops, so nobody has to clean up
// after it.
GameObject* Burst(const std::string& name, Color start, Color end, int count, engine::render::MinMax speed,
                  engine::render::MinMax size, engine::render::MinMax life, float gravity, engine::render::ShapeKind kind,
                  int sides = 4) {
    GameObject* go = GameObject::Create(name);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = false;
    // It does not start by itself, so whoever spawns the effect has to play it. Without that call
    // it never stops either, and its stop action never removes it.
    ps->playOnAwake = false;
    ps->duration = 0.1f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, count}};
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->startLifetime = life;
    ps->startColor = start;
    ps->endColor = end;
    ps->endSize = 0.6f;
    ps->gravity = gravity;
    ps->shape.kind = kind;
    ps->shape.sides = sides;
    ps->sortingOrder = kParticleOrder;
    ps->stopAction = ParticleSystem::StopAction::Destroy;
    return go;
}

GameObject* BuildCounterIcon() {
    auto* rt = ui::CreateRect("Icon", nullptr, {26, 66});
    // The image sits on the root, where KnifeCounter looks first. It starts white, so the
    // counter's colours tint the knife picture directly.
    ui::Image* img = Kit::Shape(rt->gameObject(), Color::White(), ui::ShapeKind::Rect);
    img->sprite = KnifeArt::Get().knives[0];
    img->preserveAspect = true;
    return rt->gameObject();
}

// ---------------------------------------------------------------- the play screen

// The ribbon shown before and after a boss.
GameObject* Banner(Transform* canvas, const std::string& name, const std::string& caption, Color colour) {
    // Returns the full-size root, not the band, so switching that one object shows or hides the
    // whole banner.
    auto* root = Kit::Fill(canvas, name);
    auto* band = Kit::At(root, "Band", {0.5f, 0.5f}, {760, 150}, {0, 120}, {0.5f, 0.5f});
    Kit::Shape(band->gameObject(), colour, ui::ShapeKind::Rect, 0, true);
    // The text and stars are children of the band and tilt with it.
    band->transform()->setLocalEulerAngles({0, 0, -4});
    Kit::LabelAt(band, "Text", caption, theme::kFontHuge, {0.5f, 0.5f}, {0, 0}, {700, 120});
    for (float x : {-300.0f, 300.0f}) {
        ui::Image* star = Kit::ShapeAt(band, "Star", {50, 50}, {x, 0}, theme::kCoin, ui::ShapeKind::Star);
        star->sides = 5;
    }
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

// The rim scales with the coin: a size of 50 gives a ring 33 across with an outline of 4.
ui::Image* Coin(Transform* parent, float size, Vec2 pos) {
    ui::Image* coin = Kit::Shape(parent, "ImageCoin", {size, size}, theme::kCoin, ui::ShapeKind::Circle);
    Kit::Place(coin->rectTransform(), pos);
    ui::Image* rim = Kit::Shape(coin->transform(), "Rim", {size * 0.66f, size * 0.66f}, Color::Rgb(0xE09A1F), ui::ShapeKind::Ring);
    rim->outline = size * 0.08f;
    return coin;
}

// The revive panel: the countdown ring with the score, the coin revive, the video revive, the
// ad continue and giving up.
void BuildRevivePanel(Transform* canvas, GamePlayManager* gm) {
    auto* root = Kit::Fill(canvas, "AdsShowView");
    // The dim backdrop takes touches, so the play screen's buttons cannot be pressed behind the
    // panel.
    Kit::Shape(root->gameObject(), theme::kDim, ui::ShapeKind::Rect)->raycastTarget = true;
    root->gameObject()->AddComponent<ui::CanvasGroup>();
    ui::Image* card = Kit::Place(Kit::Panel(root, "Card", {620, 960}), {0, 0});
    Kit::PopOnShow::Add(root, card);
    Transform* c = card->transform();
    Kit::LabelAt(c, "TextTitle", engine::l10n::Translate("Kettrin/继续挑战"), theme::kFontTitle, {0.5f, 0.5f}, {0, 400},
                 {560, 70});
    // A faint full ring stays beneath the filled one, so the track remains visible as the coloured
    // part shrinks. Both need the same size, place and outline to line up.
    ui::Image* ringBack = Kit::ShapeAt(c, "TimerBack", {230, 230}, {0, 210}, Color(1, 1, 1, 0.1f), ui::ShapeKind::Ring);
    ringBack->outline = 16;
    ui::Image* ring = Kit::Shape(c, "ImageTimer", {230, 230}, look::kAccent, ui::ShapeKind::Ring);
    ring->outline = 16;
    // Filled radially, the ring shows only part of its circle, and the manager gets it as
    // adTimerImage to drive the countdown.
    ring->type = ui::ImageType::Filled;
    ring->fillMethod = ui::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillClockwise = false;
    Kit::Place(ring->rectTransform(), {0, 210});
    gm->adTimerImage = ring;
    gm->adSocreLbl = Kit::LabelAt(c, "TextScore", "0", theme::kFontHuge, {0.5f, 0.5f}, {0, 210}, {200, 100});

    ui::Button* coin = Kit::PillAt(c, "ButtonRelive", "", {520, 104}, {0, 0}, theme::kWarning, theme::kFontSmall);
    Coin(coin->transform(), 50, {-204, 0});
    // The offers start clear of their icons at the pills' left ends.
    auto* offer = Kit::Caption(coin);
    // Measured from the pill's left end, the coin covers 31 to 81 and the balance 386 to 506.
    // Offsets of 92 and -142 on a 520-wide pill keep the offer between 92 and 378, clear of both.
    offer->rectTransform()->setOffsetMin({92, 0});
    // Wrapping keeps a long translation within those 286 units instead of letting it run over the
    // icons.
    offer->horizontalOverflow = ui::HorizontalWrapMode::Wrap;
    offer->rectTransform()->setOffsetMax({-142, 0});
    ui::Image* balance = Kit::ShapeAt(coin->transform(), "Balance", {120, 50}, {186, 0}, Color(0, 0, 0, 0.25f),
                                      ui::ShapeKind::Capsule);
    gm->textCoins = Kit::LabelAt(balance->transform(), "TextCoins", "0", theme::kFontBody, {0.5f, 0.5f}, {0, 0},
                                 {110, 48});
    gm->textCoinContent = offer;
    gm->buttonRelive = coin;

    ui::Button* video = Kit::PillAt(c, "ButtonFreeRevive", engine::l10n::Translate("Kettrin/看视频复活"), {520, 104},
                                    {0, -124}, look::kAccent);
    ui::Image* play = Kit::ShapeAt(video->transform(), "ImagePlay", {50, 50}, {-204, 0}, Color(1, 1, 1, 0.25f),
                                   ui::ShapeKind::Circle);
    ui::Image* tri = Kit::ShapeAt(play->transform(), "Triangle", {24, 24}, {3, 0}, theme::kText, ui::ShapeKind::Polygon);
    tri->sides = 3;
    tri->transform()->setLocalEulerAngles({0, 0, -90});
    gm->textVideoContent = Kit::Caption(video);
    gm->textVideoContent->rectTransform()->setOffsetMin({92, 0});
    // There is no balance on this pill, so the caption may run to 24 short of the right end.
    gm->textVideoContent->rectTransform()->setOffsetMax({-24, 0});
    gm->buttonFreeRevive = video;

    ui::Button* ad = Kit::PillAt(c, "ButtonAdContinue", engine::l10n::Translate("Kettrin/看广告继续"), {520, 104}, {0, -248},
                                 theme::kPrimary);
    ui::Button* giveUp = Kit::PillAt(c, "ButtonGiveUp", engine::l10n::Translate("Kettrin/放弃"), {300, 84}, {0, -380},
                                     theme::kSurfaceRaised, theme::kFontSmall);
    // The manager gets the root, which carries the backdrop, the CanvasGroup and the pop effect,
    // so one object controls the whole panel.
    gm->adsShowView = root->gameObject();
    gm->Bind(coin, &GamePlayManager::OnRelive);
    gm->Bind(video, &GamePlayManager::OnFreeRevive);
    gm->Bind(ad, &GamePlayManager::OnShowAds);
    gm->Bind(giveUp, &GamePlayManager::CancleAdsShow);
    root->gameObject()->SetActive(false);
}

// The result popup: score, stage, the new-best mark; play again, home, the shop.
void BuildResultPopup(Transform* canvas, GamePlayManager* gm) {
    auto* root = Kit::Fill(canvas, "GameOverView");
    // As on the revive panel, the backdrop stops touches from reaching the play screen.
    Kit::Shape(root->gameObject(), theme::kDim, ui::ShapeKind::Rect)->raycastTarget = true;
    root->gameObject()->AddComponent<ui::CanvasGroup>();
    ui::Image* card = Kit::Place(Kit::Panel(root, "Card", {620, 820}), {0, 20});
    Kit::PopOnShow::Add(root, card);
    Transform* c = card->transform();
    Kit::LabelAt(c, "TextTitle", engine::l10n::Translate("Kettrin/得分"), theme::kFontTitle, {0.5f, 0.5f}, {0, 320},
                 {560, 70}, theme::kTextMuted);
    gm->gameOverSocreLbl = Kit::LabelAt(c, "TextScore", "0", 140, {0.5f, 0.5f}, {0, 190}, {500, 170});
    gm->gameOverStageLbl = Kit::LabelAt(c, "TextStage", "", theme::kFontTitle, {0.5f, 0.5f}, {0, 60}, {500, 64},
                                        theme::kTextMuted);
    auto* best = Kit::Place(Kit::Rect(c, "NewBest", {420, 64}), {0, -20});
    ui::Image* pill = Kit::Shape(best->gameObject(), theme::kCoin, ui::ShapeKind::RoundedRect, 32);
    (void)pill;
    Kit::LabelAt(best, "Text", engine::l10n::Translate("Kettrin/新纪录"), theme::kFontBody, {0.5f, 0.5f}, {0, 0},
                 {400, 60}, theme::kInk)->shadow = false;
    // The mark is handed over as its own object, so it can be shown or hidden apart from the rest
    // of the popup.
    gm->newBestScore = best->gameObject();
    gm->gameOverView = root->gameObject();
    gm->Bind(Kit::PillAt(c, "ButtonRestart", engine::l10n::Translate("Kettrin/再来一局"), {480, 100}, {0, -140},
                         theme::kSuccess),
             &GamePlayManager::RestartGame);
    gm->Bind(Kit::PillAt(c, "ButtonHome", engine::l10n::Translate("Kettrin/主界面"), {230, 90}, {-125, -270},
                         theme::kSurfaceRaised),
             &GamePlayManager::BackToHome);
    gm->Bind(Kit::PillAt(c, "ButtonShop", engine::l10n::Translate("Kettrin/商店"), {230, 90}, {125, -270}, look::kAccent),
             &GamePlayManager::OpenShop);
    root->gameObject()->SetActive(false);
}

// Does nothing if a SoundManager is already live, such as one that came along from the home scene;
// a second would double it. Starting straight in the play scene makes one here.
void BuildSound(Transform* parent) {
    if (SoundManager::instance()) return;
    GameObject* go = GameObject::Create("SoundManager", parent);
    auto* s = go->AddComponent<SoundManager>();
    s->efxSource = go->AddComponent<engine::AudioSource>();
    s->efxSource->setLoop(true);
    s->btnSfx = Kit::SoundClip("click");
    s->timeSfx = Kit::SoundClip("timer_tick");
}

// The camera and the soft light behind the target.
void BuildWorld(Color background) {
    Kit::MainCamera(5, background);
    GameObject* glow = GameObject::Create("Glow");
    glow->transform()->setPosition({0, 1.0f, 0});
    auto* g = glow->AddComponent<engine::render::ShapeRenderer>();
    g->style.kind = engine::render::ShapeKind::Circle;
    // Fades from white at 9 percent in the middle to the fully clear background colour at the rim,
    // so the disc has no visible edge. At 7.5 units across it reaches well past the 3-unit target,
    // and it shares the target spawn point's position.
    g->style.gradient = engine::render::Gradient::Radial;
    g->style.color2 = background.WithAlpha(0);
    g->size = {7.5f, 7.5f};
    g->setColor(Color(1, 1, 1, 0.09f));
    g->sortingOrder = -10;
}

}  // namespace

// The list position is the kTargets index, so its order is the stage order and must not be sorted:
// as text, Circle_10 would come before Circle_2.
std::vector<std::string> KnifeScene::TargetTemplates() {
    std::vector<std::string> v;
    for (int i = 0; i < kTargetCount; ++i) v.push_back("Knife/Circle_" + std::to_string(i));
    return v;
}

// Sized by KnifeArt::Bosses(), as in Register, so each name listed here has a template behind it.
std::vector<std::string> KnifeScene::BossTemplates() {
    std::vector<std::string> v;
    for (size_t i = 0; i < KnifeArt::Bosses().size(); ++i) v.push_back("Knife/Boss_" + std::to_string(i));
    return v;
}

std::vector<std::string> KnifeScene::KnifeTemplates() {
    std::vector<std::string> v;
    for (size_t i = 0; i < KnifeArt::Skins().size(); ++i) v.push_back("Knife/Knife_" + std::to_string(i));
    return v;
}

// Pairs names with builders; nothing is built here. Names must stay equal to those from the three
// list functions above and to the strings stored on the targets, the apple and the counter.
void KnifeScene::Register(engine::Registry& r) {
    r.Scene("KnifeGame", BuildGame);
    r.Scene("KnifeHome", BuildHome);
    // The index is captured by value because the builder may run long after the loop variable is
    // gone.
    for (int i = 0; i < kTargetCount; ++i) r.Template("Knife/Circle_" + std::to_string(i), [i] { return BuildTarget(i); });
    for (int i = 0; i < static_cast<int>(KnifeArt::Bosses().size()); ++i)
        r.Template("Knife/Boss_" + std::to_string(i), [i] { return BuildBoss(i); });
    for (int i = 0; i < static_cast<int>(KnifeArt::Skins().size()); ++i)
        r.Template("Knife/Knife_" + std::to_string(i), [i] { return BuildKnife(i); });
    r.Template("Knife/Apple", BuildApple);
    r.Template("Knife/CounterIcon", BuildCounterIcon);
    r.Template("Knife/ShopItem", KnifeShop::BuildCell);
    r.Template("Knife/GiftParticle", BuildGiftBurst);
    using K = engine::render::ShapeKind;
    // Local copies that the lambdas below capture by value, for the same reason.
    const Color wood = look::kWood, blue = look::kBlueWood;
    r.Template("Knife/Hit", [wood] {
        return Burst("Hit", wood, wood.WithAlpha(0), 10, {2, 4.5f}, {0.05f, 0.11f}, {0.2f, 0.4f}, 8, K::Polygon);
    });
    r.Template("Knife/Splash", [] {
        return Burst("Splash", Color(1, 1, 1, 0.35f), Color(1, 1, 1, 0), 6, {0.4f, 1.2f}, {0.3f, 0.5f}, {0.25f, 0.35f}, 0,
                     K::Circle);
    });
    r.Template("Knife/WoodSplat", [wood] {
        // The splinters darken 30 percent towards black while they fade out. Three sides make them
        // triangles, where the hit chips use the default four.
        return Burst("WoodSplat", wood, Lerp(wood, Color::Black(), 0.3f).WithAlpha(0), 36, {3, 8}, {0.16f, 0.36f},
                     {0.6f, 1.0f}, 12, K::Polygon, 3);
    });
    r.Template("Knife/BlueWoodSplat", [blue] {
        return Burst("BlueWoodSplat", blue, Lerp(blue, Color::Black(), 0.3f).WithAlpha(0), 36, {3, 8}, {0.16f, 0.36f},
                     {0.6f, 1.0f}, 12, K::Polygon, 3);
    });
    r.Template("Knife/AppleSplat", [] {
        return Burst("AppleSplat", look::kApple, Color(1, 0.9f, 0.8f, 0), 16, {1.5f, 4}, {0.08f, 0.16f}, {0.35f, 0.6f}, 6,
                     K::Circle);
    });
}

// Only forwards, so a static that has to be cleared for this game belongs in
// GameManager::ResetStatics to be covered.
void KnifeScene::ResetStatics() { GameManager::ResetStatics(); }

void KnifeScene::BuildGame() {
    engine::Time::setTargetFrameRate(60);
    BuildWorld(look::kBackground);
    GameObject* spawn = GameObject::Create("CircleSpawnPoint");
    // The target hangs at height 1 and the knife waits at -3.3. The wood's lower edge is then at 1
    // - 1.38 = -0.38 and the blade box's top at -3.3 + 0.36 = -2.94, a gap of 2.56 that a throw at
    // 28 crosses in about 0.09 seconds.
    spawn->transform()->setPosition({0, 1.0f, 0});
    GameObject* knives = GameObject::Create("KnifeSpawnPoint");
    knives->transform()->setPosition({0, -3.3f, 0});

    GameObject* root = GameObject::Create("GamePlayManager");
    auto* gm = root->AddComponent<GamePlayManager>();
    gm->circlePrefabs = TargetTemplates();
    const auto bosses = BossTemplates();
    // The boss name and template are paired by index, which holds because BossTemplates walks the
    // same list in the same order.
    for (size_t i = 0; i < bosses.size(); ++i) gm->BossPrefabs.push_back({KnifeArt::Bosses()[i].name, bosses[i]});
    gm->circleSpawnPoint = spawn->transform();
    gm->KnifeSpawnPoint = knives->transform();
    // Skin 0 is the starting knife; front() needs at least one skin to exist.
    gm->knifePrefab = KnifeTemplates().front();
    gm->ApplePrefab = "Knife/Apple";
    gm->stageIconActiveColor = look::kPipLit;
    gm->stageIconNormalColor = look::kPipDim;
    gm->bossFightStartSounds = {Kit::SoundClip("boss_start"), Kit::SoundClip("boss_end")};
    gm->bossFightEndSounds = {Kit::SoundClip("boss_end"), Kit::SoundClip("boss_start")};
    BuildSound(nullptr);

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    auto* general = canvas->gameObject()->AddComponent<GeneralFunction>();
    AppleCorner(c);
    gm->lblScore = Kit::LabelAt(c, "TextScore", "0", 96, {0.5f, 1}, {0, -100}, {400, 120});
    gm->lblStage = Kit::LabelAt(c, "TextStage", "", theme::kFontBody, {0.5f, 1}, {0, -172}, {520, 50});
    auto* pips = Kit::At(c, "StagePips", {0.5f, 1}, {300, 40}, {0, -212}, {0.5f, 0.5f});
    // Five pips, the last a larger star for the boss stage that closes each group of five. They
    // are centred on their row at x -120, -60, 0, 60 and 120, and are added in stage order.
    for (int i = 0; i < 5; ++i) {
        const bool boss = i == 4;
        ui::Image* pip = Kit::Shape(pips, "Pip" + std::to_string(i), boss ? Vec2(38, 38) : Vec2(22, 22), look::kPipDim,
                                    boss ? ui::ShapeKind::Star : ui::ShapeKind::Circle);
        if (boss) pip->sides = 5;
        Kit::Place(pip->rectTransform(), {-120.0f + 60.0f * i, 0});
        gm->stageIcons.emplace_back(pip);
    }
    auto* counterRt = Kit::At(c, "KnifeCounter", {0, 0}, {40, 720}, {60, 140}, {0.5f, 0});
    // The column is filled for ten knives, the most any table row asks for: 10 icons of 66 and 9
    // gaps of 4 take 696 of the 720 height. A bigger totalKnife would overflow it.
    auto* layout = counterRt->gameObject()->AddComponent<ui::VerticalLayoutGroup>();
    layout->spacing = 4;
    layout->childForceExpandHeight = false;
    layout->childForceExpandWidth = false;
    // Reversing puts the first icon at the bottom, so the dimming in setHitedKnife, which starts
    // at index 0, climbs the column.
    layout->reverseArrangement = true;
    layout->childAlignment = ui::TextAnchor::LowerCenter;
    auto* counter = counterRt->gameObject()->AddComponent<KnifeCounter>();
    counter->activeColor = Color::White();
    // Replaces the component's default of faint white with translucent black, so a thrown knife
    // turns into a dark silhouette.
    counter->deactiveColor = Color(0, 0, 0, 0.35f);

    gm->Bind(HomeButton(c, "ButtonHome", {0, 1}, {70, -70}), &GamePlayManager::BackToHome);
    gm->Bind(ShopButton(c, "ButtonShop", {0, 1}, {170, -70}), &GamePlayManager::OpenShop);
    // The banners, panels, shop and tip are added to the canvas after the score and buttons, so
    // they lie over them. The shop comes after the result popup, which can open it.
    gm->bossFightStart = Banner(c, "BossFightStart", engine::l10n::Translate("Kettrin/首领来袭"), theme::kDanger);
    gm->bossFightEnd = Banner(c, "BossFightEnd", engine::l10n::Translate("Kettrin/击败首领"), theme::kSuccess);
    BuildRevivePanel(c, gm);
    BuildResultPopup(c, gm);
    // Build may return null, and then shopView simply stays unset.
    if (KnifeShop* shop = KnifeShop::Build(c)) gm->shopView = shop->shopUIParent;
    // One tip window serves both the manager and GeneralFunction, so they share its shown or
    // hidden state.
    GameObject* tip = TipUI::Build(c);
    gm->tipUI = tip;
    general->tipUI = tip;
}

}  // namespace Knife
