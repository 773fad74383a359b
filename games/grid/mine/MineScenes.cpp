/*
 * Builds the minesweeper's two scenes and the templates its board is made of, all from code.
 * Register ties each builder to a name, and the other classes reach the scenes and templates
 * through those names. The menu's buttons store a board size in ModuleLevel, and BuildMap reads it
 * back for the opening zoom and for the play-again buttons. BuildMap also joins the camera, the
 * managers and the HUD through handles, while the board itself is made later, when GameManager
 * starts.
 */
#include "games/grid/mine/MineScenes.h"

#include <algorithm>
#include <string>

#include "core/kit/Kit.h"
#include "core/kit/WorldLabel.h"
#include "core/kit/ScenePieces.h"
#include "engine/l10n/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "games/grid/GridUi.h"
#include "games/grid/kit/GUIManager.h"
#include "games/grid/kit/TextBehavior.h"
#include "games/grid/kit/UIScreenDisplay.h"
#include "games/grid/mine/BoardManager.h"
#include "games/grid/mine/CellBehavior.h"
#include "games/grid/mine/CellTapInput.h"
#include "games/grid/mine/GameManager.h"
#include "games/grid/mine/LoadGameOnClick.h"
#include "games/grid/mine/LudraCameraPinchZoom.h"
#include "games/grid/mine/MineLook.h"
#include "games/grid/mine/ModuleLevel.h"
#include "games/grid/mine/RotateRandom.h"
#include "games/grid/mine/UpdateTime.h"

