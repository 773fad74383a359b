/*
 * Builds the star game's scene in code and registers the named templates that the running game
 * makes copies of. Build creates the camera with its sky, the board root with its two booster
 * markers, and the game manager. The manager is given template names rather than objects, so the
 * strings set in Build have to match those passed to Register. The helpers share one scale of
 * sorting orders, from the sky at -20 up to the pops at 40, which decides what covers what.
 */
#include "games/star/StarScene.h"

#include <string>

#include "core/kit/WorldLabel.h"
#include "core/windows/UIMgr.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "games/star/GameMgrStar.h"
#include "games/star/MatchMgr.h"
#include "games/star/StarWindows.h"
#include "games/star/TouchMgr.h"

namespace MiniGamesStar {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::render::ParticleSystem;
using engine::render::ShapeKind;
using engine::render::ShapeRenderer;

// The star game's palette: a deep night sky behind bright tiles.
constexpr Color kSkyTop = Color::Rgb(0x1B1F4B);
constexpr Color kSkyFoot = Color::Rgb(0x3A1F5C);

// The position is local to the parent. The returned component belongs to the new object, and
// callers use it to go on styling the shape or to hang children on its transform.
ShapeRenderer* Shape(Transform* parent, const std::string& name, Vec2 size, Vec3 at, Color colour, ShapeKind kind,
                     int order = 0) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->setLocalPosition(at);
    auto* r = go->AddComponent<ShapeRenderer>();
    r->size = size;
    r->style.kind = kind;
    r->setColor(colour);
    r->sortingOrder = order;
    return r;
}

// A tile as the stars are drawn: the brush menu's entries.
void MenuTile(Transform* parent, const std::string& name, Vec3 at, const StarSprite& look, bool cancel) {
    ShapeRenderer* tile = Shape(parent, name, {62, 62}, at, look.rim, ShapeKind::RoundedRect, 30);
    tile->style.cornerRadius = 14;
    tile->style.gradient = engine::render::Gradient::Linear;
    tile->style.color2 = look.tile;
    // The cancel tile keeps the same rounded body but replaces both gradient colours, so nothing
    // of the passed look remains visible on it.
    if (cancel) {
        tile->setColor(Color::Rgb(0x4A4F7A));
        tile->style.color2 = Color::Rgb(0x6A6FA0);
        // Two bars through the tile's centre, turned 45 degrees either way, form the X.
        for (float angle : {45.0f, -45.0f}) {
            ShapeRenderer* bar = Shape(tile->transform(), "Cross", {36, 8}, {0, 0, 0}, Color::White(), ShapeKind::Capsule, 31);
            bar->transform()->setLocalEulerAngles({0, 0, angle});
        }
        // Leaving here keeps the star glyph off the cancel tile.
        return;
    }
    ShapeRenderer* glyph = Shape(tile->transform(), "Glyph", {36, 36}, {0, -1, 0}, look.glyph, ShapeKind::Star, 31);
    glyph->style.sides = 5;
    glyph->style.innerRatio = 0.48f;
}

// Both markers hang under the star root, so they are placed in board coordinates. Their parts are
// offset from the marker's own origin, which leaves that origin free to sit on a target star, and
// their orders of 29 to 32 keep them above the board at -2.
void BuildBoosterMarkers(Transform* starRoot) {
    GameObject* menu = GameObject::Create("ChangeColor", starRoot);
    ShapeRenderer* card = Shape(menu->transform(), "Card", {380, 92}, {0, 70, 0}, Color(0.1f, 0.1f, 0.25f, 0.92f),
                                ShapeKind::RoundedRect, 29);
    card->style.cornerRadius = 24;
    const auto& atlas = StarAtlas();
    // Tile centres run -144, -72, 0, 72, 144. At 62 wide they leave gaps of 10, and the outer
    // edges at 175 stay inside the card's half width of 190. The fifth tile is the cancel one.
    for (int i = 0; i < 5; ++i)
        MenuTile(menu->transform(), "Item" + std::to_string(i + 1), {-144.0f + 72 * i, 70, 0}, atlas[static_cast<size_t>(i % 5)],
                 i == 4);
    // The card's lower edge is at 70 - 46 = 24 and the arrow's box reaches up to 16 + 11 = 27, so
    // the two overlap slightly and read as one bubble.
    ShapeRenderer* arrow = Shape(menu->transform(), "Arrow", {30, 22}, {0, 16, 0}, Color(0.1f, 0.1f, 0.25f, 0.92f),
                                 ShapeKind::Polygon, 29);
    arrow->style.sides = 3;
    arrow->transform()->setLocalEulerAngles({0, 0, 180});

    // The hammer leans over its target from the upper right (mirrored on the right half).
    GameObject* hammer = GameObject::Create("Hammer", starRoot);
    // Offset and tilt sit on this child, so handle, head and band lean as one piece while the
    // parent's own transform stays free for placing the marker.
    GameObject* tool = GameObject::Create("Tool", hammer->transform());
    tool->transform()->setLocalPosition({40, 44, 0});
    tool->transform()->setLocalEulerAngles({0, 0, 35});
    Shape(tool->transform(), "Handle", {12, 64}, {0, -12, 0}, Color::Rgb(0xC98B4E), ShapeKind::Capsule, 30);
    ShapeRenderer* head = Shape(tool->transform(), "Head", {54, 26}, {0, 26, 0}, Color::Rgb(0xB8C2D8), ShapeKind::RoundedRect, 31);
    head->style.cornerRadius = 6;
    // The band is exactly as tall as the head and shares its centre, so it needs the higher order
    // to show on top of it.
    Shape(tool->transform(), "Band", {10, 26}, {0, 26, 0}, Color::Rgb(0x7F8AA6), ShapeKind::Rect, 32);
}

