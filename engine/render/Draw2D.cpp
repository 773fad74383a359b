#include "engine/render/Draw2D.h"

#include <algorithm>

namespace engine::render {

Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Draw2D& Draw2D::Get() {
    static Draw2D d;
    return d;
}

void Draw2D::Add(const Quad2D& q) {
    Item it;
    it.quad = q;
    it.clipped = !clips_.empty();
    if (it.clipped) {
        it.clip = clips_.back();
        if (it.clip.w <= 0 || it.clip.h <= 0) return;  // fully masked
    }
    it.seq = seq_++;
    items_.push_back(std::move(it));
}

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

int Draw2D::AddSource(std::function<void(Draw2D&)> fn) {
    int id = nextSource_++;
    sources_[id] = std::move(fn);
    return id;
}

void Draw2D::RemoveSource(int id) { sources_.erase(id); }

const std::vector<Draw2D::Item>& Draw2D::Collect() {
    auto sources = sources_;  // a source may remove itself
    for (auto& [id, fn] : sources) {
        size_t depth = clips_.size();
        fn(*this);
        clips_.resize(std::min(depth, clips_.size()));  // an unbalanced source does not leak its clip
    }
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.quad.order < b.quad.order; });
    return items_;
}

void Draw2D::Clear() {
    items_.clear();
    clips_.clear();
    seq_ = 0;
}

}  // namespace engine::render
