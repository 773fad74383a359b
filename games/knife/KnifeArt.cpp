/*
 * Paints the knife game's pictures in code: targets, bosses, knives and the apple. Each picture
 * function stacks shapes on a Painter from back to front, every shape given as a signed distance
 * function, and ToSprite turns the result into a texture. KnifeArt::Get paints the whole set on
 * its first call and keeps it on an object that outlives scene loads. Coordinates are in pixels
 * with y pointing up until ToSprite flips the rows.
 */
#include "games/knife/KnifeArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/render/Image.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace Knife {

namespace {
using engine::Color;
using engine::Vec2;
using engine::render::Image;
using engine::render::Sprite;
using engine::render::Texture;

// A picture painted shape by shape: each shape is a signed distance in pixels (negative
// inside), covered over one pixel for a crisp edge or over `soft` pixels for a shadow.
class Painter {
public:
    Painter(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}

    void Fill(const std::function<float(Vec2)>& sdf, Color c, float soft = 1) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // Sampled at the pixel's centre, hence the half.
                const float d = sdf({x + 0.5f, y + 0.5f});
                // Coverage is one half on the outline and reaches 0 at soft / 2 outside it: with
                // soft 9, a point 4.5 pixels out gets nothing.
                float a = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
                // Smoothstep eases both ends of a wide ramp, so a shadow shows no visible border.
                if (soft > 1) a = a * a * (3 - 2 * a);
                a *= c.a;
                if (a <= 0) continue;
                float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
                // Source-over blending on premultiplied colour; later fills cover earlier ones, so
                // the order of calls is the order of layers.
                p[0] = c.r * a + p[0] * (1 - a);
                p[1] = c.g * a + p[1] * (1 - a);
                p[2] = c.b * a + p[2] * (1 - a);
                p[3] = a + p[3] * (1 - a);
            }
    }

    Sprite ToSprite(float pixelsPerUnit, const std::string& name) const {
        auto img = std::make_shared<Image>(w_, h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
                uint8_t* o = img->at(x, h_ - 1 - y);  // the image's first row is the top
                const float a = p[3];
                // Divides the alpha back out, as the image takes straight colour: half-covered
                // pure red is stored as 0.5 with alpha 0.5 and comes out as 255 with alpha 128.
                // Empty pixels become black instead of dividing by zero.
                for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(std::lround(std::clamp(a > 0 ? p[k] / a : 0.0f, 0.0f, 1.0f) * 255));
                o[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
            }
        Sprite s = Sprite::Whole(Texture::Create(img), pixelsPerUnit);
        s.name = name;
        return s;
    }

private:
    int w_, h_;
    std::vector<float> px_;  // premultiplied
};