// The text starts empty, so a copy shows nothing until its user writes a number into it.
GameObject* BuildScoreLabel() {
    return Kit::WorldLabel(nullptr, "ScoreLabel", "", 34, Color::White(), 12, 1)->gameObject();
}

// The type's numeric value picks the atlas entry, so the enum and the atlas have to keep the same
// order.
GameObject* BuildPop(E_StarType type) {
    GameObject* go = GameObject::Create(std::string("Pop_") + StarTypeName(type));
    auto* ps = go->AddComponent<ParticleSystem>();
    const StarSprite& look = StarAtlas()[static_cast<size_t>(type)];
    ps->loop = false;
    // A copy stays silent until someone calls Play on it.
    ps->playOnAwake = false;
    ps->duration = 1;
    // With a zero rate, the burst entry below is the sole source of particles.
    ps->rateOverTime = 0;
    ps->bursts = {{0, 12}};
    ps->startLifetime = {0.45f, 0.8f};
    ps->startSpeed = {140, 380};
    ps->startSize = {12, 26};
    ps->gravity = 700;
    ps->startColor = look.tile;
    // Fading to the same colour at zero alpha lets the pieces vanish without shifting hue on the
    // way.
    ps->endColor = look.tile.WithAlpha(0);
    ps->endSize = 0.3f;
    ps->shape = engine::render::ShapeStyle{ShapeKind::Star};
    ps->shape.sides = 5;
    ps->sortingOrder = 40;
    // Twice the burst of 12, so a replay can overlap pieces still in flight.
    ps->maxParticles = 24;
    return go;
}

// A slow shower of small shapes for the windows' backgrounds.
GameObject* BuildDrift(const std::string& name, Color a, Color b, ShapeKind kind, float rate, float speed, float gravity,
                       float radius) {
    GameObject* go = GameObject::Create(name);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = true;
    // Unlike the pops, a drift starts by itself and loops.
    ps->playOnAwake = true;
    ps->duration = 2;
    ps->rateOverTime = rate;
    ps->startLifetime = {2.5f, 4};
    // Speeds spread from half the given value up to the full one: 40 gives 20 to 40.
    ps->startSpeed = {speed * 0.5f, speed};
    ps->startSize = {6, 16};
    ps->gravity = gravity;
    ps->emitRadius = radius;
    ps->startColor = a;
    ps->endColor = b;
    ps->endSize = 0.6f;
    ps->shape = engine::render::ShapeStyle{kind};
    ps->shape.sides = 4;
    ps->sortingOrder = -5;
    // The densest drift registered here emits 24 a second. With lifetimes of 2.5 to 4 seconds,
    // 3.25 on average, about 78 are alive at once, just under this cap.
    ps->maxParticles = 80;
    return go;
}

// The sky is a child of the camera, so it follows every camera move. Local z 20 under a camera at
// -10 gives world z 10, well inside the clip range, and the faint stars at 19 sit just in front of
// it.
void BuildSky(Transform* camera) {
    // The sky behind everything, a little larger than any view.
    ShapeRenderer* sky = Shape(camera, "Sky", {1600, 2600}, {0, 0, 20}, kSkyFoot, ShapeKind::Rect, -20);
    sky->style.gradient = engine::render::Gradient::Linear;
    sky->style.color2 = kSkyTop;
    sky->style.gradientAngle = 90;
    // A few fixed faint stars.
    const Vec3 dots[] = {{-300, 560, 19}, {-180, 480, 19}, {250, 600, 19}, {320, 420, 19}, {-60, 620, 19},
                         {120, 520, 19},  {-330, 330, 19}, {200, 300, 19}, {-240, 250, 19}, {300, 520, 19}};
    int i = 0;
    for (const Vec3& d : dots) {
        // Sizes cycle through 6, 10 and 14 by index, so the pattern is the same on each run.
        float s = 6.0f + static_cast<float>(i++ % 3) * 4;
        ShapeRenderer* dot = Shape(camera, "Twinkle", {s, s}, d, Color(1, 1, 1, 0.35f), ShapeKind::Star, -19);
        dot->style.sides = 4;
        dot->style.innerRatio = 0.35f;
    }
}
}  // namespace

