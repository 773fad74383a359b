/*
 * Registers a sample scene that shows the grid kit's components at work, plus the two advert
 * templates it uses. Build sets up the camera and the world objects first and then the canvas,
 * because buttons, slider and strip act on objects made before them. Listeners reach their
 * components through handles, so an input that comes after its target is gone has no effect. The
 * adverts are linked by name alone: the spawner's strings must match the registered templates.
 */
#include "games/grid/KitSamplesScene.h"

#include <string>

#include "core/kit/Kit.h"
#include "core/kit/ScenePieces.h"
#include "engine/l10n/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldRaycaster.h"
#include "games/grid/kit/ActivateButtonAfterTime.h"
#include "games/grid/kit/AdsSpawner.h"
#include "games/grid/kit/BackgroundColors.h"
#include "games/grid/kit/RotateOverTime.h"
#include "games/grid/kit/UIFillBarControl.h"
#include "games/grid/kit/UIMoveTransition.h"
#include "games/grid/kit/UIScrollWorldFromUI.h"

namespace Grid {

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

// Callers pass the bare key; the prefix keeps this scene's texts in their own group of the
// translations.
std::string Tr(const char* key) { return engine::l10n::Translate(std::string("GridKit/") + key); }

// One size serves all three axes, and a null parent puts the piece at the top of the scene.
GameObject* Piece(PrimitiveType type, const char* name, Transform* parent, Vec3 at, float size, Color colour) {
    return Kit::MeshPiece(parent, type, name, at, Vec3(size), colour);
}

// A tap on a world object runs an action (the cube that comes to life).
class TapAction : public engine::Component, public ui::IPointerClickHandler {
public:
    // May stay empty; a tap then does nothing.
    std::function<void()> action;
    void OnPointerClick(ui::PointerEventData&) override {
        if (action) action();
    }
};

// The bar follows the slider: its amount and its label.
void BindBar(ui::Slider* slider, LudraGame::UIFillBarControl* bar) {
    // A handle, because the slider can outlive the bar.
    engine::Handle<LudraGame::UIFillBarControl> h(bar);
    slider->onValueChanged.AddListener([h](float v) {
        if (!h) return;
        h->fillAmount = v;
        // The slider's value is taken as a share of one: 0.25 fills a quarter and reads "25%".
        h->label = engine::text::Format("{0:0}%", v * 100);
    });
}

GameObject* BuildAdvert(const char* name, Color colour, Vec3 at) {
    GameObject* go = engine::render::CreatePrimitive(PrimitiveType::Quad, name);
    go->transform()->setPosition(at);
    go->transform()->setLocalScale({5.5f, 0.8f, 1});
    go->GetComponent<MeshRenderer>()->setColor(colour);
    // The delay is set while the quad is built, so each advert made by a template removes itself
    // and the spawner need not clean up.
    engine::Destroy(go, 2.5f);  // a stand-in advert shows for a while
    return go;
}

void Build() {
    auto* camera = Kit::MainCamera(6.4f, theme::kBackground, -20);
    GameObject* cam = camera->gameObject();
    // Lets pointer events reach world objects; without it the tap on the "Later" cube would never
    // arrive at TapAction.
    cam->AddComponent<ui::WorldRaycaster>();
    auto* colours = cam->AddComponent<LudraGame::BackgroundColors>();
    colours->backgroundColors = {Color::Rgb(0x1B2238), Color::Rgb(0x2B1D3A), Color::Rgb(0x14302C), Color::Rgb(0x33261A)};
    colours->timeForChange = 1.5f;
    GameObject::Create("Directional Light")->AddComponent<engine::render::Light>()->intensity = 0.8f;
    // The chain above ends in the light's intensity and keeps no pointer to the object, so it is
    // found again by name; both strings must stay equal.
    GameObject::Find("Directional Light")->transform()->setEulerAngles({40, 30, 0});

    // A cube that keeps turning, on a grid of markers.
    GameObject* grid = GameObject::Create("Grid");
    // Five markers, at x from -2.4 to 2.4 in steps of 1.2.
    for (int i = -2; i <= 2; ++i)
        Piece(PrimitiveType::Sphere, "Marker", grid->transform(), {i * 1.2f, 2.6f, 1}, 0.18f, Color(1, 1, 1, 0.35f))
            ->AddComponent<LudraGame::GridSnap>();
    Piece(PrimitiveType::Cube, "Spinner", nullptr, {-1.6f, 3.6f, 0}, 1.2f, theme::kPrimary)
        ->AddComponent<LudraGame::RotateOverTime>()
        ->angle = {30, 60, 0};
    // A cube that grows and takes taps only after its time; a tap moves the background on.
    GameObject* later = Piece(PrimitiveType::Cube, "Later", nullptr, {1.6f, 3.6f, 0}, 1.2f, theme::kCoin);
    // The raycaster needs a collider to hit, so taps on this cube depend on it.
    later->AddComponent<engine::BoxCollider>();
    auto* wake = later->AddComponent<LudraGame::ActivateButtonAfterTime>();
    // The cube is made at 1.2, which is also its final scale; the transition starts from 0.3, a
    // quarter of that.
    wake->initialScale = Vec3(0.3f);
    wake->finalScale = Vec3(1.2f);
    wake->timeToActivate = 2;
    engine::Handle<LudraGame::BackgroundColors> bg(colours);
    // The action holds a handle to the colours on the camera, since cube and camera may go at
    // different times.
    later->AddComponent<TapAction>()->action = [bg] {
        if (bg) bg->NextColor();
    };
    // A row of shapes that the strip at the bottom scrolls.
    GameObject* row = GameObject::Create("Row");
    // Eight shapes, cubes on even and spheres on odd places, at x from 0 to 11.2 in steps of 1.6.
    // The strip's snapDistance and maxX below repeat these numbers, so change them together.
    for (int i = 0; i < 8; ++i)
        Piece(i % 2 ? PrimitiveType::Sphere : PrimitiveType::Cube, "Shape", row->transform(), {i * 1.6f, -3.4f, 0}, 0.9f,
              i % 2 ? theme::kSuccess : theme::kDanger);

    auto* adverts = GameObject::Create("Adverts")->AddComponent<LudraGame::AdsSpawner>();
    // Both names must equal those given to r.Template in RegisterKitSamples.
    adverts->bannerObject = "GridKit/Banner";
    adverts->intersticialObject = "GridKit/Interstitial";
    adverts->spawnOnStartBanner = true;
    adverts->intersticialPossibility = 2;

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    Kit::LabelAt(c, "Title", Tr("组件示例"), theme::kFontTitle, {0.5f, 1}, {0, -60}, {600, 60});
    // The button belongs to the canvas and the cube to the world, so the listener must allow for
    // the cube being gone.
    engine::Handle<LudraGame::ActivateButtonAfterTime> wakeHandle(wake);
    Kit::PillAt(c, "ButtonWake", Tr("唤醒方块"), {300, 80}, {-165, 170}, theme::kSurfaceRaised)->onClick.AddListener([wakeHandle] {
        if (wakeHandle) wakeHandle->StartTransition();
    });
    engine::Handle<LudraGame::AdsSpawner> adHandle(adverts);
    Kit::PillAt(c, "ButtonAdvert", Tr("试试广告"), {300, 80}, {165, 170}, theme::kSurfaceRaised)->onClick.AddListener([adHandle] {
        if (adHandle) adHandle->SpawnIntersticial();
    });

    // A card that slides in from the left and back: out of sight, shadow and all, until it does.
    const Vec2 cardSize{520, 120};
    // The distance from the centre at which the card is fully out on the left. 360 is half the 720
    // width the strip below spans, and 260 is half the card. With its centre at -hidden, the right
    // edge lies at -360 less the shadow's reach and 4 spare units.
    const float hidden = 360 + cardSize.x / 2 + theme::kShadowOffset + theme::kShadowSoftness + 4;
    ui::Image* card = Kit::Panel(c, "Card", cardSize, theme::kSurfaceRaised);
    Kit::LabelAt(card->transform(), "Text", Tr("滑进来的面板"), theme::kFontBody, {0.5f, 0.5f}, {0, 0}, {480, 60});
    card->rectTransform()->setAnchoredPosition({-hidden, 40});
    auto* slide = card->gameObject()->AddComponent<LudraGame::UIMoveTransition>();
    // The same distance as the start position, so the slide ends with the card at x 0.
    slide->offset = {hidden, 0};
    slide->transitionTime = 0.6f;
    engine::Handle<LudraGame::UIMoveTransition> slideHandle(slide);
    Kit::PillAt(c, "ButtonSlide", Tr("滑动面板"), {300, 80}, {0, -80}, theme::kPrimary)->onClick.AddListener([slideHandle] {
        if (slideHandle) slideHandle->Switch();
    });

    // A bar that shows the slider's amount.
    auto* barRect = Kit::Rect(c, "Bar", {520, 44});
    Kit::Place(barRect, {0, -150});
    Kit::Shape(barRect, "Back", {520, 44}, Color(0, 0, 0, 0.35f), ui::ShapeKind::Capsule);
    ui::Image* fill = Kit::Shape(barRect, "FillImage", {520, 44}, theme::kSuccess, ui::ShapeKind::Capsule);
    // Makes the image cut to its fill amount, so the bar can show a part of its length.
    fill->type = ui::ImageType::Filled;
    Kit::LabelAt(barRect, "FillText", "", theme::kFontSmall, {0.5f, 0.5f}, {0, 0}, {200, 40});
    // Added after the back, the fill and the text, so the bar's children exist by the time the
    // control joins them.
    auto* bar = barRect->gameObject()->AddComponent<LudraGame::UIFillBarControl>();
    ui::Slider* slider = ui::CreateSlider("Slider", c, {520, 40});
    Kit::Place(slider, {0, -215});
    // Only changes of the slider are passed on; binding alone does not set the bar.
    BindBar(slider, bar);

    // The strip that scrolls the row of shapes.
    ui::Image* strip = Kit::Shape(c, "Strip", {720, 190}, Color(1, 1, 1, 0.08f), ui::ShapeKind::Rect);
    strip->rectTransform()->setAnchors({0.5f, 0}, {0.5f, 0});
    strip->rectTransform()->setAnchoredPosition({0, 300});  // under the row of shapes
    // The strip is almost invisible but has to receive the drag, so it must stay a raycast target.
    strip->raycastTarget = true;
    // The caption above the shapes that the strip scrolls.
    Kit::LabelAt(strip->transform(), "Text", Tr("左右拖动这里"), theme::kFontSmall, {0.5f, 1}, {0, -20}, {600, 36},
                 theme::kTextMuted);
    auto* scroll = strip->gameObject()->AddComponent<LudraGame::UIScrollWorldFromUI>();
    scroll->targetContent = row;
    // Equal to the spacing of the shapes, so one snap step is one shape.
    scroll->snapDistance = 1.6f;
    // Seven steps of 1.6, the distance from the first shape to the eighth.
    scroll->maxX = 11.2f;
    scroll->scrollIntensity = 0.002f;
}

}  // namespace

// Registering only stores the builders under their names. It has to come before the scene is
// opened, and the templates belong with it, because the spawner asks for them by name.
void RegisterKitSamples(engine::Registry& r) {
    r.Scene("GridKitSamples", Build);
    // The banner lies low in the view and the interstitial near the middle; they differ otherwise
    // only in name and colour.
    r.Template("GridKit/Banner", [] { return BuildAdvert("Banner", Color::Rgb(0x3D7BFF, 0.7f), {0, -5.6f, -1}); });
    r.Template("GridKit/Interstitial", [] { return BuildAdvert("Interstitial", Color::Rgb(0xFFB23E, 0.85f), {0, 0.3f, -1}); });
}

}  // namespace Grid
