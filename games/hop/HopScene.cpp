/*
 * Builds the hop game's scene entirely in code, from primitive meshes, shapes and UI widgets.
 * Register hands the engine one scene builder and one builder per stage, shadow and centre marker,
 * each under a path; they run when that path is asked for. Stages come from a single table, Defs,
 * whose row index links path number, model, collider and kind. Build runs once per scene: physics
 * and layers first, then GameMgr, whose handles it fills in as camera, floor, piece and canvas are
 * created. Objects without a handle in Build, such as the stage and trail roots, are left in the
 * scene under fixed names, so those names matter.
 */
#include "games/hop/HopScene.h"

#include <cmath>
#include <functional>
#include <string>

#include "core/kit/Kit.h"
#include "core/kit/SoundClip.h"
#include "core/kit/ScenePieces.h"
#include "core/messages/Subscription.h"
#include "core/windows/TipUI.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/l10n/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Widgets.h"
#include "games/hop/GameMgr.h"
#include "games/hop/JumpPlayer.h"
#include "games/hop/ReviveButtons.h"
#include "games/hop/UIPlayAgain.h"
#include "hall/playagain/PlayAgainPanel.h"

namespace MiniGamesJump {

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

// Every stage model has its origin at the centre of its base and rises along y from 0 to about H,
// with W as the usual footprint. Details face -x and -z, because the camera starts on that side
// and looks towards +x and +z.
constexpr float W = look::kStageWidth, H = look::kStageHeight;
constexpr Color kInk = look::kPiece;


// ---------------------------------------------------------------- model parts

GameObject* Part(Transform* parent, PrimitiveType type, Vec3 at, Vec3 scale, Color colour, const char* name = "Part") {
    return Kit::MeshPiece(parent, type, name, at, scale, colour);
}
// A box by its centre and size.
GameObject* Box(Transform* parent, Vec3 centre, Vec3 size, Color colour, const char* name = "Part") {
    return Part(parent, PrimitiveType::Cube, centre, size, colour, name);
}
// An upright cylinder from `bottom` up by `height`.
GameObject* Cyl(Transform* parent, float bottom, float diameter, float height, Color colour, Vec2 xz = {0, 0}) {
    // A cylinder primitive is 2 units tall at scale 1, so the y scale is half the height. A rim
    // 0.06 tall starting at 0.10 gets its centre at 0.13 and a y scale of 0.03.
    return Part(parent, PrimitiveType::Cylinder, {xz.x, bottom + height / 2, xz.y}, {diameter, height / 2, diameter}, colour);
}
GameObject* Ball(Transform* parent, Vec3 centre, Vec3 size, Color colour) {
    return Part(parent, PrimitiveType::Sphere, centre, size, colour);
}
// A disc standing out of a side face: a short cylinder turned to face along `normal` (x or z).
GameObject* SideDisc(Transform* parent, Vec3 centre, float diameter, float depth, Color colour, bool alongX) {
    // The centre lies on the face, so only half of the depth stands out: 0.02 shows as 0.01. Discs
    // that share a centre need different depths, or their faces would coincide and flicker.
    GameObject* go = Part(parent, PrimitiveType::Cylinder, centre, {diameter, depth / 2, diameter}, colour);
    // The cylinder's axis is y; a quarter turn about z lays it along x, and one about x lays it
    // along z.
    go->transform()->setLocalEulerAngles(alongX ? Vec3(0, 0, 90) : Vec3(90, 0, 0));
    return go;
}

// Scales brightness and keeps alpha. Nothing is clamped: a red of 0xFF with k = 1.05 comes out as
// 1.05.
Color Shade(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

// ---------------------------------------------------------------- stage templates

struct StageDef {
    // Read by KindOf and by the collider height choice for each row, but copied into the component
    // only when `make` is empty.
    E_StageType kind;
    bool round;       // collider: a cylinder rather than a box
    // Diameter of a round collider or side of a square one. It may be smaller than the model: the
    // cups use 0.64, which leaves out the handle and the saucer.
    float width;      // footprint
    std::function<void(Transform*)> model;
    // Must add its component to the object it is given, since BuildStage adds no StageBase of its
    // own in that case.
    std::function<StageBase*(GameObject*)> make;  // the stage component; plain when empty
};

// The lid is a thin slab centred on the top face, so it ends 0.006 above H. If it ended exactly at
// H the two surfaces would coincide and flicker; the thin top discs of the other models stand out
// by a few thousandths for the same reason.
void PlainBox(Transform* t, Color c) {
    Box(t, {0, H / 2, 0}, {W, H, W}, c);
    Box(t, {0, H, 0}, {W * 0.9f, 0.012f, W * 0.9f}, Shade(c, 1.04f));
}
void PlainCyl(Transform* t, Color c) {
    Cyl(t, 0, W, H, c);
    Cyl(t, H - 0.006f, W * 0.86f, 0.01f, Shade(c, 1.05f));
}

// The ribbons are slabs that run right through the box and are slightly larger than it: 0.003 out
// at the top and bottom, 0.005 at the sides. Two boxes therefore give bands on all the faces.
void GiftBox(Transform* t) {
    const Color red = Color::Rgb(0xF0605D), ribbon = Color::Rgb(0xFFD66B);
    Box(t, {0, H / 2, 0}, {W, H, W}, red);
    Box(t, {0, H / 2, 0}, {0.12f, H + 0.006f, W + 0.01f}, ribbon);
    Box(t, {0, H / 2, 0}, {W + 0.01f, H + 0.006f, 0.12f}, ribbon);
}
void Drum(Transform* t) {
    const Color body = Color::Rgb(0x4C8DFF), rim = Color::Rgb(0xFFD66B);
    Cyl(t, 0, W * 0.96f, H, body);
    Cyl(t, 0, W, 0.06f, rim);
    Cyl(t, H - 0.06f, W, 0.06f, rim);
    Cyl(t, H - 0.004f, W * 0.9f, 0.006f, Color::Rgb(0xF7F3EA));
    // Eight studs at steps of 45 degrees. Their centres lie at radius 0.49 W and the body ends at
    // 0.48 W, so about half of each ball is sunk in.
    for (int i = 0; i < 8; ++i) {
        const float a = i * 3.14159265f / 4;
        Ball(t, {std::cos(a) * W * 0.49f, H / 2, std::sin(a) * W * 0.49f}, Vec3(0.05f), rim);
    }
}
void Books(Transform* t) {
    const Color covers[] = {Color::Rgb(0x4CC3B5), Color::Rgb(0xFFAE5C), Color::Rgb(0x9A7BE0)};
    const float h = H / 3;
    // The middle book slides the opposite way from the other two, so the pile looks uneven.
    for (int i = 0; i < 3; ++i) {
        const float off = (i == 1 ? 0.02f : -0.015f);
        Box(t, {off, h * i + h / 2, -off}, {W - 0.03f, h, W}, covers[i]);
        // The pages are shifted by 0.02 towards +x and -z, so they stick out of the cover there
        // (0.01 and 0.025) and stay inside it on the other two sides. The -x side thus reads as
        // the spine.
        Box(t, {off + 0.02f, h * i + h / 2, -off - 0.02f}, {W - 0.05f, h * 0.7f, W + 0.01f}, Color::Rgb(0xFBF7EC));
    }
}
void Cake(Transform* t) {
    Cyl(t, 0, W, 0.28f, Color::Rgb(0xF7A8C0));
    Cyl(t, 0.28f, W, H - 0.28f, Color::Rgb(0xFFF5EA));
    // Twelve icing balls, 30 degrees apart, centred at 0.285 to cover the seam between the two
    // layers at 0.28.
    for (int i = 0; i < 12; ++i) {
        const float a = i * 3.14159265f / 6;
        Ball(t, {std::cos(a) * W * 0.5f, 0.285f, std::sin(a) * W * 0.5f}, Vec3(0.07f), Color::Rgb(0xFFF5EA));
    }
    Cyl(t, H - 0.004f, W * 0.5f, 0.006f, Color::Rgb(0xF0605D));
}
void Umbrella(Transform* t, Color canopy, Color stripe) {
    Cyl(t, 0, 0.3f, 0.03f, Shade(canopy, 0.8f));
    Cyl(t, 0, 0.05f, 0.34f, Color::Rgb(0xF7F3EA));
    // The canopy in rings that narrow to the top, in two colours.
    const float rings[][2] = {{W + 0.04f, 0.05f}, {W * 0.78f, 0.035f}, {W * 0.52f, 0.025f}, {W * 0.26f, 0.02f}};
    // Starts 0.02 below the top of the pole (0.34), so the canopy and pole overlap without a gap.
    // The rings then add 0.05, 0.035, 0.025 and 0.02, which brings y to 0.45; the tip fills the
    // rest, so H has to stay above that.
    float y = 0.32f;
    for (int i = 0; i < 4; ++i) {
        Cyl(t, y, rings[i][0], rings[i][1], i % 2 ? stripe : canopy);
        y += rings[i][1];
    }
    Cyl(t, y, 0.06f, H - y, canopy);
}
void Chair(Transform* t, Color wood, bool round) {
    const float legH = H - 0.08f;
    if (round) Cyl(t, legH, W, 0.08f, wood);
    else Box(t, {0, legH + 0.04f, 0}, {W, 0.08f, W}, wood);
    // Leg offset from the centre. Under a round seat a leg at 0.4 W on both axes would be 0.57 W
    // from the middle, beyond the 0.5 W edge; 0.3 W gives 0.42 W and keeps it under the seat.
    const float o = W * (round ? 0.3f : 0.4f);
    for (float x : {-o, o})
        for (float z : {-o, o}) Box(t, {x, legH / 2, z}, {0.07f, legH, 0.07f}, Shade(wood, 0.8f));
    // Cross rails on the -z and -x sides only, the two that face the camera.
    Box(t, {0, legH * 0.4f, -o}, {o * 2, 0.04f, 0.04f}, Shade(wood, 0.8f));
    Box(t, {-o, legH * 0.4f, 0}, {0.04f, 0.04f, o * 2}, Shade(wood, 0.8f));
}
void Mug(Transform* t, Color body, Color drink, bool saucer) {
    const float d = 0.64f;
    if (saucer) Cyl(t, 0, W, 0.04f, Color::Rgb(0xF7F3EA));
    // A saucer lifts the cup by 0.04 and shortens it by as much, so the top stays at H, level with
    // the collider.
    Cyl(t, saucer ? 0.04f : 0, d, H - (saucer ? 0.04f : 0), body);
    Cyl(t, H - 0.004f, d * 0.86f, 0.006f, drink);
    // The handle: a bar out on the left joined to the side by two arms.
    const float x = -d / 2 - 0.08f, y = H * 0.55f;
    // With d = 0.64 the bar is centred at x = -0.40. The arms run from -0.40 to -0.30 and so end
    // inside the cup, whose side is at -0.32.
    Box(t, {x, y, 0}, {0.04f, 0.2f, 0.05f}, body);
    for (float dy : {-0.08f, 0.08f}) Box(t, {x + 0.05f, y + dy, 0}, {0.1f, 0.04f, 0.05f}, body);
}
void Crate(Transform* t) {
    const Color wood = Color::Rgb(0xD9A066), plank = Color::Rgb(0xB07A45);
    Box(t, {0, H / 2, 0}, {W, H, W}, wood);
    // The frames are wider than the crate, so they show as bands around it. The upper one ends
    // 0.005 below H, which leaves the wood as the top surface.
    for (float y : {0.03f, H - 0.035f}) Box(t, {0, y, 0}, {W + 0.01f, 0.06f, W + 0.01f}, plank);
    for (float s : {-1.0f, 1.0f}) {
        Box(t, {s * (W / 2 - 0.03f), H / 2, -W / 2}, {0.06f, H, 0.02f}, plank);
        Box(t, {-W / 2, H / 2, s * (W / 2 - 0.03f)}, {0.02f, H, 0.06f}, plank);
    }
}
// Each band is a little wider than the one under it (0.96 W, W, W + 0.005); with equal diameters
// the label and stripe would flicker against the can.
void TinCan(Transform* t) {
    Cyl(t, 0, W * 0.96f, H, Color::Rgb(0xD8DEE9));
    Cyl(t, 0.08f, W, H - 0.16f, Color::Rgb(0xF0605D));
    Cyl(t, 0.18f, W + 0.005f, 0.06f, Color::Rgb(0xFFF5EA));
}
void Speaker(Transform* t) {
    const Color body = Color::Rgb(0x4A4F73), cone = Color::Rgb(0x2B2E45), ring = Color::Rgb(0x9EA6C9);
    Box(t, {0, H / 2, 0}, {W, H, W}, body);
    // The same front is put on the -x face and then on the -z face, so the speaker looks right
    // from both sides the camera sees. The cone is deeper than its ring (0.03 against 0.02) and
    // stands out in front of it.
    for (int side = 0; side < 2; ++side) {
        const bool alongX = side == 0;
        const Vec3 face = alongX ? Vec3(-W / 2, 0, 0) : Vec3(0, 0, -W / 2);
        SideDisc(t, face + Vec3(0, 0.26f, 0), 0.24f, 0.02f, ring, alongX);
        SideDisc(t, face + Vec3(0, 0.26f, 0), 0.17f, 0.03f, cone, alongX);
        SideDisc(t, face + Vec3(0, 0.09f, 0), 0.1f, 0.03f, cone, alongX);
    }
}
void Spool(Transform* t) {
    const Color wood = Color::Rgb(0xE3B778);
    Cyl(t, 0, W, 0.06f, wood);
    Cyl(t, 0.06f, W * 0.78f, H - 0.12f, Color::Rgb(0x9A7BE0));
    Cyl(t, H - 0.06f, W, 0.06f, wood);
}
// Builds one slab of the cube, a cell high, around the layer's own origin, so that turning the
// layer spins it in place about the vertical axis.
void RubikLayer(Transform* layer, float size) {
    const Color faces[] = {Color::Rgb(0xF0605D), Color::Rgb(0x4C8DFF), Color::Rgb(0xFFD66B), Color::Rgb(0x8ED46B)};
    const float h = size / 3, cell = size / 3;
    Box(layer, {0, 0, 0}, {size, h, size}, Color::Rgb(0x2B2E45));
    for (int f = 0; f < 4; ++f) {
        const Color c = faces[f];
        for (int i = -1; i <= 1; ++i) {
            Vec3 at, sz;
            const float o = size / 2 + 0.004f, s = cell * 0.84f;
            // Face order is -z, -x, +z, +x. Each side has a single colour, so a layer turned by a
            // quarter shows a neighbour's colour and the cube looks unsolved.
            switch (f) {
                case 0: at = {i * cell, 0, -o}, sz = {s, h * 0.84f, 0.01f}; break;
                case 1: at = {-o, 0, i * cell}, sz = {0.01f, h * 0.84f, s}; break;
                case 2: at = {i * cell, 0, o}, sz = {s, h * 0.84f, 0.01f}; break;
                default: at = {o, 0, i * cell}, sz = {0.01f, h * 0.84f, s}; break;
            }
            Box(layer, at, sz, c);
        }
    }
}
void Rubik(Transform* t) {
    // The cube is smaller than the other stages. The same W * 0.6 stands in its Defs row and in
    // the collider height in BuildStage; change all three together, or the piece will land above
    // or inside the model.
    const float size = W * 0.6f, h = size / 3;
    // Solved when the middle layer (turned a quarter at each reset) turns back.
    for (int i = 0; i < 3; ++i) {
        GameObject* layer = GameObject::Create(i == 1 ? "Box_028_up" : "Layer", t);
        layer->transform()->setLocalPosition({0, h * i + h / 2, 0});
        RubikLayer(layer->transform(), size);
    }
    // The nine top tiles hang on the stage itself and not on a layer, so they stay put when the
    // middle layer turns.
    for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z)
            Box(t, {x * size / 3, size - 0.002f, z * size / 3}, {size / 3 * 0.84f, 0.008f, size / 3 * 0.84f}, Color::Rgb(0xFFFFFF));
}
void Piano(Transform* t) {
    const Color black = Color::Rgb(0x2B2E45), white = Color::Rgb(0xFBF7EC);
    Box(t, {0, 0.15f, 0}, {W, 0.3f, W}, black);
    // The keyboard hangs under an object of its own at y = 0.3, so it can be moved as one piece
    // above the fixed base. Positions below are relative to that object.
    GameObject* up = GameObject::Create("Box_030_up", t);
    up->transform()->setLocalPosition({0, 0.3f, 0});
    Transform* u = up->transform();
    Box(u, {0, 0.075f, 0}, {W, 0.15f, W}, white);
    for (int i = 0; i < 7; ++i) {
        // Centre of key i of seven: i = 0 gives half a key in from the left edge, i = 3 gives 0.
        const float x = -W / 2 + W / 7 * (i + 0.5f);
        Box(u, {x, 0.075f, -W / 2 - 0.003f}, {W / 7 - 0.012f, 0.14f, 0.006f}, Color::Rgb(0xFFFFFF));
        // A black key sits on the border between key i and the next. There is none after the third
        // and the seventh, as in a real octave, which leaves five.
        if (i % 7 != 2 && i % 7 != 6) Box(u, {x + W / 14, 0.11f, -W / 2 - 0.008f}, {W / 14, 0.08f, 0.012f}, black);
        Box(u, {-W / 2 - 0.003f, 0.075f, x}, {0.006f, 0.14f, W / 7 - 0.012f}, Color::Rgb(0xFFFFFF));
    }
    Box(u, {0, 0.149f, 0}, {W * 0.8f, 0.004f, 0.05f}, Color::Rgb(0xF0605D));
}
void Robot(Transform* t) {
    const Color body = Color::Rgb(0xA9C8E8), dark = Color::Rgb(0x3B3F6E);
    Box(t, {0, H / 2, 0}, {W, H, W}, body);
    SideDisc(t, {-0.15f, 0.3f, -W / 2}, 0.12f, 0.02f, dark, false);
    SideDisc(t, {0.15f, 0.3f, -W / 2}, 0.12f, 0.02f, dark, false);
    SideDisc(t, {-W / 2, 0.3f, -0.15f}, 0.12f, 0.02f, dark, true);
    SideDisc(t, {-W / 2, 0.3f, 0.15f}, 0.12f, 0.02f, dark, true);
    // The mouth has its own object placed on the -z face, so it can be moved apart from the body.
    // The box inside reaches from the face to 0.02 in front of it.
    GameObject* mouth = GameObject::Create("Box_029_up", t);
    mouth->transform()->setLocalPosition({0, 0.12f, -W / 2});
    Box(mouth->transform(), {0, 0, -0.01f}, {0.36f, 0.07f, 0.02f}, Color::Rgb(0xF0605D));
    Box(t, {0, H - 0.004f, 0}, {W * 0.9f, 0.01f, W * 0.9f}, Shade(body, 1.05f));
}
void Dice(Transform* t) {
    const Color pip = Color::Rgb(0xF0605D), dot = Color::Rgb(0x2B2E45);
    Box(t, {0, H / 2, 0}, {W, H, W}, Color::Rgb(0xFBF7EC));
    Cyl(t, H - 0.002f, 0.14f, 0.006f, pip);
    // Three dots on a falling diagonal: k = -1 is left and high, 0 is the middle, 1 is right and
    // low. The -x face below gets two, and the top a single red one.
    for (float k : {-1.0f, 0.0f, 1.0f}) SideDisc(t, {k * 0.2f, H / 2 - k * 0.12f, -W / 2}, 0.09f, 0.01f, dot, false);
    for (float k : {-1.0f, 1.0f}) SideDisc(t, {-W / 2, H / 2 + k * 0.12f, k * 0.2f}, 0.09f, 0.01f, dot, true);
}
void Bucket(Transform* t) {
    Cyl(t, 0, W * 0.9f, H, Color::Rgb(0x6FB7FF));
    Cyl(t, H - 0.05f, W, 0.05f, Color::Rgb(0x4C8DFF));
    Cyl(t, 0, W * 0.92f, 0.04f, Color::Rgb(0x4C8DFF));
    // The water is narrower than the rim (0.86 W against W), so a ring of the rim stays visible
    // around it.
    Cyl(t, H - 0.004f, W * 0.86f, 0.006f, Color::Rgb(0x9EE6FF));
}
void Television(Transform* t) {
    const Color body = Color::Rgb(0xFFAE5C), screen = Color::Rgb(0x3B3F6E);
    Box(t, {0, H / 2, 0}, {W, H, W}, body);
    // Both screens are moved 0.05 away from the shared front corner, which leaves a strip beside
    // it for the knobs.
    Box(t, {0.05f, H / 2 + 0.02f, -W / 2 - 0.004f}, {W * 0.62f, H * 0.6f, 0.01f}, screen);
    Box(t, {-W / 2 - 0.004f, H / 2 + 0.02f, 0.05f}, {0.01f, H * 0.6f, W * 0.62f}, screen);
    for (float y : {0.3f, 0.18f}) SideDisc(t, {-W / 2 + 0.1f, y, -W / 2}, 0.06f, 0.02f, Color::Rgb(0xFBF7EC), false);
}
void PaperRoll(Transform* t) {
    Cyl(t, 0, W, H, Color::Rgb(0xFBF7EC));
    // The hole is only painted on: a brown disc ends at H + 0.004 and a smaller dark one at H +
    // 0.005, so the dark disc shows inside a brown ring.
    Cyl(t, H - 0.004f, W * 0.32f, 0.008f, Color::Rgb(0xB8A58C));
    Cyl(t, H - 0.003f, W * 0.24f, 0.008f, Color::Rgb(0x6E5E4A));
}

// The stage table, built on the first call and then shared. A row's position is its template
// index, so a row inserted in the middle renumbers the ones after it: the cube is row 20 and
// becomes "Stage_21". There must be at least JumpPoolStage::STAGE_CNT rows.
const std::vector<StageDef>& Defs() {
    using K = E_StageType;
    static const std::vector<StageDef> defs = [] {
        // Helpers that turn a colour into a model function. The colour is captured by value
        // because the result outlives this lambda.
        auto box = [](uint32_t rgb) { return [rgb](Transform* t) { PlainBox(t, Color::Rgb(rgb)); }; };
        auto cyl = [](uint32_t rgb) { return [rgb](Transform* t) { PlainCyl(t, Color::Rgb(rgb)); }; };
        std::vector<StageDef> d = {
            {K::CubeNormal, false, W, box(0xF4F1EA), {}},
            {K::CylinderNormal, true, W, cyl(0xF4F1EA), {}},
            {K::CubeNormal, false, W, box(0xFF8A7A), {}},
            {K::CylinderNormal, true, W, cyl(0x4CC3B5), {}},
            {K::CubeNormal, false, W, box(0x6FB7FF), {}},
            {K::CubeNormal, false, W, box(0xB89CFF), {}},
            {K::CylinderNormal, true, W, cyl(0xFFAE5C), {}},
            {K::CubeSpecial, false, W, GiftBox, {}},
            {K::CylinderSpecial, true, W, Drum, {}},
            {K::CubeSpecial, false, W, Books, {}},
            {K::CylinderSpecial, true, W, Cake, {}},
            {K::Unbrella, true, W + 0.04f, [](Transform* t) { Umbrella(t, Color::Rgb(0xF0605D), Color::Rgb(0xFBF7EC)); }, {}},
            {K::Chair, false, W, [](Transform* t) { Chair(t, Color::Rgb(0xD9A066), false); }, {}},
            {K::Cup, true, 0.64f, [](Transform* t) { Mug(t, Color::Rgb(0xFBF7EC), Color::Rgb(0x8B5A3C), false); }, {}},
            {K::CubeNormal, false, W, box(0x8ED46B), {}},
            {K::CylinderNormal, true, W, cyl(0x9A7BE0), {}},
            {K::CubeSpecial, false, W, Crate, {}},
            {K::CylinderSpecial, true, W, TinCan, {}},
            {K::CubeSpecial, false, W, Speaker, {}},
            {K::CylinderSpecial, true, W, Spool, {}},
            {K::MoFang, false, W * 0.6f, Rubik, [](GameObject* go) -> StageBase* { return go->AddComponent<StageMofang>(); }},
            {K::CubeNormal, false, W, box(0x8C9BB8), {}},
            {K::CylinderNormal, true, W, cyl(0x9EE6C9), {}},
            {K::CubeSpecial, false, W, Dice, {}},
            {K::CylinderSpecial, true, W, Bucket, {}},
            {K::Chair, true, W, [](Transform* t) { Chair(t, Color::Rgb(0x8ED46B), true); }, {}},
            {K::Cup, true, 0.64f, [](Transform* t) { Mug(t, Color::Rgb(0xFFD66B), Color::Rgb(0xFF9F43), false); }, {}},
            {K::Unbrella, true, W + 0.04f, [](Transform* t) { Umbrella(t, Color::Rgb(0x4CC3B5), Color::Rgb(0xFFD66B)); }, {}},
            {K::Piano, false, W, Piano, [](GameObject* go) -> StageBase* { return go->AddComponent<StagePiano>(); }},
            {K::Robot, false, W, Robot, [](GameObject* go) -> StageBase* { return go->AddComponent<StageRobot>(); }},
            {K::CubeSpecial, false, W, Television, {}},
            {K::CylinderSpecial, true, W, PaperRoll, {}},
            {K::Cup, true, 0.64f, [](Transform* t) { Mug(t, Color::Rgb(0x6FB7FF), Color::Rgb(0xC98F5A), true); }, {}},
        };
        return d;
    }();
    return defs;
}

// Builds one stage from row k. The index is not checked here, unlike in KindOf, so k has to be a
// valid row. The model is hung on last: code that runs while the component is being added finds no
// child objects yet.
GameObject* BuildStage(int k) {
    const StageDef& def = Defs()[static_cast<size_t>(k)];
    GameObject* go = GameObject::Create("Stage_" + std::to_string(k + 1));
    go->tag = "Jump_Stage";
    go->layer = look::kStageLayer;
    StageBase* stage = def.make ? def.make(go) : go->AddComponent<StageBase>();
    // Set for the plain component only; a component from `make` is left with the StageType it has
    // by itself.
    if (!def.make) stage->StageType = def.kind;
    const float h = def.kind == E_StageType::MoFang ? W * 0.6f : H;
    if (def.round) {
        auto* c = go->AddComponent<engine::CylinderCollider>();
        c->setRadius(def.width / 2);
        c->setHeight(h);
        // Half the height as centre puts the collider's base at the stage's origin and its top at
        // h, the surface the piece lands on.
        c->setCenter({0, h / 2, 0});
    } else {
        auto* c = go->AddComponent<engine::BoxCollider>();
        c->setSize({def.width, h, def.width});
        c->setCenter({0, h / 2, 0});
    }
    def.model(go->transform());
    return go;
}

// A soft shadow lying on the floor, its depth along z.
GameObject* BuildShadow(const char* name, engine::render::ShapeKind kind, Vec2 size, float alpha) {
    GameObject* go = GameObject::Create(name);
    // Shapes are drawn upright in the xy plane; a quarter turn about x lays this one flat.
    go->transform()->setLocalEulerAngles({90, 0, 0});
    auto* s = go->AddComponent<engine::render::ShapeRenderer>();
    s->style.kind = kind;
    s->style.cornerRadius = 0.08f;
    s->style.softness = 0.08f;
    s->size = size;
    s->setColor(Color(0.25f, 0.18f, 0.1f, alpha));
    s->sortingOrder = -10;
    return go;
}

// A white disc of unit size, so its scale equals its diameter. It starts hidden, and unlike a
// shadow it is given no rotation here. Its sorting order of 5 puts it above the shadows at -10.
GameObject* BuildCentreMarker() {
    GameObject* go = GameObject::Create("JumpArriveCenter");
    auto* s = go->AddComponent<engine::render::ShapeRenderer>();
    s->style.kind = engine::render::ShapeKind::Circle;
    s->size = {1, 1};
    s->setColor(Color(1, 1, 1, 0.9f));
    s->sortingOrder = 5;
    go->SetActive(false);
    return go;
}

// ---------------------------------------------------------------- the piece

engine::render::ParticleSystem* Sparkle(Transform* parent, const char* name, Color from, Color to) {
    // Shared settings for the piece's particle effects; callers change what differs after this
    // returns. At 24 per second and at most 0.7 s of life about 17 particles are alive at once,
    // well below the limit of 60.
    GameObject* go = GameObject::Create(name, parent);
    auto* p = go->AddComponent<engine::render::ParticleSystem>();
    p->startColor = from;
    p->endColor = to;
    p->startSize = {0.03f, 0.06f};
    p->endSize = 0.3f;
    p->startLifetime = {0.4f, 0.7f};
    p->startSpeed = {0.3f, 0.7f};
    p->coneAngle = 120;
    p->emitRadius = 0.12f;
    p->rateOverTime = 24;
    p->maxParticles = 60;
    return p;
}

// Builds the piece and returns its root, not the object that carries JumpPlayer. The piece's
// origin is at its foot and it hangs 0.21 below the root. With a height of 0.42 that puts the root
// at its middle, so turning the root spins the piece about its centre.
GameObject* BuildPiece() {
    GameObject* root = GameObject::Create("PlayerRoot");
    root->transform()->setLocalPosition({0, 5, 0});
    GameObject* piece = GameObject::Create("Player", root->transform());
    piece->transform()->setLocalPosition({0, -0.21f, 0});
    Transform* t = piece->transform();
    const Color body = look::kPiece;
    Cyl(t, 0, 0.2f, 0.05f, body);
    // Calls Part directly, so 0.11 is already the half height: the body runs from 0.05, the top of
    // the base, to 0.27, where the collar sits.
    Part(t, PrimitiveType::Cylinder, {0, 0.16f, 0}, {0.13f, 0.11f, 0.13f}, Shade(body, 1.1f));
    Ball(t, {0, 0.05f, 0}, {0.2f, 0.06f, 0.2f}, body);
    Ball(t, {0, 0.27f, 0}, {0.16f, 0.05f, 0.16f}, body);
    Ball(t, {0, 0.35f, 0}, Vec3(0.15f), Shade(body, 1.15f));
    auto* rb = piece->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so physics leaves the piece hanging at its start height until
    // other code moves it or changes these settings.
    rb->setIsKinematic(true);
    rb->setUseGravity(false);
    auto* col = piece->AddComponent<engine::CylinderCollider>();
    col->setRadius(0.09f);
    col->setHeight(0.42f);
    col->setCenter({0, 0.21f, 0});
    auto* player = piece->AddComponent<JumpPlayer>();
    player->Factor = 1.6f;

    auto* charge = Sparkle(t, "ParticleReadyJump", Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0));
    charge->gameObject()->SetActive(false);
    auto* arrive = Sparkle(t, "ParticleArrive", Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0));
    // A single puff: no steady stream, just 14 particles at time 0, and no loop.
    arrive->loop = false;
    arrive->rateOverTime = 0;
    arrive->bursts = {{0, 14}};
    arrive->duration = 0.5f;
    arrive->gameObject()->SetActive(false);
    auto* piano = Sparkle(t, "ParticlePiano", Color::Rgb(0xFFD66B), Color(1, 0.5f, 0.6f, 0));
    piano->transform()->setLocalPosition({0, 0.4f, 0});
    piano->gameObject()->SetActive(false);

    GameObject* ring = GameObject::Create("AnimArriveCenter", t);
    auto* rs = ring->AddComponent<engine::render::ShapeRenderer>();
    rs->style.kind = engine::render::ShapeKind::Ring;
    rs->style.thickness = 0.06f;
    rs->size = {1, 1};
    ring->SetActive(false);
    GameObject::Create("TrailTarget", t)->transform()->setLocalPosition({0, 0.2f, 0});
    return root;
}

