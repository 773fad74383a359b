#include "games/snake_blocks/SnakeScene.h"

#include <string>

#include "core/kit/Kit.h"
#include "core/kit/SoundClip.h"
#include "core/kit/WorldLabel.h"
#include "core/kit/ScenePieces.h"
#include "core/windows/TipUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/l10n/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/StepInterpolation.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Widgets.h"
#include "games/snake_blocks/Ball.h"
#include "games/snake_blocks/BallMovement.h"
#include "games/snake_blocks/BallManagers.h"
#include "games/snake_blocks/BallSnake.h"
#include "games/snake_blocks/BlockColorManager.h"
#include "games/snake_blocks/Cameras.h"
#include "games/snake_blocks/Factories.h"
#include "games/snake_blocks/GameController.h"
#include "games/snake_blocks/ReviveButtons.h"
#include "games/snake_blocks/ScenePieces.h"
#include "games/snake_blocks/ScoreCard.h"
#include "games/snake_blocks/Spawner.h"
#include "games/snake_blocks/UIPlayAgain.h"
#include "games/snake_blocks/older/OlderScene.h"
#include "hall/playagain/PlayAgainPanel.h"

namespace MiniGames::Snake2 {

std::vector<engine::Color> look::CellColors() {
    using engine::Color;
    return {Color::Rgb(0x5EE6C0), Color::Rgb(0x47B4FF), Color::Rgb(0x7A5CFF), Color::Rgb(0xE85BD0),
            Color::Rgb(0xFF6B6B), Color::Rgb(0xFFA94D)};
}

SpawnTuning look::CourseTuning() {
    SpawnTuning t;
    // Block values reach the first trigger value (25), and the course is a little denser (two or
    // three blocks on an ordinary line, at most two lines between block lines). A trigger block
    // costs 25 balls, so pickups come more often and bigger (one free cell in five, 1 to 8
    // balls): a player who takes the pickups in reach has the chain for one within the first
    // minute. Walls stand right of one cell in ten of a block line (the first a few seconds in).
    t.maxBlockValue = 25;
    t.blockLineCountMin = 2;
    t.intervalHeightMax = 2;
    t.barProbability = 0.1f;
    t.intervalBallProbability = 0.2f;
    t.maxBallValue = 8;
    return t;
}

namespace {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::render::ShapeKind;
using engine::render::ShapeRenderer;

// The soft shadow under a piece, offset down and to the right, in world units.
constexpr pieces::ShadowLook kShadowLook{{0.1f, 0.1f}, {0.06f, -0.1f, 0}, 0.12f};

// ---------------------------------------------------------------- templates
GameObject* BuildBall() {
    GameObject* go = GameObject::Create("Ball");
    go->tag = "Ball";
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->setUseGravity(false);
    rb->setFreezeRotation(true);
    rb->setIsKinematic(true);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->setRadius(look::kBallRadius);
    sphere->setEnabled(false);
    const Vec2 size{look::kBallRadius * 2, look::kBallRadius * 2};
    pieces::SoftShadow(go->transform(), kShadowLook, ShapeKind::Circle, size, 19);
    ShapeRenderer* image = Kit::WorldShape(go->transform(), "Image", ShapeKind::Circle, size, look::kBall, 20);
    (void)image;
    Kit::WorldShape(go->transform(), "Shine", ShapeKind::Circle, {0.24f, 0.2f}, Color(1, 1, 1, 0.55f), 21, {-0.12f, 0.14f, 0});
    go->AddComponent<BallMovement>();
    go->AddComponent<Ball>();
    // The head moves in the physics step and the balls behind are laid out after it: all are
    // drawn between the steps, so the chain moves on every frame.
    go->AddComponent<engine::StepInterpolation>()->placedAfterSteps = true;
    return go;
}

GameObject* BuildBallFx() {
    GameObject* go = GameObject::Create("BallFx");
    auto* ps = go->AddComponent<engine::render::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.1f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 12}};
    ps->startLifetime = {0.25f, 0.45f};
    ps->startSpeed = {2.5f, 5.0f};
    ps->startSize = {0.14f, 0.26f};
    ps->startColor = look::kBall;
    ps->endColor = look::kBall.WithAlpha(0);
    ps->endSize = 0.2f;
    ps->sortingOrder = 25;
    go->AddComponent<BallFx>()->particleSystemComponent = ps;
    return go;
}