namespace MiniGamesMine {

float look::OpeningSize(int32_t cols, float aspect) {
    const float across = static_cast<float>(std::max(cols, 1)) + 0.8f;
    return std::clamp(across / aspect / 2, kMinSize, kMaxSize);
}

namespace {

// Shared by the flag button and its hint, so that the two keep their distance when it changes.
constexpr float kFlagButtonX = 240;  // from the bar's middle

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::render::ShapeRenderer;
using engine::render::ShapeKind;
using namespace look;

// The Chinese text itself is the key, under the game's prefix: the title is looked up as
// "Mine/扫雷". Changing a text here therefore changes its key as well.
std::string Tr(const std::string& key) { return engine::l10n::Translate("Mine/" + key); }

// The cells' two looks, shared by every cell of the run.
engine::render::MaterialPtr& CoveredLook() {
    // Created on the first call and then kept. The reference leads to the one shared pointer, so a
    // colour change on this material would show on all covered cells.
    static engine::render::MaterialPtr m = engine::render::Material::Create(kCovered);
    return m;
}
engine::render::MaterialPtr& OpenedLook() {
    static engine::render::MaterialPtr m = engine::render::Material::Create(kOpened);
    return m;
}

// One more shape on an object, `offset` from its middle. The board's pieces carry their shapes
// on few objects: a board of 480 cells keeps to 960 objects.
ShapeRenderer* AddShape(GameObject* go, ShapeKind kind, Vec2 size, Vec2 offset, Color colour, int order) {
    auto* s = go->AddComponent<ShapeRenderer>();
    s->style.kind = kind;
    s->size = size;
    // The pivot is given in fractions of the shape's size, so the offset is divided by the size
    // and subtracted from the middle. A shape 0.32 wide with an offset of 0.06 gets 0.5 - 0.1875 =
    // 0.3125, which puts its centre 0.06 to the right of the object. Neither side of the size may
    // be zero.
    s->pivot = Vec2(0.5f) - offset / size;
    s->setColor(colour);
    s->sortingOrder = order;
    return s;
}

GameObject* BuildCell() {
    GameObject* cell = GameObject::Create("Cell");
    // The face first: the cell's first renderer takes the opened look.
    ShapeRenderer* face = AddShape(cell, ShapeKind::RoundedRect, {0.9f, 0.9f}, {0, 0}, Color::White(), 0);
    face->style.cornerRadius = 0.14f;
    // AddShape has just given the face a colour of its own. It is cleared so that the shared
    // material's colour shows, and swapping that material in CellBehavior::Open changes the look.
    face->ClearOwnColor();
    face->sharedMaterial = CoveredLook();
    // Drawn one order below the face, slightly larger and moved down and right, so that it shows
    // as a soft shadow along those edges.
    ShapeRenderer* shade = AddShape(cell, ShapeKind::RoundedRect, {0.92f, 0.92f}, {0.03f, -0.06f}, Color(0, 0, 0, 0.35f), -1);
    shade->style.cornerRadius = 0.16f;
    shade->style.softness = 0.08f;
    // The collider fills the cell's whole unit although the face is 0.9 wide, so a tap on the gap
    // between two faces still hits a cell.
    cell->AddComponent<engine::BoxCollider>()->setSize({1, 1, 0.5f});
    // The flag has an object of its own so that CellBehavior can collect its renderers through
    // flagMark without catching the face and the shadow.
    GameObject* flag = GameObject::Create("Flag", cell->transform());
    flag->transform()->setLocalPosition({0, 0, -0.3f});
    AddShape(flag, ShapeKind::Rect, {0.06f, 0.56f}, {-0.1f, 0}, kBomb, 2);
    ShapeRenderer* cloth = AddShape(flag, ShapeKind::RoundedRect, {0.32f, 0.22f}, {0.06f, 0.14f}, kFlag, 3);
    cloth->style.cornerRadius = 0.04f;
    AddShape(flag, ShapeKind::Capsule, {0.34f, 0.08f}, {-0.1f, -0.27f}, kBomb, 2);
    // Hidden from the beginning, so that no flag shows before the cell's first Update matches the
    // renderers to marked.
    for (auto* r : flag->GetComponents<engine::render::Renderer>()) r->setEnabled(false);
    auto* behaviour = cell->AddComponent<CellBehavior>();
    behaviour->coveredMaterial = CoveredLook();
    behaviour->openedMaterial = OpenedLook();
    behaviour->flagMark = flag;
    return cell;
}

GameObject* BuildNumber() {
    // The number's pop adds a fixed 2 to its scale and swings as far back: drawn at a scale of 4
    // (in letters of a quarter of the size), it grows to one and a half times and shrinks to half,
    // instead of three times the size and turned inside out.
    constexpr float kScale = 4;
    // The label starts empty and in the colour for 8. Open recolours it for 1 to 7 and passes the
    // count to the TextBehavior.
    GameObject* go = Kit::WorldLabel(nullptr, "Number", "", 64, kNumber8, 10, 100 * kScale)->gameObject();
    go->transform()->setLocalScale(engine::Vec3(kScale));
    go->GetComponent<engine::render::TextRenderer>()->style.shadow.enabled = false;
    go->AddComponent<LudraGame::TextBehavior>();
    return go;
}

// A round bomb with spikes and a gleam, drawn flat for the board.
GameObject* BuildBomb() {
    GameObject* go = GameObject::Create("Bomb");
    // The orders 12 to 14 stack the bomb's own shapes and lift them above the cell's face and
    // flag, which use -1 to 3.
    ShapeRenderer* spikes = AddShape(go, ShapeKind::Star, {0.86f, 0.86f}, {0, 0}, kBomb, 12);
    spikes->style.sides = 8;
    spikes->style.innerRatio = 0.62f;
    AddShape(go, ShapeKind::Circle, {0.58f, 0.58f}, {0, 0}, kBomb, 13);
    AddShape(go, ShapeKind::Circle, {0.16f, 0.16f}, {-0.11f, 0.11f}, Color(1, 1, 1, 0.75f), 14);
    return go;
}

GameObject* BuildExplosion() {
    GameObject* go = GameObject::Create("Explosion");
    auto* ps = go->AddComponent<engine::render::ParticleSystem>();
    // One burst of 28 particles at time zero and no steady stream. The longest lifetime, 0.5
    // seconds, equals the delay after which CellBehavior destroys the effect, so longer lifetimes
    // would be cut off unless that delay grows too.
    ps->loop = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 28}};
    ps->startLifetime = {0.3f, 0.5f};
    ps->startSpeed = {1.5f, 4.5f};
    ps->startSize = {0.18f, 0.4f};
    ps->startColor = Color::Rgb(0xFFD34D);
    // The end colour has zero alpha, so the particles fade out instead of vanishing at once.
    ps->endColor = Color(1, 0.35f, 0.2f, 0);
    ps->endSize = 0.3f;
    ps->sortingOrder = 20;
    return go;
}