// ---------------------------------------------------------------- screens

// The corner buttons' soft dark disc.
constexpr Color kCornerDisc(0.23f, 0.25f, 0.43f, 0.35f);

// The house icon is put together from plain shapes. House and door both end at y = -22, and the
// roof reaches 7 units down over the house, so no gap shows. The door has the disc's colour but is
// opaque, since the house lies behind it.
ui::Button* HomeButton(Transform* parent) {
    auto* b = Kit::RoundControl<ui::Button>(parent, "ButtonExit", {1, 1}, {-176, -70}, 88, kCornerDisc);
    Transform* rt = b->transform();
    ui::Image* roof = Kit::ShapeAt(rt, "Roof", {46, 30}, {0, 10}, theme::kText, ui::ShapeKind::Polygon);
    roof->sides = 3;
    Kit::ShapeAt(rt, "House", {30, 24}, {0, -10}, theme::kText, ui::ShapeKind::Rect);
    Kit::ShapeAt(rt, "Door", {10, 14}, {0, -15}, Color(0.23f, 0.25f, 0.43f, 1), ui::ShapeKind::Rect);
    return b;
}

// Taps on the video card around the button count towards the ad-click revive.
class AdClick : public engine::Component {
public:
    // Filled in by BuildPlayAgain after the component has been added, so the click handler reads
    // it at each click and does nothing while it is empty.
    engine::Handle<JumpNew_ButtonFreeRevive> revive;
    Subscriptions subs_;
    void Awake() override {
        if (auto* b = GetComponent<ui::Button>()) subs_.Bind(b, b->onClick, [this] {
            if (revive) revive->ClickAdsToRevive();
        });
    }
};