GameObject* BuildBlock() {
    GameObject* go = GameObject::Create("Block");
    go->layer = look::kHitableLayer;
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->setSize({look::kBlockSize, look::kBlockSize, 1});
    const Vec2 size{look::kBlockSize - 0.04f, look::kBlockSize - 0.04f};
    pieces::SoftShadow(go->transform(), kShadowLook, ShapeKind::RoundedRect, size, 9, 0.28f);
    ShapeRenderer* face = Kit::WorldShape(go->transform(), "Image", ShapeKind::RoundedRect, size, look::CellColors().front(), 10);
    face->style.cornerRadius = 0.28f;
    ShapeRenderer* gloss = Kit::WorldShape(go->transform(), "Gloss", ShapeKind::RoundedRect, {size.x - 0.24f, 0.5f},
                                 Color(1, 1, 1, 0.14f), 11, {0, 0.56f, 0});
    gloss->style.cornerRadius = 0.2f;
    auto* value = Kit::WorldLabel(go->transform(), "Text", "1", 64, theme::kText, 13);
    // The trigger block's mark: a gold ring and a word over the number.
    GameObject* mark = GameObject::Create("NoLimit", go->transform());
    ShapeRenderer* ring = Kit::WorldShape(mark->transform(), "Ring", ShapeKind::RoundedRect, size + Vec2(0.02f, 0.02f),
                                theme::kCoin, 12);
    ring->style.cornerRadius = 0.3f;
    ring->style.thickness = 0.1f;
    // The word large enough to read in a default window, on a tag nearly the block's width.
    ShapeRenderer* tag = Kit::WorldShape(mark->transform(), "Tag", ShapeKind::Capsule, {1.8f, 0.48f}, Color(0, 0, 0, 0.42f), 12,
                               {0, 0.58f, 0});
    (void)tag;
    auto* word = Kit::WorldLabel(mark->transform(), "Text", engine::l10n::Translate("Snake/无限模式"), 34, theme::kCoin, 13);
    word->transform()->setLocalPosition({0, 0.58f, 0});
    value->transform()->setLocalPosition({0, -0.06f, 0});
    mark->SetActive(false);
    auto* block = go->AddComponent<Block>();
    block->boxCollider = box;
    block->colorImage = face;
    block->valueTextComponent = value;
    block->_goTextNoLimitMode = mark;
    return go;
}

// A wall's glow as tall as the wall.
class GlowFollows : public engine::Component {
public:
    engine::Handle<ShapeRenderer> glow;
    engine::Handle<Bar> bar;
    void LateUpdate() override {
        if (glow && bar) glow->size = {0.4f, bar->Height() + 0.2f};
    }
};

GameObject* BuildBar() {
    GameObject* go = GameObject::Create("Bar");
    go->layer = look::kHitableLayer;
    auto* box = go->AddComponent<engine::BoxCollider>();
    auto* bar = go->AddComponent<Bar>();
    ShapeRenderer* glow = Kit::WorldShape(go->transform(), "Glow", ShapeKind::Capsule, {0.4f, 2.3f}, look::kAccent.WithAlpha(0.35f), 4);
    glow->style.softness = 0.16f;
    ShapeRenderer* image = Kit::WorldShape(go->transform(), "Image", ShapeKind::Capsule, {0.16f, 2.1f}, look::kWall, 5);
    bar->boxCollider = box;
    bar->imageRectTransform = image;
    bar->OnSizeChange();
    auto* follows = go->AddComponent<GlowFollows>();
    follows->glow = glow;
    follows->bar = bar;
    return go;
}

GameObject* BuildBallItem() {
    GameObject* go = GameObject::Create("BallItem");
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize({0.9f, 0.9f, 1});
    pieces::SoftShadow(go->transform(), kShadowLook, ShapeKind::Circle, {0.5f, 0.5f}, 9);
    Kit::WorldShape(go->transform(), "Image", ShapeKind::Circle, {0.5f, 0.5f}, look::kBall, 10);
    Kit::WorldShape(go->transform(), "Shine", ShapeKind::Circle, {0.16f, 0.13f}, Color(1, 1, 1, 0.6f), 11, {-0.08f, 0.09f, 0});
    auto* value = Kit::WorldLabel(go->transform(), "Text", "1", 36, look::kBall, 12);
    value->transform()->setLocalPosition({0, 0.55f, 0});
    GameObject* top = GameObject::Create("Top", go->transform());
    top->transform()->setLocalPosition({0, 0.8f, 0});
    auto* item = go->AddComponent<BallItem>();
    item->top = top->transform();
    item->valueTextComponent = value;
    return go;
}