// A 3D bomb for the menu's background: a sphere with six spikes and a fuse.
GameObject* MenuBomb(Vec3 at, float size) {
    using engine::render::CreatePrimitive;
    using engine::render::MeshRenderer;
    using engine::render::PrimitiveType;
    GameObject* bomb = GameObject::Create("Bomb");
    bomb->transform()->setPosition(at);
    bomb->transform()->setLocalScale(Vec3(size));
    // Each part is a child of the bomb, so its position and scale are in the bomb's own units and
    // the size set above scales the whole figure.
    auto part = [&](PrimitiveType type, Vec3 pos, Vec3 scale, Vec3 euler, Color c) {
        GameObject* p = CreatePrimitive(type, "Part", bomb->transform());
        p->transform()->setLocalPosition(pos);
        p->transform()->setLocalScale(scale);
        p->transform()->setLocalEulerAngles(euler);
        p->GetComponent<MeshRenderer>()->setColor(c);
    };
    const Color body = Color::Rgb(0x4A5684);
    part(PrimitiveType::Sphere, {0, 0, 0}, Vec3(1), {0, 0, 0}, body);
    // Three rods cross in the centre, one upright and two turned by 90 degrees about x and z. Each
    // shows at both ends, which makes the six spikes.
    part(PrimitiveType::Cylinder, {0, 0, 0}, {0.16f, 0.68f, 0.16f}, {0, 0, 0}, body);
    part(PrimitiveType::Cylinder, {0, 0, 0}, {0.16f, 0.68f, 0.16f}, {90, 0, 0}, body);
    part(PrimitiveType::Cylinder, {0, 0, 0}, {0.16f, 0.68f, 0.16f}, {0, 0, 90}, body);
    part(PrimitiveType::Cylinder, {0.3f, 0.5f, 0}, {0.1f, 0.14f, 0.1f}, {0, 0, -35}, kFlag);
    bomb->AddComponent<RotateRandom>();
    return bomb;
}

// A fading screen's card with its title; the caller adds its rows.
Transform* EndCard(Transform* layer, const std::string& title, Color accent) {
    // The card is a sibling of what follows, not its parent: the layer is returned, so the
    // caller's rows and buttons are placed from the layer's middle. The card is centred at 10 and
    // 700 high, so content has to stay between -340 and 360.
    ui::Image* card = Kit::Place(Kit::Panel(layer, "Card", {600, 700}), {0, 10});
    card->raycastTarget = true;
    ui::Image* band = Kit::ShapeAt(layer, "Band", {120, 8}, {0, 336}, accent, ui::ShapeKind::Capsule);
    band->raycastTarget = false;
    Kit::LabelAt(layer, "Title", title, theme::kFontTitle, {0.5f, 0.5f}, {0, 270}, {560, 60});
    return layer;
}

// A row of the end screens: a heading and a number the given time label keeps up to date.
template <class Label>
void TimeRow(Transform* layer, const char* name, const std::string& heading, float y) {
    // The heading sits 40 above y and the number 20 below it, so a row at 140 puts them at 180 and
    // 120.
    Kit::LabelAt(layer, std::string(name) + "Heading", heading, theme::kFontBody, {0.5f, 0.5f}, {0, y + 40}, {520, 44},
                 theme::kTextMuted);
    ui::Text* value = Kit::LabelAt(layer, name, "0", 72, {0.5f, 0.5f}, {0, y - 20}, {400, 90});
    // The "0" is a placeholder until the label component, chosen by the template argument, writes
    // its value.
    value->gameObject()->AddComponent<Label>();
}

// Play again (a new board of the same size), the menu and the hall.
void EndButtons(Transform* layer) {
    ui::Button* again = Kit::PillAt(layer, "ButtonPlayAgain", Tr("再来一局"), {520, 96}, {0, -150}, theme::kPrimary);
    auto* load = again->gameObject()->AddComponent<LoadGameOnClick>();
    // ModuleLevel still holds the choice that opened this scene, so copying it here repeats the
    // same board. The scene name is left at the component's default, "MineMap".
    load->rows = ModuleLevel::rows;
    load->cols = ModuleLevel::cols;
    load->bombs = ModuleLevel::bombs;
    // The listener keeps a handle rather than the raw pointer, and a click after the component is
    // gone does nothing.
    engine::Handle<LoadGameOnClick> h(load);
    again->onClick.AddListener([h] {
        if (h) h->OnClick();
    });
    GridUi::BindLoadScene(Kit::PillAt(layer, "ButtonMenu", Tr("选择雷区"), {250, 96}, {-135, -265}, theme::kSurfaceRaised),
                          "MineMenu");
    GridUi::BindLoadScene(Kit::PillAt(layer, "ButtonHome", Tr("返回大厅"), {250, 96}, {135, -265}, theme::kSurfaceRaised),
                          "Hall");
}

