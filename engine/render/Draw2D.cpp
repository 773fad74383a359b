#include "engine/render/Draw2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Screen.h"

namespace engine::render {

Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {

// A turned rectangle's bounds (drawn commands are seldom turned: kept out of the common way).
[[gnu::noinline]] Rect TurnedBounds(const Rect& r, float rotation, Vec2 pivotAt) {
    const float a = rotation * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    const Vec2 pivot{r.x + pivotAt.x * r.w, r.y + pivotAt.y * r.h};
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (Vec2 corner : {Vec2(r.x, r.y), Vec2(r.xMax(), r.y), Vec2(r.x, r.yMax()), Vec2(r.xMax(), r.yMax())}) {
        const Vec2 d = corner - pivot;
        const Vec2 t = pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
        lo = glm::min(lo, t);
        hi = glm::max(hi, t);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

inline Rect Reach(const Quad2D& q) {
    // The shader grows a soft shape by half its softness and smooths edges over about a pixel;
    // a few logical units more hold that at any window scale.
    const float grow = 0.5f * std::fabs(q.style.softness) + 4;
    const Rect r = q.rotation != 0 ? TurnedBounds(q.rect, q.rotation, q.pivot) : q.rect;
    return {r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
}

}  // namespace

Rect ReachOf(const Quad2D& q) { return Reach(q); }

Draw2D& Draw2D::Get() {
    static Draw2D d;
    return d;
}

void Draw2D::Add(const Quad2D& q) { Queue(q); }
void Draw2D::Add(Quad2D&& q) { Queue(std::move(q)); }

template <class Q>
void Draw2D::Queue(Q&& q) {
    const bool clipped = !clips_.empty();
    const Rect reach = Reach(q);
    const Rect screen = sourcing_ ? sourceScreen_ : ScreenRect();
    if (!reach.Overlaps(screen) || (clipped && !reach.Overlaps(clips_.back()))) {
        ++culled_;
        return;
    }
    // Made in its place in the list from the command (a command is some 150 bytes: not made
    // empty and assigned, nor made aside and moved in).
    items_.emplace_back(std::forward<Q>(q), clipped ? clips_.back() : Rect{}, clipped, seq_++);
}

Rect Draw2D::ScreenRect() { return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

void Draw2D::FillRect(const Rect& r, const Color& c, int order) {
    Quad2D q;
    q.rect = r;
    q.color = c;
    q.order = order;
    Add(q);
}

void Draw2D::RoundedRect(const Rect& r, float radius, const Color& c, int order) {
    Quad2D q;
    q.rect = r;
    q.color = c;
    q.order = order;
    q.style.kind = ShapeKind::RoundedRect;
    q.style.cornerRadius = radius;
    Add(q);
}

void Draw2D::Circle(Vec2 centre, float radius, const Color& c, int order) {
    Quad2D q;
    q.rect = {centre.x - radius, centre.y - radius, radius * 2, radius * 2};
    q.color = c;
    q.order = order;
    q.style.kind = ShapeKind::Circle;
    Add(q);
}

void Draw2D::Image(const Rect& r, const TexturePtr& t, const Color& tint, int order) {
    Quad2D q;
    q.rect = r;
    q.color = tint;
    q.texture = t;
    q.order = order;
    Add(q);
}

void Draw2D::PushClip(const Rect& r) { clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r)); }

void Draw2D::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

Rect Draw2D::currentClip() const { return clips_.empty() ? Rect{} : clips_.back(); }

int Draw2D::AddSource(std::function<void(Draw2D&)> fn, SourceRank rank) {
    int id = nextSource_++;
    sources_[id] = Source{std::move(fn), rank};
    return id;
}

void Draw2D::RemoveSource(int id) { sources_.erase(id); }

const std::vector<Draw2D::Item>& Draw2D::Collect() {
    // The sources as they stand now (one may remove itself or another), the overlays last; each
    // called from a copy of itself.
    static std::vector<int> ids;
    ids.clear();
    for (const auto& [id, src] : sources_)
        if (src.rank == SourceRank::Normal) ids.push_back(id);
    for (const auto& [id, src] : sources_)
        if (src.rank != SourceRank::Normal) ids.push_back(id);
    for (int id : ids) {
        auto it = sources_.find(id);
        if (it == sources_.end()) continue;
        const std::function<void(Draw2D&)> fn = it->second.fn;
        size_t depth = clips_.size();
        // The screen as the source begins (a source that paints hundreds of commands, as the UI
        // does, would otherwise ask for it with each).
        sourceScreen_ = ScreenRect();
        struct Sourcing {
            bool& on;
            explicit Sourcing(bool& b) : on(b) { on = true; }
            ~Sourcing() { on = false; }
        } sourcing(sourcing_);
        fn(*this);
        clips_.resize(std::min(depth, clips_.size()));  // an unbalanced source does not leak its clip
    }
    // Most frames come in order already (the UI paints back to front), or as a few runs in order
    // (an overlay's commands added before the UI's, of an order above theirs): the commands of a
    // few orders are dealt out by order, each keeping its place among its order's, in one pass.
    auto byOrder = [](const Item& a, const Item& b) { return a.quad.order < b.quad.order; };
    if (std::is_sorted(items_.begin(), items_.end(), byOrder)) return items_;
    constexpr size_t kFewOrders = 16;
    orders_.clear();
    for (const Item& it : items_) {
        const int o = it.quad.order;
        if (!orders_.empty() && orders_.back().order == o) {
            ++orders_.back().count;
            continue;
        }
        auto at = std::find_if(orders_.begin(), orders_.end(), [o](const OrderCount& c) { return c.order == o; });
        if (at != orders_.end()) ++at->count;
        else if (orders_.size() == kFewOrders) break;
        else orders_.push_back({o, 1});
    }
    size_t counted = 0;
    for (const OrderCount& c : orders_) counted += c.count;
    if (counted != items_.size()) {  // many orders
        std::stable_sort(items_.begin(), items_.end(), byOrder);
        return items_;
    }
    std::sort(orders_.begin(), orders_.end(), [](const OrderCount& a, const OrderCount& b) { return a.order < b.order; });
    size_t start = 0;
    for (OrderCount& c : orders_) {
        const size_t n = c.count;
        c.count = start;  // from now on where the next of this order goes
        start += n;
    }
    sorted_.resize(items_.size());
    for (Item& it : items_) {
        const int o = it.quad.order;
        auto at = std::lower_bound(orders_.begin(), orders_.end(), o, [](const OrderCount& c, int v) { return c.order < v; });
        sorted_[at->count++] = std::move(it);
    }
    items_.swap(sorted_);
    sorted_.clear();
    return items_;
}

void Draw2D::Clear() {
    items_.clear();
    clips_.clear();
    seq_ = 0;
    culled_ = 0;
}

}  // namespace engine::render