void StarScene::Register(engine::Registry& r) {
    r.Scene("Star", Build);
    r.Template("Star/ScoreLabel", BuildScoreLabel);
    // The cast relies on the star types being numbered from 0 without gaps up to kStarTypeCount.
    for (int t = 0; t < kStarTypeCount; ++t) {
        auto type = static_cast<E_StarType>(t);
        // The builder runs later, after the loop has ended, so it captures the type by value.
        r.Template(std::string("Star/Particle/") + StarTypeName(type), [type] { return BuildPop(type); });
    }
    r.Template("Star/Effect/Star", [] {
        return BuildDrift("ParticleStar", Color(1, 0.95f, 0.7f, 0.9f), Color(1, 1, 1, 0), ShapeKind::Star, 6, 40, -20, 300);
    });
    r.Template("Star/Effect/Point", [] {
        return BuildDrift("ParticlePoint", Color(0.7f, 0.8f, 1, 0.7f), Color(0.7f, 0.8f, 1, 0), ShapeKind::Circle, 10, 30, -10, 340);
    });
    // A small radius, high speed and no gravity make this one stream outwards from the centre,
    // where the others start spread over a radius of 300 or more.
    r.Template("Star/Effect/RewardBg", [] {
        return BuildDrift("ParticleRewardBg", Color::Rgb(0xFFD34D), Color(1, 0.85f, 0.3f, 0), ShapeKind::Star, 14, 160, 0, 40);
    });
    r.Template("Star/Effect/Rain", [] {
        return BuildDrift("ParticleRain", Color(0.6f, 0.75f, 1, 0.8f), Color(0.6f, 0.75f, 1, 0), ShapeKind::Capsule, 24, 60, 420, 320);
    });
}

// These are static members, so they survive the scene. A run that ended paused, or with touches
// blocked after a removal, would otherwise carry that state into the next one.
void StarScene::ResetStatics() {
    MatchMgr::IsGameOver = false;
    MatchMgr::IsPauseMatch = false;
    MatchMgr::FlyScoreEndPoint = {0, 0, 0};
    TouchMgr::IsCanTouch = true;
}

void StarScene::Build() {
    // Started on its own (no start scene): the scene keeps a window registry of its own.
    if (!UIMgr::Instance()) GameObject::Create("UIMgr")->AddComponent<UIMgr>();

    // TouchMgr::Init finds the camera by this exact name; under another name, presses on the board
    // would have no camera to convert them.
    GameObject* cam = GameObject::Create("GameCamera");
    cam->tag = "MainCamera";
    cam->transform()->setPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::render::Camera>();
    camera->orthographic = true;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 100;
    // Matches the top of the sky gradient, so anything not covered by the sky quad blends in.
    camera->backgroundColor = kSkyTop;
    BuildSky(cam->transform());

    GameObject* layer = GameObject::Create("MatchLayer");
    GameObject* starRoot = GameObject::Create("StarRoot", layer->transform());
    // Centred on 360 with a side of 732, the backing runs from -6 to 726: a rim of 6 around a 720
    // square whose corner is the star root's origin.
    ShapeRenderer* board = Shape(starRoot->transform(), "BoardBg", {732, 732}, {360, 360, 1}, Color(0.05f, 0.05f, 0.18f, 0.55f),
                                 ShapeKind::RoundedRect, -2);
    board->style.cornerRadius = 20;
    BuildBoosterMarkers(starRoot->transform());
    // Added only now because it needs the star root, which did not exist when the camera was made.
    auto* fit = cam->AddComponent<GameCamera>();
    fit->TransStarRoot = starRoot->transform();

    GameObject* root = GameObject::Create("GameMgrStar");
    auto* gm = root->AddComponent<GameMgrStar>();
    gm->AudioBtnClick = "Sounds/button_start.wav";
    gm->AudioFall = engine::AudioClip::Load("Sounds/star_fall.wav");
    GameObject* fall = GameObject::Create("AudioFall", root->transform());
    gm->AudioSourceFall = fall->AddComponent<engine::AudioSource>();
    for (int t = 0; t < kStarTypeCount; ++t) {
        auto type = static_cast<E_StarType>(t);
        // Has to be spelled exactly as in Register, since the name is the only link between a star
        // type and its pop.
        gm->ParticleBlockItem[type] = std::string("Star/Particle/") + StarTypeName(type);
    }
    gm->ParticleStar = "Star/Effect/Star";
    gm->ParticlePoint = "Star/Effect/Point";
    gm->ParticleRewardBg = "Star/Effect/RewardBg";
    gm->ParticleRain = "Star/Effect/Rain";
    gm->ScorePreb = "Star/ScoreLabel";
}

}  // namespace MiniGamesStar