// Shows the flag button's ring while the flag mode is chosen.
class FlagSwitchLook : public engine::Component {
public:
    // Both handles are filled in by BuildMap; while either is empty, Update leaves the ring alone.
    engine::Handle<LudraGame::GUIManager> gui;
    engine::Handle<GameObject> on;
    void Update() override {
        // The ring follows the HUD's switch by comparison in each update, so it stays right
        // whichever code changes the switch, and SetActive is called on a difference alone.
        if (gui && on && on->activeSelf() != gui->flag) on->SetActive(gui->flag);
    }
};

// A count of the top bar: a drawn sign and its number.
ui::Text* Count(Transform* bar, const char* name, Vec2 pos, bool flag) {
    // The sign's parts are placed from the middle of this 44 x 44 box, so moving pos moves the
    // whole drawing together with its number.
    Transform* sign = Kit::At(bar, std::string(name) + "Sign", {0.5f, 0.5f}, {44, 44}, pos, {0.5f, 0.5f});
    if (flag) {
        Kit::ShapeAt(sign, "Pole", {5, 36}, {-8, 0}, theme::kText, ui::ShapeKind::Rect);
        ui::Image* cloth = Kit::ShapeAt(sign, "Cloth", {24, 20}, {4, 7}, kFlag, ui::ShapeKind::Polygon);
        // A polygon of three sides, turned by a quarter, serves as the flag's cloth.
        cloth->sides = 3;
        cloth->transform()->setLocalEulerAngles({0, 0, -90});
    } else {
        ui::Image* spikes = Kit::ShapeAt(sign, "Spikes", {40, 40}, {0, 0}, theme::kText, ui::ShapeKind::Star);
        spikes->sides = 8;
        Kit::ShapeAt(sign, "Body", {26, 26}, {0, 0}, theme::kText, ui::ShapeKind::Circle);
    }
    // The number is aligned to the left, so more digits extend away from the sign. The caller
    // stores the returned text in the GUIManager, which is how the count gets its updates.
    return Kit::LabelAt(bar, name, "0", theme::kFontTitle, {0.5f, 0.5f}, {pos.x + 62, pos.y}, {90, 56}, theme::kText,
                        ui::TextAnchor::MiddleLeft);
}

}  // namespace

void MineScenes::Register(engine::Registry& r) {
    // These names are a contract with the other classes: LoadGameOnClick opens "MineMap", the menu
    // buttons load "MineMenu", BoardManager makes cells from "Mine/Cell", and CellBehavior
    // instantiates the number, bomb and explosion. Renaming one here means changing it there too.
    r.Scene("MineMenu", BuildMenu);
    r.Scene("MineMap", BuildMap);
    r.Template("Mine/Cell", BuildCell);
    r.Template("Mine/Number", BuildNumber);
    r.Template("Mine/Bomb", BuildBomb);
    r.Template("Mine/Explosion", BuildExplosion);
}

// The board choice is static and outlives a scene, so rebuilding the scenes does not reset it.
void MineScenes::ResetStatics() { ModuleLevel::ResetForTests(); }