GameObject* BuildPlayAgain(Transform* canvas) {
    MiniGamesHall::PlayAgainLook look;
    look.texts = "Jump/";
    look.reliveName = "ButtonRelive";
    look.freeReviveName = "ButtonFreeRevive";
    look.cardHeight = 940;
    look.raise = 20;
    look.coinY = -10;
    look.buttonsY = -330;
    look.band = look::kAccent;
    look.videoCard = true;
    look.advertInk = kInk;
    look.reofferVideo = false;  // the panel frees the video itself
    auto panel = MiniGamesHall::BuildPlayAgainPanel<JumpNew_ButtonRelive, JumpNew_ButtonFreeRevive>(canvas, look);
    // The cast holds because the panel was built with JumpNew_ButtonFreeRevive as its second
    // template argument; change the two together.
    panel.videoCard->gameObject()->AddComponent<AdClick>()->revive =
        static_cast<JumpNew_ButtonFreeRevive*>(panel.freeRevive);
    return panel.root;
}

}  // namespace

// Tells the kind of a template without building it. An index outside the table, negative or past
// the last row, counts as CubeNormal.
E_StageType HopScene::KindOf(int templateIndex) {
    const auto& d = Defs();
    if (templateIndex < 0 || templateIndex >= static_cast<int>(d.size())) return E_StageType::CubeNormal;
    return d[static_cast<size_t>(templateIndex)].kind;
}

