/*
 * Supplies the behaviour toolkit objects inherit: handler lists, checked casts, placement, and the
 * matrices that carry points between an object and the root. Position, size, pivot, rotation and
 * scale are plain fields and no matrix is cached. LocalMatrix is built from them at each call,
 * RootMatrix multiplies it up the parent chain, and HitTest inverts that product to test a point
 * in local space. A changed field therefore takes effect at the next draw or hit test without an
 * update call.
 */
#include "engine/ui/toolkit/Node.h"

#include <algorithm>

#include "engine/ui/toolkit/Toolkit.h"
#include "engine/ui/toolkit/ToolkitParts.h"

namespace engine::toolkit {

using namespace parts;

// ---------------------------------------------------------------- events
int EventListener::Add(Callback cb) {
    handlers_.emplace_back(next_, std::move(cb));
    return next_++;
}
void EventListener::Remove(int id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](auto& h) { return h.first == id; }),
                    handlers_.end());
}
void EventListener::Call() {
    auto copy = handlers_;  // a handler may change the list
    for (auto& [id, cb] : copy)
        if (cb) cb();
}

// ---------------------------------------------------------------- objects
Node::Node() = default;
Node::~Node() = default;

Pane* Node::asCom() { return dynamic_cast<Pane*>(this); }
Button* Node::asButton() { return dynamic_cast<Button*>(this); }
TextField* Node::asTextField() { return dynamic_cast<TextField*>(this); }
Loader* Node::asLoader() { return dynamic_cast<Loader*>(this); }
Graph* Node::asGraph() { return dynamic_cast<Graph*>(this); }

void Node::MakeFullScreen() {
    Root* r = Root::inst();
    SetSize(r->width, r->height);
}

void Node::Center() {
    float pw = parent_ ? parent_->width : Root::inst()->width;
    float ph = parent_ ? parent_->height : Root::inst()->height;
    float ax = pivotAsAnchor ? pivot.x * width : 0, ay = pivotAsAnchor ? pivot.y * height : 0;
    SetXY((pw - width) / 2 + ax, (ph - height) / 2 + ay);
}

void Node::RemoveFromParent() {
    if (parent_) parent_->RemoveChild(shared_from_this());
}

bool Node::onStage() const {
    for (const Node* o = this; o; o = o->parent_) {
        if (!o->visible) return false;
        if (o == Root::inst()) return true;
    }
    return false;
}

glm::mat3 Node::LocalMatrix() const {
    Vec2 p{pivot.x * width, pivot.y * height};
    Vec2 origin = pivotAsAnchor ? Vec2{x - p.x, y - p.y} : Vec2{x, y};
    // Read right to left: the pivot moves to the origin, scale and rotation act there, then the
    // pivot is put in its place in the parent. For width 100, pivot.x 0.5 as anchor and x = 200,
    // origin.x is 150 and the pivot lands on 200 again.
    return Translate(origin.x + p.x, origin.y + p.y) * RotateM(rotation) * ScaleM(scale.x, scale.y) *
           Translate(-p.x, -p.y);
}

glm::mat3 Node::RootMatrix() const {
    glm::mat3 m = LocalMatrix();
    for (const Pane* p = parent_; p && p != Root::inst(); p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec2 Node::LocalToRoot(Vec2 p) const { return Apply(RootMatrix(), p); }
Vec2 Node::RootToLocal(Vec2 p) const { return Apply(glm::inverse(RootMatrix()), p); }

void Node::Draw(const glm::mat3&, float, int&) {}

Node* Node::HitTest(Vec2 rootPoint) {
    if (!visible || !touchable) return nullptr;
    Vec2 local = RootToLocal(rootPoint);
    return (local.x >= 0 && local.y >= 0 && local.x <= width && local.y <= height) ? this : nullptr;
}

}  // namespace engine::toolkit