// A factory of `size` copies of the template at `modelPath`, handing its items out under a root
// object of its own, named `rootName`, which it keeps in the member `root`.
template <class F>
void MakeFactory(const char* name, const char* modelPath, int size, engine::Handle<Transform> F::*root, const char* rootName) {
    GameObject* go = GameObject::Create(name);
    auto* f = go->AddComponent<F>();
    f->modelPath = modelPath;
    f->size = size;
    f->*root = GameObject::Create(rootName)->transform();
}

// ---------------------------------------------------------------- screens
ui::Text* BuildHud(Transform* canvas) {
    auto* hud = Kit::Fill(canvas, "HUD");
    // Dark enough that the numbers of the blocks passing under it do not read through the score;
    // it gives way while one does (ScoreCard).
    auto* pill = Kit::ShapeAt(hud, "ScoreCard", {220, 96}, {0, 0}, look::kBackground.WithAlpha(0.8f), ui::ShapeKind::Capsule);
    pill->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    Kit::Place(pill->rectTransform(), {0, -86});
    ui::Text* score = Kit::LabelAt(pill->rectTransform(), "TextScore", "0", theme::kFontHuge, {0.5f, 0.5f}, {0, 0}, {300, 90});
    auto* card = pill->gameObject()->AddComponent<ScoreCard>();
    card->group = pill->gameObject()->AddComponent<ui::CanvasGroup>();
    card->group->blocksRaycasts = false;
    card->card = pill->rectTransform();
    return score;
}

// The start panel: the title, the best score, the steering tip and the play button.
GameObject* BuildStartPanel(Transform* canvas, GameController* gc) {
    auto* layer = Kit::Fill(canvas, "StartGameUI");
    Kit::Shape(layer->gameObject(), Color(0, 0, 0, 0.35f), ui::ShapeKind::Rect);
    auto* card = Kit::Panel(layer, "Card", {560, 660});
    Transform* c = card->transform();
    auto* band = Kit::ShapeAt(c, "Band", {560, 14}, {0, 323}, look::kAccent, ui::ShapeKind::RoundedRect);
    band->cornerRadius = 7;
    auto* title = Kit::LabelAt(c, "TextTitle", engine::l10n::Translate("Snake/珠链破块"), theme::kFontHuge, {0.5f, 0.5f},
                               {0, 218}, {520, 100});
    title->minFontSize = theme::kFontTitle;
    // A small chain climbing towards a block.
    auto* block = Kit::ShapeAt(c, "Block", {84, 84}, {0, 104}, look::kAccent, ui::ShapeKind::RoundedRect);
    block->cornerRadius = 14;
    Kit::LabelAt(block->transform(), "Text", "5", theme::kFontTitle, {0.5f, 0.5f}, {0, 0}, {80, 80});
    for (int i = 0; i < 4; ++i)
        Kit::ShapeAt(c, "Bead", {34, 34}, {-4.0f + i * 5.0f, 22.0f - i * 37.0f}, look::kBall.WithAlpha(1 - 0.12f * i),
                     ui::ShapeKind::Circle);
    gc->BestScoreUI = Kit::LabelAt(c, "TextBest", "", theme::kFontBody, {0.5f, 0.5f}, {0, -140}, {520, 50}, theme::kCoin);
    Kit::LabelAt(c, "TextTip", engine::l10n::Translate("Snake//提示"), theme::kFontSmall, {0.5f, 0.5f}, {0, -188},
                 {520, 40}, theme::kTextMuted);
    gc->buttonStart = Kit::PillAt(c, "ButtonStart", engine::l10n::Translate("Snake/开始游戏"), {300, 96}, {0, -258},
                                  look::kAccent, theme::kFontTitle);
    Kit::PopOnShow::Add(layer, card);
    return layer->gameObject();
}

GameObject* BuildPlayAgain(Transform* canvas) {
    MiniGamesHall::PlayAgainLook look;
    look.texts = "Snake/";
    look.reliveName = "Snake_ButtonRelive";
    look.freeReviveName = "Snake_ButtonFreeRevive";
    look.band = look::kAccent;
    return MiniGamesHall::BuildPlayAgainPanel<Snake_ButtonRelive, Snake_ButtonFreeRevive>(canvas, look).root;
}

}  // namespace