void HopScene::Register(engine::Registry& r) {
    r.Scene("JumpNew", Build);
    // k is captured by value, because the builder runs long after the loop has ended.
    for (int k = 0; k < JumpPoolStage::STAGE_CNT; ++k)
        r.Template(JumpPoolStage::TemplatePath(k), [k] { return BuildStage(k); });
    using engine::render::ShapeKind;
    // Shadow sizes are width by depth along z, a little wider than the stage they belong to: the
    // cup's is 0.7 for a cup of 0.64.
    r.Template("Jump/Shadow/ShadowCube", [] { return BuildShadow("ShadowCube", ShapeKind::RoundedRect, {W + 0.06f, 0.95f}, 0.22f); });
    r.Template("Jump/Shadow/ShadowCylinder", [] { return BuildShadow("ShadowCylinder", ShapeKind::Circle, {W + 0.06f, 0.95f}, 0.22f); });
    r.Template("Jump/Shadow/ShadowUmbrella", [] { return BuildShadow("ShadowUmbrella", ShapeKind::Circle, {W + 0.12f, 0.7f}, 0.2f); });
    r.Template("Jump/Shadow/ShadowChair", [] { return BuildShadow("ShadowChair", ShapeKind::RoundedRect, {W + 0.04f, 0.9f}, 0.15f); });
    r.Template("Jump/Shadow/ShadowCup", [] { return BuildShadow("ShadowCup", ShapeKind::Circle, {0.7f, 0.62f}, 0.22f); });
    r.Template("Jump/JumpArriveCenter", BuildCentreMarker);
}