void MineScenes::BuildMenu() {
    auto* camera = Kit::MainCamera(6.4f, kBackground, -20);
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 100;
    GameObject* sun = GameObject::Create("Directional Light");
    sun->AddComponent<engine::render::Light>()->intensity = 0.8f;
    sun->transform()->setEulerAngles({40, 30, 0});
    // The ambient light is a static value, not a property of this scene's light object, so the
    // setting reaches beyond the object created above.
    engine::render::Light::ambient = Color(0.42f, 0.44f, 0.52f);
    // Beside the title, clear of the home button and the subtitle, and below the buttons.
    const Vec3 spots[] = {{-2.95f, 4.05f, 0}, {2.95f, 4.35f, 0}, {-2.8f, -4.6f, 0}, {2.5f, -5.2f, 0}, {0.6f, -4.3f, 2}};
    const float sizes[] = {0.9f, 0.6f, 0.7f, 1.0f, 0.45f};
    // The two arrays run in parallel and the loop's 5 is their length, so a further bomb needs an
    // entry in both and a higher count.
    for (int i = 0; i < 5; ++i) MenuBomb(spots[i], sizes[i]);

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    GridUi::BindLoadScene(GridUi::RoundButton(c, "ButtonHome", GridUi::Symbol::Home, {0, 1}, {72, -76}, kBar, theme::kText),
                          "Hall");
    Kit::LabelAt(c, "Title", Tr("扫雷"), theme::kFontHuge, {0.5f, 1}, {0, -240}, {600, 100});
    Kit::LabelAt(c, "Subtitle", Tr("选一块雷区，翻开所有没有雷的格子"), theme::kFontBody, {0.5f, 1}, {0, -335}, {680, 90},
                 theme::kTextMuted);
    // The buttons stand at 130, -55 and -240. They are 150 high and 185 apart, which leaves a gap
    // of 35.
    float y = 130;
    for (const Board& b : kBoards) {
        // Columns come first in the name, so the board of 30 rows and 16 columns is "Button16x30".
        const std::string name = std::string("Button") + std::to_string(b.cols) + "x" + std::to_string(b.rows);
        ui::Button* button = Kit::PillAt(c, name, "", {560, 150}, {0, y}, theme::kSurfaceRaised);
        // The pill's own caption is switched off because two labels, the level's name and its
        // size, take its place.
        if (ui::Text* caption = Kit::Caption(button)) caption->gameObject()->SetActive(false);
        Kit::LabelAt(button->transform(), "Name", Tr(b.name), theme::kFontTitle, {0.5f, 0.5f}, {0, 26}, {500, 56});
        // The pattern is translated before the numbers go in, so one key serves all the boards.
        // The last one reads 16 × 30 with 99 bombs, columns first as in the button's name.
        Kit::LabelAt(button->transform(), "Size",
                     engine::text::Format(Tr("{0} × {1} · {2} 颗雷"), b.cols, b.rows, b.bombs), theme::kFontBody,
                     {0.5f, 0.5f}, {0, -30}, {500, 44}, theme::kTextMuted);
        auto* load = button->gameObject()->AddComponent<LoadGameOnClick>();
        // The numbers are copied into the component now, and the click later hands them to
        // ModuleLevel.
        load->rows = b.rows;
        load->cols = b.cols;
        load->bombs = b.bombs;
        load->levelName = "MineMap";
        engine::Handle<LoadGameOnClick> h(load);
        button->onClick.AddListener([h] {
            if (h) h->OnClick();
        });
        y -= 185;
    }
}

