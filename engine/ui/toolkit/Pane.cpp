/*
 * Implements the containers of the tree. A Pane owns its children through shared pointers while
 * each child points back with a raw parent_, so the code that adds or removes a child has to
 * update both sides. Drawing goes through the children first to last, and hit testing last to
 * first, so the object painted on top is asked first. A Button adds a background, a pressed look
 * and tap handling, and passes its own matrix on to its children.
 */
#include "engine/ui/toolkit/Pane.h"

#include <algorithm>

#include "engine/render/Draw2D.h"
#include "engine/ui/toolkit/Toolkit.h"
#include "engine/ui/toolkit/ToolkitParts.h"

namespace engine::toolkit {

using namespace parts;

// ---------------------------------------------------------------- component
Pane::~Pane() {
    // Other owners may keep a child alive after this pane, and its raw parent_ would then dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

NodePtr Pane::AddChild(NodePtr child) { return AddChildAt(std::move(child), numChildren()); }

NodePtr Pane::AddChildAt(NodePtr child, int index) {
    if (!child) return child;
    for (const Pane* p = this; p; p = p->parent_)
        if (p == child.get()) return child;  // no cycles
    if (child->parent_) child->parent_->RemoveChild(child);
    // Clamped after the removal, since that may have shortened this same list: moving the first of
    // three children to index 3 leaves two, so the index becomes 2.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    return child;
}

void Pane::RemoveChild(const NodePtr& child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
    // May release the last owner and destroy the child, which is why parent_ is cleared before
    // this.
    children_.erase(it);
}

void Pane::RemoveChildren() {
    for (auto& c : children_) c->parent_ = nullptr;
    children_.clear();
}

Node* Pane::GetChildAt(int i) const {
    return i >= 0 && i < numChildren() ? children_[i].get() : nullptr;
}

Node* Pane::GetChild(const std::string& n) const {
    size_t dot = n.find('.');
    // Without a dot, substr(0, npos) yields the whole name. "A.B.C" looks for A here and hands
    // "B.C" to it. The first child with a matching name decides; later ones of that name are not
    // tried.
    std::string head = n.substr(0, dot);
    for (auto& c : children_)
        if (c->name == head) {
            if (dot == std::string::npos) return c.get();
            Pane* com = c->asCom();
            return com ? com->GetChild(n.substr(dot + 1)) : nullptr;
        }
    return nullptr;
}

Button* Pane::GetButton(const std::string& n) const {
    Node* o = GetChild(n);
    return o ? o->asButton() : nullptr;
}
TextField* Pane::GetTextField(const std::string& n) const {
    Node* o = GetChild(n);
    return o ? o->asTextField() : nullptr;
}
Pane* Pane::GetComponent(const std::string& n) const {
    Node* o = GetChild(n);
    return o ? o->asCom() : nullptr;
}

Controller* Pane::AddController(const std::string& n, std::vector<std::string> pages) {
    auto c = std::make_unique<Controller>();
    c->name = n;
    c->pages = std::move(pages);
    controllers_.push_back(std::move(c));
    // The vector holds unique_ptrs, so this pointer stays valid when more controllers are added
    // and the vector reallocates.
    return controllers_.back().get();
}
Controller* Pane::GetController(const std::string& n) const {
    for (auto& c : controllers_)
        if (c->name == n) return c.get();
    return nullptr;
}
Transition* Pane::AddTransition(const std::string& n) {
    auto t = std::make_unique<Transition>();
    t->name = n;
    t->owner_ = this;
    transitions_.push_back(std::move(t));
    return transitions_.back().get();
}
Transition* Pane::GetTransition(const std::string& n) const {
    for (auto& t : transitions_)
        if (t->name == n) return t.get();
    return nullptr;
}

void Pane::Draw(const glm::mat3& toRoot, float alphaMul, int& order) {
    // The copy keeps the children alive and the loop valid if drawing one of them changes the
    // list.
    auto kids = children_;
    for (auto& c : kids) {
        if (!c->visible || c->alpha <= 0) continue;
        c->Draw(toRoot * c->LocalMatrix(), alphaMul * c->alpha, order);
    }
}

Node* Pane::HitTest(Vec2 rootPoint) {
    if (!visible || !touchable) return nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (Node* hit = (*it)->HitTest(rootPoint)) return hit;
    if (opaque || !onClick.empty() || asButton()) return Node::HitTest(rootPoint);
    return nullptr;  // otherwise a component is hit only through its children
}

void Pane::AdvanceTransitions(float dt) {
    // Indexed because a completion callback may add a transition and reallocate the vector, which
    // would break an iterator.
    for (size_t i = 0; i < transitions_.size(); ++i) transitions_[i]->Advance(dt);
    auto kids = children_;
    for (auto& c : kids)
        if (Pane* com = c->asCom()) com->AdvanceTransitions(dt);
    // Runs after the transitions, so a held scene object follows the positions they have just set.
    for (auto& c : kids)
        if (Graph* g = c->asGraph()) g->UpdateNative();
}

// ---------------------------------------------------------------- button
void Button::SetTitle(const std::string& t) {
    TextField* f = GetTextField("title");
    if (!f) {
        auto tf = std::make_shared<TextField>();
        tf->name = "title";
        tf->SetSize(width, height);
        tf->style.align = text::Align::MiddleCenter;
        tf->touchable = false;
        AddChild(tf);
        f = tf.get();
    }
    f->SetText(t);
}

std::string Button::title() const {
    TextField* f = GetTextField("title");
    return f ? f->text : std::string();
}

void Button::Draw(const glm::mat3& toRoot, float alphaMul, int& order) {
    glm::mat3 m = toRoot;
    // A shift of 3% and a scale of 94% keep the pressed button centred: at width 200 it starts at
    // 6 and is 188 wide, which leaves 6 on the right.
    if (down_) m = toRoot * Translate(width * 0.03f, height * 0.03f) * ScaleM(0.94f, 0.94f);
    if (drawBackground && background.a > 0) {
        render::Quad2D q;
        // Soft drop shadow, then the face.
        q.rect = ToScreen(m * Translate(0, 4), width, height);
        q.color = Color(0, 0, 0, 0.25f * alphaMul);
        q.style.kind = render::ShapeKind::RoundedRect;
        q.style.cornerRadius = cornerRadius;
        q.style.softness = 6;
        q.order = order++;
        render::Draw2D::Get().Add(q);
        q.rect = ToScreen(m, width, height);
        q.rotation = RotationOf(m);
        Color c = selected ? Lerp(background, Color::White(), 0.25f) : background;
        q.color = c.WithAlpha(c.a * alphaMul);
        q.style.softness = 0;
        q.style.grey = grayed || !enabled;
        q.order = order++;
        render::Draw2D::Get().Add(q);
    }
    Pane::Draw(m, alphaMul, order);
}

void Button::OnPress(bool down) { down_ = down && enabled; }

void Button::OnTap() {
    if (!enabled) return;
    // The state changes before onClick runs, so a handler reads the new value. Radio mode only
    // sets this button; clearing the others in its group is left to the owner.
    if (mode == Mode::Check) selected = !selected;
    else if (mode == Mode::Radio) selected = true;
    if (soundOnClick && Root::exists()) Root::inst()->PlayClickSound();
    onClick.Call();
}

}  // namespace engine::toolkit