float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
// The width is centred on r: radius 28 and width 3 cover 26.5 to 29.5.
float RingD(Vec2 p, Vec2 c, float r, float width) { return std::fabs(glm::length(p - c) - r) - width / 2; }
// A rounded box of half size `half`, turned by `deg` about its centre.
float Box(Vec2 p, Vec2 c, Vec2 half, float radius = 0, float deg = 0) {
    Vec2 d = p - c;
    if (deg != 0) {
        // Turning the point backwards equals turning the box forwards, and keeps the box maths
        // aligned to the axes.
        const float a = glm::radians(-deg);
        d = {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    }
    // The core shrinks by the radius that the last line adds back, so rounding leaves the outer
    // size at `half`.
    Vec2 q = glm::abs(d) - (half - Vec2(radius));
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// Distance to the nearest edge, negative inside. The corners may run in either direction, but no
// two neighbours may coincide, since each edge's squared length is a divisor.
float Triangle(Vec2 p, Vec2 p0, Vec2 p1, Vec2 p2) {
    const Vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    const Vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    const Vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const Vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const Vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    // The winding sign makes the side tests below positive inside for both corner orders.
    const float s = (e0.x * e2.y - e0.y * e2.x) > 0 ? 1.0f : -1.0f;
    // The component-wise minimum keeps the smallest squared distance in x and the worst side test
    // in y; y is positive only when the point is inside all three edges.
    const Vec2 d = glm::min(glm::min(Vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                     Vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                            Vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y > 0 ? 1.0f : -1.0f);
}

// Positive t moves toward white, negative toward black: -0.35 goes 35% of the way to black.
Color Shade(Color c, float t) { return t >= 0 ? Lerp(c, Color::White(), t) : Lerp(c, Color::Black(), -t); }

constexpr int kTargetPx = 240;
constexpr float kTargetPpu = 80;  // 3 world units across

// The round body every target shares: a soft shadow, the disc and its rim.
void Disc(Painter& p, Color body, Color rim) {
    const Vec2 c(kTargetPx / 2.0f);
    // Comes to 110.4 pixels. The shadow, 5 lower and fading over 4.5 more, ends 0.1 pixels above
    // the picture's bottom, so a larger radius, offset or softness would be cut off.
    const float r = kTargetPx * 0.46f;
    p.Fill([&](Vec2 q) { return Circle(q, c - Vec2(0, 5), r); }, Color(0, 0, 0, 0.35f), 9);
    p.Fill([&](Vec2 q) { return Circle(q, c, r); }, rim);
    // Covers all but the outer 9 pixels of the rim disc; details drawn on the body have to stay
    // within 101.4 of the centre.
    p.Fill([&](Vec2 q) { return Circle(q, c, r - 9); }, body);
}

Sprite Wood(Color base, const std::string& name) {
    Painter p(kTargetPx, kTargetPx);
    const Vec2 c(kTargetPx / 2.0f);
    Disc(p, base, Shade(base, -0.35f));
    for (float r : {28.0f, 52.0f, 76.0f})
        p.Fill([&](Vec2 q) { return RingD(q, c + Vec2(2, -1), r, 3); }, Shade(base, -0.16f));
    // Light falls from the upper left.
    p.Fill([&](Vec2 q) { return Circle(q, c + Vec2(-22, 24), 60); }, Color(1, 1, 1, 0.10f), 40);
    // Each stroke is turned by its own angle and so points outward, from 74 to 98 pixels off the
    // centre, still inside the rim.
    for (float deg : {20.0f, 150.0f, 255.0f})
        p.Fill([&](Vec2 q) {
            const float a = glm::radians(deg);
            return Box(q, c + Vec2(std::cos(a), std::sin(a)) * 86.0f, {12, 1.5f}, 1.5f, deg);
        }, Shade(base, -0.3f));
    p.Fill([&](Vec2 q) { return Circle(q, c, 9); }, Shade(base, -0.3f));
    p.Fill([&](Vec2 q) { return Circle(q, c, 4); }, Shade(base, -0.45f));
    return p.ToSprite(kTargetPpu, name);
}

// Kinds other than 0 and 1 all give the shield.
Sprite Boss(int kind, const std::string& name) {
    Painter p(kTargetPx, kTargetPx);
    const Vec2 c(kTargetPx / 2.0f);
    if (kind == 0) {  // an orange cut in half
        Disc(p, Color::Rgb(0xFFE3B0), Color::Rgb(0xF28A1C));
        for (int i = 0; i < 9; ++i) {
            // Each segment spans 32 of its 40 degrees, 4 to 36 and then 44 to 76, which leaves 8
            // degrees of pale flesh between neighbours.
            const float a0 = glm::radians(i * 40.0f + 4), a1 = glm::radians(i * 40.0f + 36);
            const Vec2 t0 = c + Vec2(std::cos(a0), std::sin(a0)) * 90.0f, t1 = c + Vec2(std::cos(a1), std::sin(a1)) * 90.0f;
            // Adding 3 to the distance pulls every side in by 3 pixels.
            p.Fill([&](Vec2 q) { return Triangle(q, c, t0, t1) + 3; }, Color::Rgb(0xFFA43A));
        }
        p.Fill([&](Vec2 q) { return Circle(q, c, 12); }, Color::Rgb(0xFFF1D6));
    } else if (kind == 1) {  // a wheel of cheese
        Disc(p, Color::Rgb(0xFFD45C), Color::Rgb(0xE0A526));
        const Vec2 holes[] = {{-40, 30}, {35, 48}, {50, -20}, {-20, -50}, {-60, -15}, {5, 5}, {20, -70}, {-10, 75}};
        const float sizes[] = {16, 11, 18, 13, 9, 10, 8, 9};
        // The bound has to match the length of both arrays above.
        for (int i = 0; i < 8; ++i)
            p.Fill([&](Vec2 q) { return Circle(q, c + holes[i], sizes[i]); }, Color::Rgb(0xE8B43A));
    } else {  // a round shield
        Disc(p, Color::Rgb(0x8D9BB5), Color::Rgb(0x4E5A73));
        p.Fill([&](Vec2 q) { return RingD(q, c, 72, 8); }, Color::Rgb(0x6A7893));
        p.Fill([&](Vec2 q) { return Box(q, c, {12, 60}, 4); }, Color::Rgb(0xD9B44A));
        p.Fill([&](Vec2 q) { return Box(q, c, {60, 12}, 4); }, Color::Rgb(0xD9B44A));
        for (int i = 0; i < 8; ++i) {
            // The half step puts the studs between the arms of the cross, at 22.5, 67.5 degrees
            // and so on.
            const float a = glm::radians(i * 45.0f + 22.5f);
            p.Fill([&](Vec2 q) { return Circle(q, c + Vec2(std::cos(a), std::sin(a)) * 92.0f, 5); }, Color::Rgb(0xC9D2E3));
        }
    }
    // Drawn last, so the highlight lies over the details of whichever boss was painted.
    p.Fill([&](Vec2 q) { return Circle(q, c + Vec2(-22, 24), 60); }, Color(1, 1, 1, 0.10f), 40);
    return p.ToSprite(kTargetPpu, name);
}

constexpr int kKnifeW = 48, kKnifeH = 240;
constexpr float kKnifePpu = 240;  // 0.2 x 1 world units

Sprite KnifePicture(const KnifeSkin& s, const std::string& name) {
    Painter p(kKnifeW, kKnifeH);
    // bw is half the blade's width: a bladeWidth of 0.42 gives 10.08, a blade about 20 pixels
    // across.
    const float cx = kKnifeW / 2.0f, bw = kKnifeW * s.bladeWidth / 2;
    // Handle, pommel, guard.
    p.Fill([&](Vec2 q) { return Box(q, {cx, 44}, {9, 40}, 8); }, s.handle);
    p.Fill([&](Vec2 q) { return Box(q, {cx - 3, 44}, {3, 34}, 3); }, Shade(s.handle, 0.25f));
    p.Fill([&](Vec2 q) { return Circle(q, {cx, 8}, 8); }, s.guard);
    p.Fill([&](Vec2 q) { return Box(q, {cx, 90}, {22, 6}, 5); }, s.guard);
    // Blade with its tip, and the bright edge along one side.
    const float tipY = kKnifeH - 3.0f, shoulder = kKnifeH - 44.0f;
    auto blade = [&](Vec2 q) {
        // One pixel longer at each end, 95 to 197, so the blade overlaps both the guard and the
        // tip and no seam shows.
        const float body = Box(q, {cx, (96 + shoulder) / 2}, {bw, (shoulder - 96) / 2 + 1});
        // A curved blade has its point straight above the right side instead of the middle.
        const Vec2 tip = s.curved ? Vec2(cx + bw, tipY) : Vec2(cx, tipY);
        // The minimum of two distances is the union of the shapes.
        return std::min(body, Triangle(q, {cx - bw, shoulder}, {cx + bw, shoulder}, tip));
    };
    p.Fill(blade, s.blade);
    // The maximum intersects the blade with everything right of cx + 0.35 bw, so the edge colour
    // follows the blade's outline, tip included.
    p.Fill([&](Vec2 q) { return std::max(blade(q), -(q.x - (cx + bw * 0.35f))); }, s.edge);
    p.Fill([&](Vec2 q) { return Box(q, {cx - bw * 0.3f, 150}, {1.2f, 44}, 1.2f); }, Color(1, 1, 1, 0.35f));
    return p.ToSprite(kKnifePpu, name);
}

Sprite ApplePicture() {
    constexpr int n = 96;
    Painter p(n, n);
    const Color red = look::kApple;
    // Two overlapping circles make the fruit; this is the same outline 4 pixels lower, as its
    // shadow.
    p.Fill([&](Vec2 q) { return std::min(Circle(q, {38, 40}, 30), Circle(q, {58, 40}, 30)) ; }, Color(0, 0, 0, 0.3f), 6);
    p.Fill([&](Vec2 q) { return std::min(Circle(q, {38, 44}, 30), Circle(q, {58, 44}, 30)); }, red);
    p.Fill([&](Vec2 q) { return Circle(q, {36, 56}, 9); }, Color(1, 1, 1, 0.45f), 3);
    p.Fill([&](Vec2 q) { return Box(q, {49, 78}, {2.5f, 10}, 2.5f, -12); }, Color::Rgb(0x6B3E1E));
    p.Fill([&](Vec2 q) { return Box(q, {62, 82}, {12, 5}, 5, 25); }, Color::Rgb(0x4CC35A));
    // 96 pixels at 150 per unit make the apple 0.64 world units wide.
    return p.ToSprite(150, "apple");
}
}  // namespace

// The order matters: Paint fills `knives` in this order and names each sprite by its index,
// starting at knife_0.
const std::vector<KnifeSkin>& KnifeArt::Skins() {
    static const std::vector<KnifeSkin> skins = {
        {Color::Rgb(0xDCE3EE), Color::Rgb(0xFFFFFF), Color::Rgb(0x3B4256), Color::Rgb(0x2E3444), 0.42f, false},
        {Color::Rgb(0xC9CED8), Color::Rgb(0xF4F6FA), Color::Rgb(0xC9922E), Color::Rgb(0x8A4B22), 0.46f, false},
        {Color::Rgb(0xFFD34D), Color::Rgb(0xFFF1B8), Color::Rgb(0x9C6B0E), Color::Rgb(0x5A2E0E), 0.44f, true},
        {Color::Rgb(0x7BE0FF), Color::Rgb(0xE0FAFF), Color::Rgb(0x2B6CB0), Color::Rgb(0x1E3A66), 0.40f, false},
        {Color::Rgb(0xFF8FB1), Color::Rgb(0xFFE0EA), Color::Rgb(0xB0306A), Color::Rgb(0x6E1D44), 0.44f, true},
        {Color::Rgb(0x9DF08A), Color::Rgb(0xE6FFE0), Color::Rgb(0x2E8B3D), Color::Rgb(0x1D4D25), 0.48f, false},
        {Color::Rgb(0xB58BFF), Color::Rgb(0xEDE1FF), Color::Rgb(0x5B2EA6), Color::Rgb(0x2E1A55), 0.42f, true},
        {Color::Rgb(0x3A3F4F), Color::Rgb(0xFF5A64), Color::Rgb(0xFF5A64), Color::Rgb(0x191C26), 0.46f, false},
    };
    return skins;
}

// `kind` picks the picture in Boss, and the text becomes the sprite's name.
const std::vector<BossLook>& KnifeArt::Bosses() {
    static const std::vector<BossLook> bosses = {{"香橙", 0}, {"奶酪", 1}, {"圆盾", 2}};
    return bosses;
}

// The first call does all the painting, so it costs far more than later ones, which just return
// the live object.
KnifeArt& KnifeArt::Get() {
    if (!live_) {
        engine::GameObject* go = engine::GameObject::Create("KnifeArt");
        engine::World::Get().DontDestroyOnLoad(go);
        KnifeArt* art = go->AddComponent<KnifeArt>();
        live_ = art;
        art->Paint();
    }
    return *live_;
}

// Appends to `bosses` and `knives`, so it must run once per object; a second run would add every
// picture again.
void KnifeArt::Paint() {
    wood = Wood(look::kWood, "wood");
    blueWood = Wood(look::kBlueWood, "blue_wood");
    for (auto& b : Bosses()) bosses.push_back(Boss(b.kind, b.name));
    int i = 0;
    for (auto& s : Skins()) knives.push_back(KnifePicture(s, "knife_" + std::to_string(i++)));
    apple = ApplePicture();
}

}  // namespace Knife
