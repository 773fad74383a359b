/*
 * Builds the tower scene in code and registers it with its two object templates. Register only
 * passes on the builder functions; Build creates the objects and wires them together by setting
 * fields directly. GameManager is the hub: it is created first, and later steps hand it the base,
 * the best-height marker, the sound toggle and the tip layer. Templates and scene take their sizes
 * from the same constants, so a new block has the footprint of the base.
 */
#include "games/tower/TowerScene.h"

#include <string>

#include "core/messages/Subscription.h"
#include "core/kit/Kit.h"
#include "core/kit/SoundClip.h"
#include "core/kit/WorldLabel.h"
#include "core/kit/ScenePieces.h"
#include "core/windows/TipUI.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/l10n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Widgets.h"
#include "games/tower/BlockMovement.h"
#include "games/tower/BlockProperties.h"
#include "games/tower/CameraManager.h"
#include "games/tower/GameManager.h"
#include "games/tower/LevelManager.h"
#include "games/tower/Perfect.h"
#include "games/tower/ReviveButtons.h"
#include "games/tower/UIManager.h"
#include "games/tower/UIPlayAgain.h"
#include "hall/playagain/PlayAgainPanel.h"

namespace MiniGames::Tower {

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


// A box mesh filling [0, size.x] along x from its parent's origin, centred in y and z.
MeshRenderer* BoxFromLeft(Transform* parent, Vec3 size, Color colour) {
    // A cube is centred on its own origin, so moving it by half its length puts its left face at x
    // = 0: a block 2 wide gets its mesh at x = 1. Scaling the parent along x then keeps the left
    // edge in place.
    return Kit::MeshPiece(parent, PrimitiveType::Cube, "Mesh", {size.x / 2, 0, 0}, size, colour)->GetComponent<MeshRenderer>();
}

// World text turned to face the camera.
engine::render::TextRenderer* WorldLabel(Transform* parent, const std::string& name, int size, Color colour) {
    auto* t = Kit::WorldLabel(parent, name, "", size, colour, 10);
    // These are local angles, so the label faces the camera only while its parent is not rotated.
    t->transform()->setLocalEulerAngles(look::kCameraEuler);
    return t;
}

// Shows and hides a label's backing card with the label (the HUD shows and hides labels only).
class CardFollowsLabel : public engine::Component {
public:
    engine::Handle<GameObject> card;
    // Switching the label's object on or off triggers these two overrides. The handle is empty
    // until Build assigns it and again once the card is destroyed, hence the checks.
    void OnEnable() override {
        if (card) card->SetActive(true);
    }
    void OnDisable() override {
        if (card) card->SetActive(false);
    }
};

GameObject* BuildBlock() {
    GameObject* block = GameObject::Create("Block");
    block->tag = "Block";
    // The mesh is centred in y and 0.4 high, so placing it at -0.2 puts the block's top face at y
    // = 0.
    block->transform()->setPosition({0, -look::kBlockHeight / 2, 0});
    BoxFromLeft(block->transform(), {look::kBlockWidth, look::kBlockHeight, look::kBlockDepth}, look::kBlockA);
    auto* move = block->AddComponent<BlockMovement>();
    // The slide turns a little beyond touching the base on either side, so a late tap misses.
    move->maxMovementLeft = -look::kBlockWidth / 2 - look::kBlockWidth - look::kSlideGap;
    // Positions are left edges, so the limits are not mirror images. The base spans -1 to 1: the
    // right limit is 1 + 0.6 = 1.6, the left one -1 - 2 - 0.6 = -3.6, and both leave a gap of 0.6.
    move->maxMovementRight = look::kBlockWidth / 2 + look::kSlideGap;
    block->AddComponent<BlockProperties>();
    return block;
}

GameObject* BuildPerfect() {
    GameObject* fx = GameObject::Create("Perfect");
    auto* perfect = fx->AddComponent<Perfect>();
    auto* label = WorldLabel(fx->transform(), "Text", 44, theme::kCoin);
    label->transform()->setLocalPosition({0, 1.1f, -1.5f});
    perfect->_labelText = label;
    auto* source = fx->AddComponent<engine::AudioSource>();
    source->setClip(Kit::SoundClip("perfect"));
    return fx;
}

// The play-again panel with the children its base binds, and the two revive buttons.
GameObject* BuildPlayAgain(Transform* canvas) {
    MiniGamesHall::PlayAgainLook look;
    look.texts = "Tower/";
    look.reliveName = "Tower_ButtonRelive";
    look.freeReviveName = "Tower_ButtonFreeRevive";
    return MiniGamesHall::BuildPlayAgainPanel<Tower_ButtonRelive, Tower_ButtonFreeRevive>(canvas, look).root;
}

}  // namespace

