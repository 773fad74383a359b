#include "games/puzzle_ball/PuzzleArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Image.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "games/puzzle_ball/levels/TileCatalog.h"

namespace MiniGames::PuzzleBall {

namespace {
using engine::Color;
using engine::Vec2;
using engine::render::Sprite;
using engine::render::Texture;

// A sheet of square cells painted shape by shape: each shape is a signed distance in pixels
// (negative inside), covered over one pixel for a crisp edge or over `soft` pixels for a shadow,
// and only the pixels of its box are visited. A shape never reaches past its cell, so one cell is
// painted at a time in full precision and turned into the sheet's bytes when the next is chosen:
// the board's sheet in floats would take 13 MB for the moment it is painted.
class Sheet {
public:
    Sheet(int cell, int columns, int rows)
        : cell_(cell), cols_(columns), w_(cell * columns), h_(cell * rows),
          img_(std::make_shared<engine::render::Image>(w_, h_)), px_(static_cast<size_t>(cell) * cell * 4, 0.0f) {}

    int cell() const { return cell_; }
    // Each slot is chosen once; the cell chosen before is finished then.
    void Select(int slot) {
        Finish();
        ox_ = (slot % cols_) * cell_, oy_ = (slot / cols_) * cell_;
        painting_ = true;
    }

    // `lo`, `hi`: the box the shape lies in, in the cell's pixels.
    // A template, so that each shape's distance is compiled into its own loop.
    template <class Sdf>
    void Fill(const Sdf& sdf, Color c, float soft = 1, Vec2 lo = {-1e9f, -1e9f}, Vec2 hi = {1e9f, 1e9f}) {
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x - soft - 1))), y0 = std::max(0, static_cast<int>(std::floor(lo.y - soft - 1)));
        const int x1 = std::min(cell_, static_cast<int>(std::ceil(hi.x + soft + 1))), y1 = std::min(cell_, static_cast<int>(std::ceil(hi.y + soft + 1)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float d = sdf({x + 0.5f, y + 0.5f});
                float a = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
                if (soft > 1) a = a * a * (3 - 2 * a);
                a *= c.a;
                if (a <= 0) continue;
                float* p = &px_[(static_cast<size_t>(y) * cell_ + static_cast<size_t>(x)) * 4];
                p[0] = c.r * a + p[0] * (1 - a);
                p[1] = c.g * a + p[1] * (1 - a);
                p[2] = c.b * a + p[2] * (1 - a);
                p[3] = a + p[3] * (1 - a);
            }
    }

    void Bake(const std::string& name) {
        Finish();
        texture_ = Texture::Create(img_);
        name_ = name;
        img_.reset();
        px_.clear();
        px_.shrink_to_fit();
    }