void MineScenes::BuildMap() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::render::Camera>();
    camera->orthographic = true;
    camera->backgroundColor = kBackground;
    camera->nearClipPlane = 0.1f;
    // CellTapInput uses the far plane as the length of its ray, so this distance also limits how
    // deep a tap can reach. The camera stands 20 in front of the board.
    camera->farClipPlane = 100;
    camera->orthographicSize = OpeningSize(ModuleLevel::cols, camera->aspect());
    cam->transform()->setPosition({0, 0, -20});
    auto* zoom = cam->AddComponent<LudraCameraPinchZoom>();
    zoom->selectedCamera = camera;
    // The board lies in the x-y plane. With the default XZ, a vertical drag would move the camera
    // towards or away from it.
    zoom->panMovement = PanType::XY;
    zoom->orthoPinch = true;
    zoom->wheelZoom = true;
    // The same range that OpeningSize clamps to. With the component's defaults of 2 to 5, the
    // first zoom step would pull a larger opening size down to 5.
    zoom->MINSCALE = kMinSize;
    zoom->MAXSCALE = kMaxSize;
    zoom->panFollowsZoom = true;
    zoom->insetTop = kTopBar;
    zoom->insetBottom = kBottomBar;
    // It has to sit on the camera's object, because it looks for the Camera among its own
    // components.
    cam->AddComponent<CellTapInput>();

    // Cells find their manager by this object name in CellBehavior::Start, so the name has to stay
    // as it is.
    GameObject* gmObject = GameObject::Create("GameManager");
    auto* gm = gmObject->AddComponent<GameManager>();
    auto* board = GameObject::Create("Board")->AddComponent<BoardManager>();
    gm->BoardMgr = board;
    // GameManager::Mark looks this object up by name before it falls back to the handle.
    auto* gui = GameObject::Create("GUIManager")->AddComponent<LudraGame::GUIManager>();
    gm->GUIMgr = gui;

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();

    // The in-game HUD: the counts and the clock above, the flag switch below.
    GameObject* hud = GridUi::FadingLayer(c, "InGameHUD", Color::Clear());
    auto* hudGroup = hud->GetComponent<ui::CanvasGroup>();
    // The HUD is in use from the first frame, so its group is made visible and open to input here,
    // unlike the hint and the end screens below.
    hudGroup->alpha = 1;
    hudGroup->blocksRaycasts = true;
    hudGroup->interactable = true;
    Transform* h = hud->transform();
    auto bar = [&](const char* name, Vec2 anchor, float height) {
        ui::Image* img = Kit::Shape(h, name, {720, height}, kBar, ui::ShapeKind::Rect);
        // One point serves as both anchors and pivot: {0.5, 1} hangs the bar from the middle of
        // the top edge, {0.5, 0} stands it on the bottom edge. With a position of zero it lies
        // flush with the screen's edge.
        img->rectTransform()->setAnchors(anchor, anchor);
        img->rectTransform()->setPivot(anchor);
        img->rectTransform()->setAnchoredPosition({0, 0});
        img->raycastTarget = true;  // taps on the bars are not taps on the board
        img->shadow = true;
        return img->transform();
    };
    Transform* top = bar("TopBar", {0.5f, 1}, kTopBar);
    GridUi::BindLoadScene(GridUi::RoundButton(top, "ButtonMenu", GridUi::Symbol::Menu, {0, 0.5f}, {62, 0},
                                              theme::kSurfaceRaised, theme::kText, 80),
                          "MineMenu");
    gui->flagsLabel = Count(top, "FlagsLabel", {-180, 0}, true);
    ui::Image* clock = Kit::ShapeAt(top, "Clock", {40, 40}, {-20, 0}, theme::kText, ui::ShapeKind::Ring);
    clock->outline = 5;
    // The two hands overlap at the clock's centre, one reaching up and the other to the right.
    Kit::ShapeAt(clock->transform(), "Hour", {5, 13}, {0, 5}, theme::kText, ui::ShapeKind::Rect);
    Kit::ShapeAt(clock->transform(), "Minute", {11, 5}, {4, 0}, theme::kText, ui::ShapeKind::Rect);
    ui::Text* time = Kit::LabelAt(top, "TimeLabel", "0", theme::kFontTitle, {0.5f, 0.5f}, {50, 0}, {100, 56},
                                  theme::kText, ui::TextAnchor::MiddleLeft);
    time->gameObject()->AddComponent<UpdateTime>();
    gui->bombsLabel = Count(top, "BombsLabel", {170, 0}, false);
    // The bar is 300 high and the banner takes its lowest 110. The switch goes into the middle of
    // the remaining 190, which is 205 above the screen's edge and so 55, half the strip, above the
    // bar's own middle.
    Transform* bottom = bar("BottomBar", {0.5f, 0}, kBottomBar);
    // The flag switch at the right of the bar's part above the banner strip; its hint beside it.
    auto* flagButton = GridUi::RoundButton(bottom, "ButtonFlag", GridUi::Symbol::None, {0.5f, 0.5f},
                                           {kFlagButtonX, kBannerStrip / 2}, theme::kSurfaceRaised, theme::kText, 128);
    // At 142 across, the ring reaches 7 beyond the button of 128 on each side. It starts inactive
    // and FlagSwitchLook turns it on.
    ui::Image* ring = Kit::ShapeAt(flagButton->transform(), "On", {142, 142}, {0, 0}, kFlag, ui::ShapeKind::Ring);
    ring->outline = 8;
    ring->gameObject()->SetActive(false);
    Kit::ShapeAt(flagButton->transform(), "Pole", {8, 64}, {-14, 0}, theme::kText, ui::ShapeKind::Rect);
    ui::Image* cloth = Kit::ShapeAt(flagButton->transform(), "Cloth", {42, 36}, {8, 13}, kFlag, ui::ShapeKind::Polygon);
    cloth->sides = 3;
    cloth->transform()->setLocalEulerAngles({0, 0, -90});
    Kit::ShapeAt(flagButton->transform(), "Foot", {40, 9}, {-14, -30}, theme::kText, ui::ShapeKind::Capsule);
    auto* look = flagButton->gameObject()->AddComponent<FlagSwitchLook>();
    look->gui = gui;
    look->on = ring->gameObject();
    engine::Handle<LudraGame::GUIManager> guiHandle(gui);
    engine::Handle<GameManager> gmHandle(gm);
    // The order matters: Mark reads the HUD's switch to choose between FLAG and PLAY, so the
    // switch has to be toggled first. The other way round, the game would get the event for the
    // previous mode.
    flagButton->onClick.AddListener([guiHandle, gmHandle] {
        if (guiHandle) guiHandle->SetToggle();
        if (gmHandle) gmHandle->Mark();
    });
    gui->inGameHUD = hud->GetComponent<LudraGame::UIScreenDisplay>();

    GameObject* hint = GridUi::FadingLayer(c, "FlagHint", Color::Clear());
    ui::Image* pill = Kit::Panel(hint->transform(), "Pill", {450, 110}, kFlag);
    pill->rectTransform()->setAnchors({0.5f, 0}, {0.5f, 0});
    // The hint's centre is at x -100 and at height (300 + 110) / 2 = 205, level with the switch.
    // Being 450 wide, it ends at 125, short of the button's left edge at 176.
    pill->rectTransform()->setAnchoredPosition({kFlagButtonX - 340, (kBottomBar + kBannerStrip) / 2});
    // The hint is there to be read and takes no presses of its own.
    pill->raycastTarget = false;
    Kit::LabelAt(pill->transform(), "Text", Tr("插旗模式：点格子插上或拔掉旗子"), theme::kFontBody, {0.5f, 0.5f}, {0, 0},
                 {420, 100});
    gui->flagText = hint->GetComponent<LudraGame::UIScreenDisplay>();

    GameObject* over = GridUi::FadingLayer(c, "GameOverScreen", theme::kDim);
    Transform* o = EndCard(over->transform(), Tr("踩到地雷了！"), kFlag);
    TimeRow<UpdateTime>(o, "Seconds", Tr("用时（秒）"), 140);
    // Centred at -30 and 120 high, the drawn bomb reaches from 30 to -90. That keeps it between
    // the time above it and the play-again button, whose top is at -102.
    ui::Image* spikes = Kit::ShapeAt(o, "Bomb", {120, 120}, {0, -30}, theme::kText, ui::ShapeKind::Star);
    spikes->sides = 8;
    Kit::ShapeAt(spikes->transform(), "Body", {80, 80}, {0, 0}, theme::kText, ui::ShapeKind::Circle);
    Kit::ShapeAt(spikes->transform(), "Gleam", {22, 22}, {-15, 15}, kFlag, ui::ShapeKind::Circle);
    EndButtons(o);
    gui->gameOverScreen = over->GetComponent<LudraGame::UIScreenDisplay>();

    GameObject* win = GridUi::FadingLayer(c, "WinScreen", theme::kDim);
    Transform* w = EndCard(win->transform(), Tr("雷区扫清了！"), theme::kSuccess);
    TimeRow<UpdateTime>(w, "Seconds", Tr("用时（秒）"), 150);
    // This row stands 140 below the first and fills the space that the drawn bomb takes on the
    // other end screen.
    TimeRow<UpdateTimePerBomb>(w, "PerBomb", Tr("每颗雷用时（秒）"), 10);
    EndButtons(w);
    // GameManager shows the win screen through the GUIManager, so the layer has to be handed over
    // here, as with the other layers.
    gui->winScreen = win->GetComponent<LudraGame::UIScreenDisplay>();
}

}  // namespace MiniGamesMine