void TowerScene::Register(engine::Registry& r) {
    r.Scene("Tower", Build);
    r.Template("Tower/Block", BuildBlock);
    r.Template("Tower/Perfect", BuildPerfect);
}

// Statics outlive the scene, so a test that ends in a game over would otherwise pass isGameOver =
// true on to the next one.
void TowerScene::ResetStatics() {
    GameManager::isGameOver = false;
    CameraManager::downSpeed = 2;
    CameraManager::shouldResetPosition = false;
}

void TowerScene::Build() {
    // The root first: its start loads the save before the level manager and the HUD start.
    GameObject* root = GameObject::Create("GameManager");
    auto* gm = root->AddComponent<GameManager>();
    gm->blockPrimaryMaterial = look::kBlockA;
    gm->blockSecondaryMaterial = look::kBlockB;
    gm->blockDropAudioClip = Kit::SoundClip("block_cut");
    GameObject* over = GameObject::Create("AudioGameOver", root->transform());
    gm->_audioSourceGameOver = over->AddComponent<engine::AudioSource>();
    gm->_audioSourceGameOver->setClip(Kit::SoundClip("gameover"));
    // This source gets no clip here; the drop sound goes to GameManager separately, as
    // blockDropAudioClip.
    gm->_audioSourceDrop = GameObject::Create("AudioDrop", root->transform())->AddComponent<engine::AudioSource>();

    GameObject::Create("LevelManager")->AddComponent<LevelManager>();

    auto* camera = Kit::MainCamera(7, look::kBackground);
    GameObject* cam = camera->gameObject();
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 200;
    cam->transform()->setEulerAngles(look::kCameraEuler);
    // Looking at the top of the base from far enough that the whole tower stays in front.
    const Vec3 lookAt{0, look::kBaseHeight / 2 - 0.5f, 0};
    // Backs off 40 units along the view from (0, 3.5, 0), just under the base's top at y = 4. The
    // rotation has to be set before this, because forward() depends on it.
    cam->transform()->setPosition(lookAt - cam->transform()->forward() * 40.0f);
    // The offset below is measured from the camera's height, so it has to be worked out after the
    // camera has been placed.
    auto* follow = cam->AddComponent<CameraManager>();
    // The camera keeps the sliding block a little above the middle of the screen.
    follow->movementYOffset = lookAt.y - cam->transform()->position().y + 1;

    GameObject* sun = GameObject::Create("Directional Light");
    sun->AddComponent<engine::render::Light>()->intensity = 0.85f;
    sun->transform()->setEulerAngles({50, -60, 0});
    // Ambient light is a static shared by the whole renderer, not a property of this sun.
    engine::render::Light::ambient = Color(0.38f, 0.4f, 0.48f);

    GameObject* base = GameObject::Create("BlockBase");
    // The mesh extends to the right of the origin, so starting at -1 centres the 2 wide base on x
    // = 0. Its height of 8 is centred on y = 0, which puts the top at 4 and the bottom at -4.
    base->transform()->setPosition({-look::kBlockWidth / 2, 0, 0});
    BoxFromLeft(base->transform(), {look::kBlockWidth, look::kBaseHeight, look::kBlockDepth}, look::kBase);
    base->AddComponent<BlockProperties>();
    // Despite the field's name, this is the base standing in the scene, not a registered template.
    gm->blockBasePrefab = base;

    // The best height: a gold frame around the tower at the height that beats it, and the number.
    GameObject* marker = GameObject::Create("Highest Point");
    // Parked below the base's bottom at y = -4, so the frame does not circle the tower before it
    // is given a height.
    marker->transform()->setPosition({0, -10, 0});
    const float half = look::kBlockWidth / 2 + 0.18f, bar = 0.07f;
    const Color gold = theme::kCoin;
    for (int i = 0; i < 4; ++i) {
        GameObject* side = engine::render::CreatePrimitive(PrimitiveType::Cube, "Frame", marker->transform());
        // Sides 0 and 1 run along x at z = -1.18 and 1.18; sides 2 and 3 run along z at x = -1.18
        // and 1.18. The extra bar thickness in the length, 2.36 + 0.07 = 2.43, closes the corners.
        const bool alongX = i < 2;
        const float at = (i % 2 == 0 ? -half : half);
        side->transform()->setLocalPosition(alongX ? Vec3(0, 0, at) : Vec3(at, 0, 0));
        side->transform()->setLocalScale(alongX ? Vec3(2 * half + bar, bar, bar) : Vec3(bar, bar, 2 * half + bar));
        side->GetComponent<MeshRenderer>()->setColor(gold);
    }
    auto* best = WorldLabel(marker->transform(), "Text", 40, theme::kCoin);
    best->transform()->setLocalPosition({half + 0.55f, 0.1f, -half});
    gm->highestPoint = marker;

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    auto* hud = canvas->gameObject()->AddComponent<UIManager>();
    hud->counterText = Kit::LabelAt(c, "TextCounter", "0", 110, {0.5f, 1}, {0, -190}, {400, 140});
    auto* levelPill = Kit::Panel(c, "Level", {200, 64}, Color(0, 0, 0, 0.3f));
    levelPill->rectTransform()->setAnchors({0, 1}, {0, 1});
    levelPill->rectTransform()->setAnchoredPosition({130, -70});
    levelPill->shadow = false;
    hud->levelText = Kit::LabelAt(levelPill->transform(), "TextLevel", "", theme::kFontBody, {0.5f, 0.5f}, {0, 0},
                                  {200, 60});
    // The card is a sibling of the label, not its parent, so hiding the label alone would leave an
    // empty card on screen. The CardFollowsLabel added below ties the two together.
    auto* challengeCard = Kit::Panel(c, "Challenge", {600, 70}, Color(1, 1, 1, 0.9f));
    challengeCard->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    challengeCard->rectTransform()->setAnchoredPosition({0, -320});
    hud->challengeText = Kit::LabelAt(c, "TextChallenge", "", theme::kFontBody, {0.5f, 1}, {0, -320}, {580, 60});
    hud->challengeText->shadow = false;
    hud->challengeText->gameObject()->AddComponent<CardFollowsLabel>()->card = challengeCard->gameObject();
    hud->infoText = Kit::LabelAt(c, "TextInfo", engine::l10n::Translate("Tower/点击屏幕开始"), theme::kFontTitle, {0.5f, 0},
                                 {0, 260}, {600, 70});
    hud->notificationText = Kit::LabelAt(c, "TextNotification", "", theme::kFontTitle, {0.5f, 1}, {0, -420}, {600, 70},
                                         theme::kCoin);

    gm->SoundToggle = Kit::SpeakerToggle(c, {1, 1}, {-70, -70});

    // The HUD gets only the panel object here; UIManager::initialize finds or adds its UIPlayAgain
    // component.
    hud->_goUiPlayAgain = BuildPlayAgain(c);
    // The catalogue entry's tipUI callback returns this same layer.
    gm->tipUI = TipUI::Build(c);
}

}  // namespace MiniGames::Tower