// beforePos is static and so outlives the scene; without this a new game would start with the
// position left by the last one.
void HopScene::ResetStatics() { JumpPlayer::beforePos = {0, 0, 0}; }

// Physics is installed and the layers are named before any collider or body is created. GameMgr is
// added early but gets its handles throughout this function, so it must not use them until Build
// has finished.
void HopScene::Build() {
    engine::Physics::Install();
    engine::LayerMask::SetLayerName(look::kStageLayer, "JumpStage");
    engine::LayerMask::SetLayerName(look::kGroundLayer, "JumpGround");

    GameObject* root = GameObject::Create("GameMgr");
    auto* gm = root->AddComponent<GameMgr>();
    gm->SoundStart = Kit::SoundClip("JumpStart");
    gm->SoundEnd = Kit::SoundClip("JumpDead");
    gm->SoundDunxia = Kit::SoundClip("JumpDunXia");
    gm->AudioMusic = GameObject::Create("AudioMusic", root->transform())->AddComponent<engine::AudioSource>();
    gm->AudioArriveCenter = GameObject::Create("AudioArriveCenter", root->transform())->AddComponent<engine::AudioSource>();
    gm->AudioArriveCenter->setClip(Kit::SoundClip("JumpArrive"));
    gm->AudioStageDown = GameObject::Create("AudioStageDown", root->transform())->AddComponent<engine::AudioSource>();
    gm->AudioStageDown->setClip(Kit::SoundClip("stage_down"));

    auto* camera = Kit::MainCamera(3.0f, Color::Rgb(0xE8C493));
    GameObject* cam = camera->gameObject();
    camera->nearClipPlane = 0.01f;
    camera->farClipPlane = 100;
    cam->transform()->setEulerAngles({36, 45, 0});
    // Matches GameMgr's starting direction, which is x.
    cam->transform()->setPosition(gm->_cameraRelativePositionX);
    gm->TransCamera = cam->transform();

    GameObject* sun = GameObject::Create("Directional Light");
    sun->AddComponent<engine::render::Light>()->intensity = 0.62f;
    // The light stands at the origin, so the target point is simply its direction: down, towards
    // +x and -z. Tops and -x sides are lit while -z sides get only the ambient light, which makes
    // the two visible sides differ.
    sun->transform()->LookAt({0.45f, -1, -0.55f});
    engine::render::Light::ambient = Color(0.5f, 0.48f, 0.46f);

    // The floor follows the piece; the ground under it ends a fall.
    GameObject* env = GameObject::Create("Env");
    GameObject* plane = engine::render::CreatePrimitive(PrimitiveType::Quad, "Plane", env->transform());
    plane->transform()->setLocalEulerAngles({90, 0, 0});
    plane->transform()->setLocalScale(Vec3(80));
    auto* floor = plane->GetComponent<MeshRenderer>();
    // Unlit, so the floor shows exactly the colour it is given. That is also the camera's
    // background colour, and the edge of the floor does not stand out.
    floor->lit = false;
    floor->setColor(Color::Rgb(0xE8C493));
    GameObject* ground = GameObject::Create("Ground", env->transform());
    ground->tag = "Jump_Ground";
    ground->layer = look::kGroundLayer;
    auto* gc = ground->AddComponent<engine::BoxCollider>();
    gc->setSize({200, 1, 200});
    // The box is 1 thick and centred at -0.5, so its top is at y = 0, level with the visible
    // floor.
    gc->setCenter({0, -0.5f, 0});

    GameObject::Create("StageRoot");
    GameObject::Create("StageShadowRoot")->AddComponent<JumpPoolShadow>();

    GameObject* trailRoot = GameObject::Create("TrailRoot");
    GameObject* trail = GameObject::Create("Trail", trailRoot->transform());
    auto* streak = trail->AddComponent<engine::render::ShapeRenderer>();
    streak->style.kind = engine::render::ShapeKind::Capsule;
    streak->size = {0.05f, 0.16f};
    // The pivot is at the middle of one end, so a longer streak grows in one direction only.
    streak->pivot = {0.5f, 0};
    streak->setColor(Color(1, 1, 1, 0.55f));  // the controller finds the root by name, then hides it

    GameObject* piece = BuildPiece();
    // BuildPiece returns the root; the component is on its child "Player".
    gm->Player = piece->transform()->Find("Player")->gameObject()->GetComponent<JumpPlayer>();

    ui::Canvas* canvas = ui::CreateCanvas("Canvas");
    Transform* c = canvas->transform();
    gm->LabelTotalScore =
        Kit::LabelAt(c, "TextTotalScore", "0", 96, {0, 1}, {170, -110}, {260, 120}, kInk, ui::TextAnchor::MiddleLeft);
    gm->LabelTotalScore->shadow = false;
    ui::Text* plus = Kit::LabelAt(c, "TextScore", "+1", theme::kFontTitle, {0, 0}, {360, 640}, {200, 60}, kInk);
    plus->shadow = false;
    plus->gameObject()->SetActive(false);
    gm->LabelScore = plus;
    ui::Text* info = Kit::LabelAt(c, "TextJumpInfo", "", theme::kFontSmall, {0, 0}, {200, 120}, {360, 120}, kInk);
    info->shadow = false;
    info->gameObject()->SetActive(false);  // a developer read-out; players do not see it
    gm->LabelJumpInfo = info;
    gm->SoundToggle = Kit::SpeakerToggle(c, {1, 1}, {-70, -70}, kCornerDisc);
    gm->ExitBtn = HomeButton(c);
    gm->GoUIPlayAgain = BuildPlayAgain(c);
    gm->tipUI = TipUI::Build(c);
}

}  // namespace MiniGamesJump