    Sprite At(int slot, const std::string& name) const {
        // The texture's rows run top first: the sheet's row of cells from the bottom is counted
        // from its top there.
        const int x = (slot % cols_) * cell_, yFromBottom = (slot / cols_) * cell_;
        Sprite s = Sprite::Region(texture_, static_cast<float>(x), static_cast<float>(h_ - yFromBottom - cell_),
                                  static_cast<float>(cell_), static_cast<float>(cell_), 100.0f);
        s.name = name_ + "/" + name;
        return s;
    }

private:
    // The painted cell into the sheet's bytes (straight alpha, top row first), and cleared.
    void Finish() {
        if (!painting_) return;
        painting_ = false;
        for (int y = 0; y < cell_; ++y)
            for (int x = 0; x < cell_; ++x) {
                float* p = &px_[(static_cast<size_t>(y) * cell_ + x) * 4];
                uint8_t* o = img_->at(ox_ + x, h_ - 1 - (oy_ + y));
                const float a = p[3];
                for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(std::lround(std::clamp(a > 0 ? p[k] / a : 0.0f, 0.0f, 1.0f) * 255));
                o[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
                p[0] = p[1] = p[2] = p[3] = 0;
            }
    }

    int cell_, cols_, w_, h_;
    int ox_ = 0, oy_ = 0;
    bool painting_ = false;
    std::shared_ptr<engine::render::Image> img_;
    std::vector<float> px_;  // the cell being painted: premultiplied, bottom row first
    engine::render::TexturePtr texture_;
    std::string name_;
};

float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
float Box(Vec2 p, Vec2 c, Vec2 half, float radius = 0) {
    Vec2 q = glm::abs(p - c) - (half - Vec2(radius));
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Ring(Vec2 p, Vec2 c, float r, float width) { return std::fabs(glm::length(p - c) - r) - width / 2; }
// A five-pointed star of outer radius r, turned by `deg`.
float StarShape(Vec2 p, Vec2 c, float r, float deg = 0) {
    Vec2 q = p - c;
    const float a0 = glm::radians(deg);
    q = {q.x * std::cos(a0) + q.y * std::sin(a0), -q.x * std::sin(a0) + q.y * std::cos(a0)};
    // Fold into one of ten sectors, then the distance to the edge between an outer and an inner point.
    const float an = 3.14159265f / 5;
    float a = std::atan2(q.x, q.y);
    a = std::fmod(a + 100 * an, 2 * an) - an;
    const float len = glm::length(q);
    Vec2 s{std::fabs(std::sin(a)) * len, std::cos(a) * len};
    const Vec2 outer{0, r}, inner{std::sin(an) * r * 0.45f, std::cos(an) * r * 0.45f};
    const Vec2 e = inner - outer, w = s - outer;
    const float t = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    const float d = glm::length(w - e * t);
    const float side = e.x * w.y - e.y * w.x;
    return side < 0 ? -d : d;
}
Color Shade(Color c, float t) { return t >= 0 ? Lerp(c, Color::White(), t) : Lerp(c, Color::Black(), -t); }

Vec2 Dir(TilePath p) {
    const Cell s = PathStep(p);
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

// The pipe of a tile: a groove from the centre to each opening, a bend as a quarter ring about
// the corner between its two openings.
float Pipe(Vec2 p, float size, const std::vector<TilePath>& paths, float width, float inset = 0) {
    const Vec2 c(size / 2);
    const float h = size / 2;
    if (inset > 0) return std::max(Pipe(p, size, paths, width), Box(p, c, Vec2(h - inset), size * 0.14f));
    float d = 1e9f;
    if (paths.size() == 2 && !(glm::length(Dir(paths[0]) + Dir(paths[1])) < 0.01f)) {
        const Vec2 corner = c + (Dir(paths[0]) + Dir(paths[1])) * h;
        d = std::max(Ring(p, corner, h, width), Box(p, c, Vec2(h)));
        return d;
    }
    for (TilePath q : paths) {
        const Vec2 dir = Dir(q);
        const Vec2 mid = c + dir * (h / 2);
        const Vec2 half = glm::abs(dir) * (h / 2) + (Vec2(1) - glm::abs(dir)) * (width / 2);
        d = std::min(d, Box(p, mid, half));
    }
    if (paths.size() == 1) d = std::min(d, Circle(p, c, width / 2));
    return d;
}

// The box a tile's pipe of that width lies in.
void PipeBox(float size, const std::vector<TilePath>& paths, float width, Vec2& lo, Vec2& hi) {
    const Vec2 c(size / 2);
    lo = c - Vec2(width / 2), hi = c + Vec2(width / 2);
    for (TilePath q : paths) {
        const Vec2 end = c + Dir(q) * (size / 2);
        lo = glm::min(lo, end - Vec2(width / 2));
        hi = glm::max(hi, end + Vec2(width / 2));
    }
    if (paths.size() == 2) {  // a bend bulges towards its corner
        const Vec2 corner = c + (Dir(paths[0]) + Dir(paths[1])) * (size / 2);
        lo = glm::min(lo, glm::min(c, corner));
        hi = glm::max(hi, glm::max(c, corner));
    }
}

void PaintTile(Sheet& s, const TileLook& t) {
    const float n = static_cast<float>(s.cell());
    const Vec2 c(n / 2);
    const float half = n / 2 - 6;
    Color base = t.type == TileType::Normal ? look::kSand
                 : t.type == TileType::Fixed ? look::kSlate
                 : t.type == TileType::Start ? look::kStartGreen
                                             : look::kGoalCoral;
    const float rad = n * 0.14f;
    // The soft shadow, the edge, the face with light from above.
    s.Fill([&](Vec2 p) { return Box(p, c - Vec2(0, 4), Vec2(half), rad); }, Color(0, 0, 0, 0.35f), 7);
    s.Fill([&](Vec2 p) { return Box(p, c, Vec2(half), rad); }, Shade(base, -0.22f));
    s.Fill([&](Vec2 p) { return Box(p, c + Vec2(0, 2), Vec2(half - 4), rad - 3); }, base);
    const Vec2 shine = c + Vec2(0, half * 0.55f), shineHalf(half - 10, half * 0.35f);
    s.Fill([&](Vec2 p) { return Box(p, shine, shineHalf, rad * 0.6f); }, Color(1, 1, 1, 0.12f), 6, shine - shineHalf,
           shine + shineHalf);
    if (t.type == TileType::Fixed)
        for (Vec2 k : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
            const Vec2 at = c + k * (half - 15);
            s.Fill([&](Vec2 p) { return Circle(p, at, 6); }, Shade(base, -0.45f), 1, at - Vec2(7), at + Vec2(7));
            s.Fill([&](Vec2 p) { return Circle(p, at + Vec2(-1, 1), 3); }, Shade(base, 0.35f), 1, at - Vec2(5), at + Vec2(5));
        }
    if (t.paths.empty()) return;
    const float w = n * 0.36f;
    // The pipe ends at the face's edge, where the next tile's pipe takes over.
    Vec2 lo, hi;
    PipeBox(n, t.paths, w, lo, hi);
    s.Fill([&](Vec2 p) { return Pipe(p, n, t.paths, w, 6); }, look::kPipe, 1, lo, hi);
    s.Fill([&](Vec2 p) { return Pipe(p, n, t.paths, w * 0.62f, 6); }, look::kChannel, 1, lo, hi);
    s.Fill([&](Vec2 p) { return Pipe(p, n, t.paths, w * 0.16f, 6); }, Color(0, 0, 0, 0.25f), 3, lo, hi);
    const Vec2 mid0 = c - Vec2(w * 0.7f), mid1 = c + Vec2(w * 0.7f);
    if (t.type == TileType::Goal) {
        s.Fill([&](Vec2 p) { return Circle(p, c, w * 0.62f); }, Shade(look::kGoalCoral, -0.5f), 1, mid0, mid1);
        s.Fill([&](Vec2 p) { return Circle(p, c, w * 0.42f); }, Color::Rgb(0x1A1210), 1, mid0, mid1);
        s.Fill([&](Vec2 p) { return Ring(p, c, w * 0.62f, 4); }, Color(1, 1, 1, 0.55f), 1, mid0, mid1);
    }
    if (t.type == TileType::Start) s.Fill([&](Vec2 p) { return Ring(p, c, w * 0.5f, 5); }, Color(1, 1, 1, 0.7f), 1, mid0, mid1);
}

void PaintHint(Sheet& s, const std::vector<Cell>& dirs) {
    const float n = static_cast<float>(s.cell());
    std::vector<TilePath> paths;
    for (Cell d : dirs)
        if (auto p = PathOfStep(d)) paths.push_back(*p);
    const float w = n * 0.16f;
    Vec2 lo, hi;
    PipeBox(n, paths, w * 1.8f, lo, hi);
    s.Fill([&](Vec2 p) { return Pipe(p, n, paths, w * 1.8f); }, Color(look::kHint.r, look::kHint.g, look::kHint.b, 0.28f), 5, lo, hi);
    s.Fill([&](Vec2 p) { return Pipe(p, n, paths, w); }, Color(1, 1, 1, 0.75f), 1, lo, hi);
    if (paths.size() == 1) s.Fill([&](Vec2 p) { return Circle(p, Vec2(n / 2), w * 1.1f); }, Color(1, 1, 1, 0.85f));
}

void PaintBall(Sheet& s) {
    const float n = static_cast<float>(s.cell());
    const Vec2 c(n / 2);
    const float r = n * 0.4f;
    s.Fill([&](Vec2 p) { return Circle(p, c - Vec2(0, 4), r); }, Color(0, 0, 0, 0.4f), 8);
    s.Fill([&](Vec2 p) { return Circle(p, c, r); }, Shade(look::kAccent, -0.35f));
    s.Fill([&](Vec2 p) { return Circle(p, c + Vec2(-2, 3), r - 4); }, look::kAccent);
    s.Fill([&](Vec2 p) { return Circle(p, c + Vec2(-r * 0.3f, r * 0.32f), r * 0.45f); }, Color(1, 1, 1, 0.35f), r * 0.4f);
    s.Fill([&](Vec2 p) { return Circle(p, c + Vec2(-r * 0.36f, r * 0.38f), r * 0.16f); }, Color(1, 1, 1, 0.9f));
}

void PaintStar(Sheet& s, float deg, float glow, bool hollow) {
    const float n = static_cast<float>(s.cell());
    const Vec2 c(n / 2);
    const float r = n * 0.42f;
    if (hollow) {
        s.Fill([&](Vec2 p) { return StarShape(p, c, r, deg); }, Color(0, 0, 0, 0.35f));
        s.Fill([&](Vec2 p) { return std::fabs(StarShape(p, c, r - 2, deg)) - 2.5f; }, Color(1, 1, 1, 0.35f));
        return;
    }
    if (glow > 0) s.Fill([&](Vec2 p) { return Circle(p, c, r * 0.7f); }, Color(1, 0.95f, 0.6f, 0.35f * glow), r * 0.6f);
    s.Fill([&](Vec2 p) { return StarShape(p, c - Vec2(0, 2), r, deg); }, Color(0, 0, 0, 0.3f), 4);
    s.Fill([&](Vec2 p) { return StarShape(p, c, r, deg); }, Color::Rgb(0xE8A21F));
    s.Fill([&](Vec2 p) { return StarShape(p, c + Vec2(0, 1), r - 5, deg); }, look::kStar);
    s.Fill([&](Vec2 p) { return Circle(p, c + Vec2(-r * 0.18f, r * 0.22f), r * 0.2f); }, Color(1, 1, 1, 0.55f), r * 0.2f);
}

// Three hollow stars in a row across the cell's middle: the empty stars under a level button's
// number, as one picture.
void PaintHollowRow(Sheet& s) {
    const float n = static_cast<float>(s.cell());
    const float r = n * 0.155f, step = n * 0.3125f;
    for (int k = -1; k <= 1; ++k) {
        const Vec2 c(n / 2 + k * step, n / 2);
        s.Fill([&](Vec2 p) { return StarShape(p, c, r, 0); }, Color(0, 0, 0, 0.35f), 1, c - Vec2(r + 2), c + Vec2(r + 2));
        s.Fill([&](Vec2 p) { return std::fabs(StarShape(p, c, r - 1, 0)) - 1.2f; }, Color(1, 1, 1, 0.4f), 1, c - Vec2(r + 2),
               c + Vec2(r + 2));
    }
}

void PaintGem(Sheet& s) {
    const float n = static_cast<float>(s.cell());
    const Vec2 c(n / 2);
    const float r = n * 0.38f;
    auto diamond = [c](Vec2 p, float k) { return (std::fabs(p.x - c.x) + std::fabs(p.y - c.y) * 0.8f) * 0.7071f - k; };
    s.Fill([&](Vec2 p) { return diamond(p + Vec2(0, 3), r * 0.72f); }, Color(0, 0, 0, 0.3f), 5);
    s.Fill([&](Vec2 p) { return diamond(p, r * 0.72f); }, Shade(look::kGem, -0.3f));
    s.Fill([&](Vec2 p) { return diamond(p, r * 0.6f); }, look::kGem);
    s.Fill([&](Vec2 p) { return std::max(diamond(p, r * 0.6f), c.x - p.x); }, Shade(look::kGem, 0.35f));
}

void PaintLock(Sheet& s) {
    const float n = static_cast<float>(s.cell());
    const Vec2 c(n / 2, n * 0.42f);
    s.Fill([&](Vec2 p) { return std::max(Ring(p, c + Vec2(0, n * 0.14f), n * 0.17f, n * 0.07f), c.y + n * 0.1f - p.y); },
           Color(1, 1, 1, 0.85f));
    s.Fill([&](Vec2 p) { return Box(p, c, Vec2(n * 0.25f, n * 0.19f), n * 0.05f); }, Color(1, 1, 1, 0.85f));
    s.Fill([&](Vec2 p) { return Circle(p, c + Vec2(0, 2), n * 0.05f); }, Color(0, 0, 0, 0.45f));
}

}  // namespace

PuzzleArt& PuzzleArt::Get() {
    if (!live_) {
        engine::GameObject* go = engine::GameObject::Create("PuzzleArt");
        engine::World::Get().DontDestroyOnLoad(go);
        PuzzleArt* art = go->AddComponent<PuzzleArt>();
        live_ = art;
        art->Paint();
    }
    return *live_;
}

std::vector<engine::render::Sprite> PuzzleArt::Folder(const std::string& name) const {
    if (name == "Quenzara/Star") return starFrames;
    return {};
}

void PuzzleArt::Paint() {
    // Tiles and hint cells: 160 pixels a cell, eight a row.
    const auto& tiles = TileLooks();
    const auto& hints = HintLooks();
    Sheet board(160, 8, static_cast<int>((tiles.size() + hints.size() + 7) / 8));
    for (size_t i = 0; i < tiles.size(); ++i) {
        board.Select(static_cast<int>(i));
        PaintTile(board, tiles[i]);
    }
    for (size_t i = 0; i < hints.size(); ++i) {
        board.Select(static_cast<int>(tiles.size() + i));
        PaintHint(board, hints[i]);
    }
    board.Bake("PuzzleBoard");
    for (size_t i = 0; i < tiles.size(); ++i) tileSprites.push_back(board.At(static_cast<int>(i), "tile_" + std::to_string(i)));
    for (size_t i = 0; i < hints.size(); ++i) hintSprites.push_back(board.At(static_cast<int>(tiles.size() + i), "hint_" + std::to_string(i)));

    // The ball, stars, the twinkle and the icons: 72 pixels a cell.
    constexpr int kFrames = 8;
    Sheet small(72, 4, 4);
    int slot = 0;
    small.Select(slot++);
    PaintBall(small);
    small.Select(slot++);
    PaintStar(small, 0, 0, false);
    small.Select(slot++);
    PaintStar(small, 0, 0, true);
    small.Select(slot++);
    PaintGem(small);
    small.Select(slot++);
    PaintLock(small);
    small.Select(slot++);
    PaintHollowRow(small);
    for (int f = 0; f < kFrames; ++f) {
        small.Select(slot++);
        const float phase = static_cast<float>(f) / kFrames;
        PaintStar(small, 12 * std::sin(phase * 6.2831853f), 0.5f + 0.5f * std::cos(phase * 6.2831853f), false);
    }
    small.Bake("PuzzlePieces");
    slot = 0;
    ball = small.At(slot++, "ball");
    star = small.At(slot++, "star");
    starHollow = small.At(slot++, "star_hollow");
    gem = small.At(slot++, "gem");
    lock = small.At(slot++, "lock");
    hollowRow = small.At(slot++, "hollow_row");
    for (int f = 0; f < kFrames; ++f) starFrames.push_back(small.At(slot++, "star_" + std::to_string(f)));
}

}  // namespace MiniGames::PuzzleBall
