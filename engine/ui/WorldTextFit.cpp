// The look at texts drawn over the game world: a camera's texts (block numbers, tags, tips) and
// the window toolkit's letters laid straight over the world. See TextFit.h.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/TextFit.h"

namespace engine::ui {

namespace {

// Share of the letters' area that pieces above or below them must take to count (a food pellet
// or a spark passing under a name does not).
constexpr float kCoveredShare = 0.3f;

struct Piece {
    render::Rect rect;  // on the screen, logical pixels
    const render::Renderer* renderer = nullptr;
    const render::TextRenderer* text = nullptr;
    // Drawing order: camera, then sorting layer and order (opaque meshes first of their camera).
    int camera = 0, layer = 0, order = 0;
    float alpha = 1;
};

int Compare(const Piece& a, const Piece& b) {
    if (a.camera != b.camera) return a.camera < b.camera ? -1 : 1;
    if (a.layer != b.layer) return a.layer < b.layer ? -1 : 1;
    if (a.order != b.order) return a.order < b.order ? -1 : 1;
    return 0;  // the same slot: drawn by distance and creation, not told apart here
}

float Area(const render::Rect& r) { return std::max(0.0f, r.w) * std::max(0.0f, r.h); }

render::Rect Clip(const render::Rect& a, const render::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Holds(const render::Rect& outer, const render::Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}

bool IsAncestor(const Transform* a, const Transform* of) {
    for (const Transform* t = of; t; t = t->parent())
        if (t == a) return true;
    return false;
}

// The screen rectangle around world points as the camera draws them; false when behind it.
bool OnScreen(const render::Camera& cam, const Vec3* corners, int n, render::Rect& out) {
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int i = 0; i < n; ++i) {
        const Vec3 p = cam.WorldToDrawnScreenPoint(corners[i]);
        if (!cam.orthographic && p.z <= 0) return false;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const render::Rect view = cam.pixelRect();
    out = Clip({x0, y0, x1 - x0, y1 - y0}, {view.x, view.y, view.w, view.h});
    return out.w > 0 && out.h > 0;
}

// What every camera draws, gathered once for a look (its renderers live as long as the look).
struct Gathered {
    std::vector<Piece> pieces;
    bool valid = false;
};
Gathered& Kept() {
    static Gathered g;
    return g;
}

const std::vector<Piece>& Pieces() {
    std::vector<Piece>& pieces = Kept().pieces;
    if (Kept().valid) return pieces;
    Kept().valid = true;
    pieces.clear();
    std::vector<render::Camera*> cams;
    for (render::Camera* c : render::Camera::All())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    for (size_t ci = 0; ci < cams.size(); ++ci) {
        const render::Camera& cam = *cams[ci];
        for (render::Renderer* r : render::Renderer::All()) {
            if (!r->drawnByCameras() || !r->isActiveAndEnabled() || !(cam.cullingMask & (1u << (r->gameObject()->layer & 31))))
                continue;
            const float alpha = r->drawColor().a;
            if (alpha < 0.1f) continue;
            Piece p;
            p.renderer = r;
            p.text = dynamic_cast<const render::TextRenderer*>(r);
            if (p.text && p.text->text.empty()) continue;
            const Bounds b = r->bounds();
            if (b.extents.x <= 0 && b.extents.y <= 0) continue;
            const Vec3 lo = b.min(), hi = b.max();
            const Vec3 corners[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z},
                                     {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}};
            if (!OnScreen(cam, corners, 8, p.rect)) continue;
            p.camera = static_cast<int>(ci);
            const bool opaqueMesh = dynamic_cast<const render::MeshRenderer*>(r) && r->renderQueue() < 3000;
            p.layer = opaqueMesh ? std::numeric_limits<int>::min() : r->sortingLayer;
            p.order = opaqueMesh ? 0 : r->sortingOrder;
            p.alpha = alpha;
            pieces.push_back(p);
        }
    }
    return pieces;
}

// The letters' part of a text's picture: its shadow and leading left out.
render::Rect Letters(const render::Rect& picture) {
    const float in = picture.h * 0.2f;
    return {picture.x + in * 0.5f, picture.y + in, std::max(0.0f, picture.w - in), std::max(0.0f, picture.h - 2 * in)};
}

// The share of `letters` that the given pieces take (overlaps added up, at most 1).
template <class Pred>
float ShareTaken(const render::Rect& letters, const std::vector<Piece>& pieces, Pred take) {
    const float whole = Area(letters);
    if (whole <= 0) return 0;
    float taken = 0;
    for (const Piece& p : pieces)
        if (take(p)) taken += Area(Clip(p.rect, letters));
    return std::min(1.0f, taken / whole);
}

// A piece smaller than the letters, under them, not hidden by a surface drawn between the two.
bool PieceUnder(const Piece& p, const render::Rect& letters, const std::vector<render::Rect>& surfaces) {
    if (p.text || !p.rect.Overlaps(letters) || Holds(p.rect, letters) || Area(p.rect) >= Area(letters)) return false;
    for (const render::Rect& s : surfaces)
        if (Holds(s, Clip(p.rect, letters))) return false;
    return true;
}

}  // namespace

void ForgetWorldPieces() {
    Kept().valid = false;
    Kept().pieces.clear();
}

bool OverWorldPieces(const render::Rect& letters, const std::vector<render::Rect>& surfaces) {
    const std::vector<Piece>& pieces = Pieces();
    const float share = ShareTaken(letters, pieces, [&](const Piece& p) { return PieceUnder(p, letters, surfaces); });
    return share >= kCoveredShare;
}

std::vector<UnfitLabel> FindUnfitWorldTexts() {
    std::vector<UnfitLabel> out;
    // Under a full-screen opaque panel (a shop over the game) none of the world's texts shows.
    if (render::Graphics::lastFrameStats().camerasHidden) return out;
    ForgetWorldPieces();
    const std::vector<Piece>& pieces = Pieces();
    std::vector<render::Camera*> cams;
    for (render::Camera* c : render::Camera::All())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    for (const Piece& label : pieces) {
        const render::TextRenderer* t = label.text;
        if (!t || t->drawColor().a * t->style.color.a < 0.1f || t->pixelsPerUnit <= 0) continue;
        unsigned why = 0;
        // The em size in window pixels of a default window: the height a line of `size` points
        // takes on the screen.
        const Mat4 m = t->transform()->drawnMatrix();
        const render::Camera& cam = *cams[static_cast<size_t>(label.camera)];
        const Vec3 a = cam.WorldToDrawnScreenPoint(Vec3(m * Vec4(0, 0, 0, 1)));
        const Vec3 b = cam.WorldToDrawnScreenPoint(Vec3(m * Vec4(0, static_cast<float>(t->style.size) / t->pixelsPerUnit, 0, 1)));
        if (glm::length(Vec2(b - a)) * DefaultWindowScale() + 0.01f < kMinReadablePixels)
            why |= static_cast<unsigned>(Unfit::TooSmall);
        const render::Rect letters = Letters(label.rect);
        const Transform* self = t->transform();
        const Transform* group = self->parent();
        auto own = [&](const Piece& p) {
            const Transform* other = p.renderer->transform();
            return IsAncestor(other, self) || IsAncestor(self, other) || (group && IsAncestor(group, other));
        };
        // Under the letters: pieces of the world smaller than them (tiles, blocks), not the surface
        // they are written on and not their own object's.
        std::vector<render::Rect> between;
        const float under = ShareTaken(letters, pieces, [&](const Piece& p) {
            if (own(p) || Compare(p, label) >= 0) return false;
            between.clear();
            for (const Piece& s : pieces)
                if (!s.text && s.alpha > 0.8f && Compare(s, p) > 0 && Compare(s, label) < 0 && Holds(s.rect, letters))
                    between.push_back(s.rect);
            return PieceUnder(p, letters, between);
        });
        if (under >= kCoveredShare) why |= static_cast<unsigned>(Unfit::OverPieces);
        // Over them: pictures drawn later that hide them.
        const float over = ShareTaken(letters, pieces, [&](const Piece& p) {
            return !p.text && p.alpha >= 0.5f && !IsAncestor(self, p.renderer->transform()) && Compare(p, label) > 0;
        });
        if (over >= kCoveredShare) why |= static_cast<unsigned>(Unfit::Covered);
        if (why) out.push_back({self->Path(), t->text, why});
    }
    ForgetWorldPieces();
    return out;
}

}  // namespace engine::ui