void SnakeScene::Register(engine::Registry& r) {
    pieces::RegisterScene(r, "Snake", Build,
                          {{"Ball", BuildBall}, {"BallFx", BuildBallFx}, {"Block", BuildBlock}, {"Bar", BuildBar}, {"BallItem", BuildBallItem}});
    MiniGames::Snake::OlderScene::Register(r);  // by --scene only
}

void SnakeScene::ResetStatics() { GameController::ResetStatics(); }

void SnakeScene::Build() {
    engine::LayerMask::SetLayerName(look::kHitableLayer, "Hitable");

    // The managers and the pools first: the chain takes its balls when it starts.
    GameObject::Create("BlockColorManager")->AddComponent<BlockColorManager>()->cellColors = look::CellColors();
    auto* tuning = GameObject::Create("SpawnManager")->AddComponent<SpawnManager>();
    static_cast<SpawnTuning&>(*tuning) = look::CourseTuning();
    GameObject::Create("BallMovementManager")->AddComponent<BallMovementManager>();
    GameObject::Create("BallManager")->AddComponent<BallManager>();
    MakeFactory("BallFactory", "Snake/Ball", 24, &BallFactory::ballsRoot, "Balls");
    MakeFactory("BallFxFactory", "Snake/BallFx", 4, &BallFxFactory::blockFxsRoot, "BlockFxs");
    MakeFactory("BallItemFactory", "Snake/BallItem", 10, &BallItemFactory::ballItemsRoot, "BallItems");
    MakeFactory("BarFactory", "Snake/Bar", 6, &BarFactory::barsRoot, "Bars");
    MakeFactory("BlockFactory", "Snake/Block", 24, &BlockFactory::blocksRoot, "Blocks");

    // The chain, its label riding on the head and its sound.
    GameObject* chainGo = GameObject::Create("BallSnake");
    auto* chain = chainGo->AddComponent<BallSnake>();
    auto* count = Kit::WorldLabel(chainGo->transform(), "Text", "", 34, theme::kText, 30);
    count->transform()->setLocalPosition({0, 0.74f, 0});
    chain->valueTextComponent = count;
    chain->source = chainGo->AddComponent<engine::AudioSource>();
    chainGo->AddComponent<engine::StepInterpolation>()->placedAfterSteps = true;  // the label rides the head
    chain->hitBrick = Kit::SoundClip("ball_hit");

    // The camera, its side walls, the lanes behind the course and the generator riding with it.
    auto* camera = Kit::MainCamera(9.6f, look::kBackground);
    GameObject* cam = camera->gameObject();
    cam->transform()->setPosition({0, look::kCameraStartY, -10});
    auto* adapt = cam->AddComponent<CameraAdaptSizeToKeepSameWidth>();
    adapt->cameraComponent = camera;
    for (const char* side : {"LeftWall", "RightWall"}) {
        GameObject* wall = GameObject::Create(side, cam->transform());
        wall->layer = look::kHitableLayer;
        auto* box = wall->AddComponent<engine::BoxCollider>();
        (side[0] == 'L' ? adapt->LeftBoxCollider : adapt->RightBoxCollider) = box;
    }
    cam->AddComponent<CameraFollowController>();
    cam->AddComponent<engine::StepInterpolation>();  // it follows in the physics step
    GameObject* lanes = GameObject::Create("Lanes", cam->transform());
    lanes->transform()->setLocalPosition({0, 0, 10});
    // The outer lanes run on to the edges of the view.
    for (int j = 0; j < 5; ++j) {
        const float w = (j == 0 || j == 4) ? 2.6f : 2.0f, x = (j - 2) * 2.0f + (j == 0 ? -0.3f : j == 4 ? 0.3f : 0);
        Kit::WorldShape(lanes->transform(), "Lane", ShapeKind::Rect, {w, 24}, j % 2 ? look::kLaneB : look::kLaneA, -10, {x, 0, 0});
    }
    GameObject* spawnerGo = GameObject::Create("Spawner", cam->transform());
    spawnerGo->transform()->setLocalPosition({0, 0, 10});
    spawnerGo->AddComponent<Spawner>();

    auto* score = GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();

    // The screens.
    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    score->ScoreText = BuildHud(c);

    GameObject* rootGo = GameObject::Create("GameController");
    auto* gc = rootGo->AddComponent<GameController>();
    gc->ColorNormalBall = look::kBall;
    gc->_ballSnake = chain;
    gc->StartGameUI = BuildStartPanel(c, gc);
    gc->_goUIPlayAgain = BuildPlayAgain(c);
    gc->tipUI = TipUI::Build(c);
}

}  // namespace MiniGames::Snake2
