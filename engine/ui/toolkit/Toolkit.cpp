/*
 * Runs the window toolkit: object tree, drawing, input, windows, transitions and packages.
 * Root::inst creates the single root and calls Init, which hooks a tick, a pointer test and a draw
 * source into the engine. Each tick sizes the root, handles the pointer, then advances transitions
 * and held scene objects. Drawing walks the tree with a matrix, an alpha factor and a shared order
 * counter, from which objects make Draw2D quads. Layout has its origin at the top-left with y
 * down; the helpers below convert to the screen's bottom-left origin.
 */
#include "engine/ui/toolkit/Toolkit.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

namespace engine::toolkit {

namespace {
constexpr int kOrderBase = 20000;  // the toolkit draws over the widget UI

glm::mat3 Translate(float x, float y) {
    glm::mat3 m(1.0f);
    // glm indexes by column first, so m[2] is the third column, which holds the translation.
    m[2][0] = x;
    m[2][1] = y;
    return m;
}
glm::mat3 ScaleM(float sx, float sy) {
    glm::mat3 m(1.0f);
    m[0][0] = sx;
    m[1][1] = sy;
    return m;
}
// With y pointing down, a positive angle turns clockwise on screen: at 90 degrees the x axis (1,
// 0) becomes (0, 1), which points down.
glm::mat3 RotateM(float deg) {
    float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    glm::mat3 m(1.0f);
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
    return m;
}
Vec2 Apply(const glm::mat3& m, Vec2 p) {
    glm::vec3 v = m * glm::vec3(p, 1);
    return {v.x, v.y};
}

// The root's rectangle of a local box, for drawing (axis-aligned; rotation is handled by the quad).
render::Rect ToScreen(const glm::mat3& toRoot, float w, float h) {
    Vec2 a = Apply(toRoot, {0, 0});
    Vec2 b = Apply(toRoot, {w, 0});
    Vec2 c = Apply(toRoot, {0, h});
    // Side lengths are measured along the transformed edges, so a rotated box keeps its true size,
    // and the rectangle is then laid around the transformed centre. On a screen 1080 high, an
    // unrotated 100x40 box at the root's top-left has its centre at (50, 20) and comes out with y
    // = 1080 - 20 - 20 = 1040.
    float sx = glm::length(b - a), sy = glm::length(c - a);
    Vec2 centre = Apply(toRoot, {w * 0.5f, h * 0.5f});
    float screenH = static_cast<float>(render::Screen::height());
    return {centre.x - sx * 0.5f, screenH - centre.y - sy * 0.5f, sx, sy};
}
float RotationOf(const glm::mat3& toRoot) {
    return -std::atan2(toRoot[0][1], toRoot[0][0]) * kRad2Deg;  // clockwise on screen -> ccw
}

// The time fraction is clamped, so a clock that has run past an item's end holds the end value
// rather than extrapolating.
float Ease(tween::Ease e, float t) { return tween::Evaluate(e, std::clamp(t, 0.0f, 1.0f)); }

// Shared by the five property tweens. The target lets tween::Kill find the tween by object, and
// the link stops it once the object is gone, which the raw pointer inside get and set depends on.
template <class V>
tween::Tween Linked(Node* o, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
    if (!o) return {};
    auto t = tween::To(std::move(get), std::move(set), to, duration);
    t.SetTarget(o).SetLink(o);
    return t;
}

// What an added package holds: the path it came from, its own copy of the definition, and the
// pictures built so far. Erasing the record drops the cache, though an image still held elsewhere
// lives on through its shared pointer.
struct PackageRecord {
    std::string path;
    Package::Definition def;
    std::map<std::string, render::ImagePtr> pictures;
};
// A function-local static is built on first use, so code that registers a package during static
// initialisation finds the table ready.
std::map<std::string, Package::Definition>& Registered() {
    static std::map<std::string, Package::Definition> r;
    return r;
}
std::map<std::string, PackageRecord>& Added() {
    static std::map<std::string, PackageRecord> a;
    return a;
}
std::map<std::string, std::string>& Strings() {
    static std::map<std::string, std::string> s;
    return s;
}
// Null until the first Root::inst call. Code that must not create the root as a side effect tests
// this pointer or Root::exists instead of calling inst.
Root* g_root = nullptr;
int g_drawSource = 0;
}  // namespace

std::string ToolkitConfig::defaultFont;
std::string ToolkitConfig::buttonSound;
float ToolkitConfig::buttonSoundVolumeScale = 1;

// ---------------------------------------------------------------- events
int EventListener::Add(Callback cb) {
    handlers_.emplace_back(next_, std::move(cb));
    // Ids count up from 1 and are not reused, even after Clear, so a stale id given to Remove
    // matches nothing.
    return next_++;
}
void EventListener::Remove(int id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](auto& h) { return h.first == id; }),
                    handlers_.end());
}
void EventListener::Call() {
    // As the loop runs over the copy, a handler removed during the call still runs in this round
    // and one added waits for the next. The copy also keeps a closure alive while it removes
    // itself.
    auto copy = handlers_;  // a handler may change the list
    for (auto& [id, cb] : copy)
        if (cb) cb();
}

// ---------------------------------------------------------------- objects
Node::Node() = default;
Node::~Node() = default;

// These test the real type and give null for another kind. A derived object answers for its base
// too, so asCom also succeeds for a Button or the Root.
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
    // When x and y name the pivot, its offset is added back. A parent 800 wide and an object 200
    // wide with pivot.x 0.5 give 300 + 100 = 400, the parent's middle. The size used is the
    // unscaled one.
    float ax = pivotAsAnchor ? pivot.x * width : 0, ay = pivotAsAnchor ? pivot.y * height : 0;
    SetXY((pw - width) / 2 + ax, (ph - height) / 2 + ay);
}

void Node::RemoveFromParent() {
    // shared_from_this needs the object to be owned by a shared_ptr, which holds for a child in a
    // tree. The temporary pointer keeps the object alive until RemoveChild has returned.
    if (parent_) parent_->RemoveChild(shared_from_this());
}

// Walks up from the object itself. A chain that ends before the root gives false, so an object in
// a detached tree is not on stage even when it is visible.
bool Node::onStage() const {
    for (const Node* o = this; o; o = o->parent_) {
        if (!o->visible) return false;
        if (o == Root::inst()) return true;
    }
    return false;
}

glm::mat3 Node::LocalMatrix() const {
    Vec2 p{pivot.x * width, pivot.y * height};
    // Brings both meanings of x and y to the top-left of the unscaled box, so the product below
    // needs a single form.
    Vec2 origin = pivotAsAnchor ? Vec2{x - p.x, y - p.y} : Vec2{x, y};
    return Translate(origin.x + p.x, origin.y + p.y) * RotateM(rotation) * ScaleM(scale.x, scale.y) *
           Translate(-p.x, -p.y);
}

glm::mat3 Node::RootMatrix() const {
    glm::mat3 m = LocalMatrix();
    // The parent's matrix goes on the left, because a point passes through the child's matrix
    // first. The root's own matrix is left out, as its space is the target. In a detached tree the
    // result is relative to the space around the topmost ancestor.
    for (const Pane* p = parent_; p && p != Root::inst(); p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec2 Node::LocalToRoot(Vec2 p) const { return Apply(RootMatrix(), p); }
Vec2 Node::RootToLocal(Vec2 p) const { return Apply(glm::inverse(RootMatrix()), p); }

void Node::Draw(const glm::mat3&, float, int&) {}

Node* Node::HitTest(Vec2 rootPoint) {
    if (!visible || !touchable) return nullptr;
    // Testing in local space makes the check correct for rotated and scaled objects, since the box
    // is then simply 0 to width and 0 to height, edges included.
    Vec2 local = RootToLocal(rootPoint);
    return (local.x >= 0 && local.y >= 0 && local.x <= width && local.y <= height) ? this : nullptr;
}

// ---------------------------------------------------------------- graph
void Graph::DrawRect(float w, float h, float lw, const Color& line, const Color& fill) {
    // Nothing is drawn here: the call stores the size, shape and colours, and Draw reads them each
    // frame.
    SetSize(w, h);
    shape = Shape::Rect;
    lineSize = lw;
    lineColor = line;
    color = fill;
}
void Graph::DrawEllipse(float w, float h, const Color& fill) {
    SetSize(w, h);
    shape = Shape::Ellipse;
    // The outline settings are left as they were, so a line set by an earlier DrawRect also goes
    // round the ellipse.
    color = fill;
}
void Graph::SetNativeObject(GameObject* go) {
    // DrawNative takes the held object's renderers away from the cameras, so they are handed back
    // when another object, or none, replaces it. Setting the same object again skips this.
    if (GameObject* old = native_.get(); old && old != go)
        for (auto* r : old->GetComponentsInChildren<render::Renderer>(true)) r->setDrawnByCameras(true);
    native_ = go;
    UpdateNative();
}
GameObject* Graph::nativeObject() const { return native_.get(); }

void Graph::UpdateNative() {
    GameObject* go = native_.get();
    if (!go) return;
    // The object is active only while the graph and its ancestors up to the root are visible, so
    // hiding a window hides the scene object in it too.
    bool show = onStage();
    if (go->activeSelf() != show) go->SetActive(show);
    if (!show) return;
    // The centre of the graph's box is turned into a screen point, with y flipped to the
    // bottom-left origin, and then into a world point. Only the position is written; the object's
    // own rotation and scale stay as its owner set them.
    Vec2 c = LocalToRoot({width / 2, height / 2});
    Vec2 screen{c.x, static_cast<float>(render::Screen::height()) - c.y};
    if (render::Camera* cam = render::Camera::main()) {
        Vec3 world = cam->ScreenToWorldPoint(Vec3(screen, 10));
        go->transform()->setPosition(world);
    }
}

// The world quads of the held object's renderers, as the main camera sees them, become
// screen-space commands of the toolkit's list in their own sorted order.
void Graph::DrawNative(float alphaMul, int& order) {
    GameObject* go = native_.get();
    render::Camera* cam = render::Camera::main();
    if (!go || !cam) return;
    // One queue serves all graphs and is begun anew for each, so this code must not run on two
    // threads or nest.
    static render::RenderQueue q;
    Transform* ct = cam->transform();
    q.Begin(ct->position(), glm::normalize(ct->forward()), cam->orthographic);
    for (auto* r : go->GetComponentsInChildren<render::Renderer>(true)) {
        r->setDrawnByCameras(false);  // children added since the last frame too
        if (r->isActiveAndEnabled()) r->Collect(q, *cam);
    }
    q.Sort();
    auto toScreen = [cam](const float* p) { return Vec2(cam->WorldToScreenPoint(Vec3(p[0], p[1], p[2]))); };
    for (const auto& e : q.entries) {
        // Only quads can be expressed as Quad2D commands, so mesh entries are passed over.
        if (e.mesh()) continue;
        const render::QuadInstance in = q.QuadOf(e);
        // A world quad is given by a corner and two edge vectors. Projecting the corner and both
        // edge ends gives the screen edges, whose lengths are the width and height and already
        // include the camera's scale.
        Vec2 o = toScreen(in.origin);
        const float xEnd[3] = {in.origin[0] + in.axisX[0], in.origin[1] + in.axisX[1], in.origin[2] + in.axisX[2]};
        const float yEnd[3] = {in.origin[0] + in.axisY[0], in.origin[1] + in.axisY[1], in.origin[2] + in.axisY[2]};
        Vec2 ax = toScreen(xEnd) - o, ay = toScreen(yEnd) - o;
        const float w = glm::length(ax), h = glm::length(ay);
        if (w <= 0 || h <= 0) continue;
        render::Quad2D c;
        c.uv = {in.uv[0], in.uv[1], in.uv[2], in.uv[3]};
        // A negative cross product means the y edge lies clockwise of the x edge, which a
        // rectangle of positive size cannot show by rotation alone. With ax = (10, 0) and ay = (0,
        // -5) the product is -50, so the corner moves down by 5 and the vertical uv values swap.
        if (ax.x * ay.y - ax.y * ay.x < 0) {  // mirrored: start from the other edge, flip the picture
            o += ay;
            std::swap(c.uv.y, c.uv.w);
        }
        c.rect = {o.x, o.y, w, h};
        c.pivot = {0, 0};
        // Both edges are already in screen space with y up, so the angle is used as it is, without
        // the sign change RotationOf makes.
        c.rotation = std::atan2(ax.y, ax.x) * kRad2Deg;
        // Radius, thickness and softness are in the shape's own units. A shape 2 units wide that
        // covers 100 on screen gives k = 50, so a corner radius of 0.2 becomes 10.
        const float k = in.size[0] > 0 ? w / in.size[0] : 1;  // screen units per unit of the shape's size
        auto color = [](const uint8_t* b) { return Color(b[0] / 255.f, b[1] / 255.f, b[2] / 255.f, b[3] / 255.f); };
        c.color = color(in.color);
        c.color.a *= alphaMul;
        render::ShapeStyle& s = c.style;
        s.kind = static_cast<render::ShapeKind>(in.shape[0]);
        s.cornerRadius = in.shape[1] * k;
        s.thickness = in.shape[2] * k;
        s.softness = in.shape[3] * k;
        s.sides = static_cast<int>(in.shape2[0]);
        s.innerRatio = in.shape2[1];
        s.gradient = static_cast<render::Gradient>(in.shape2[2]);
        s.gradientAngle = in.shape2[3] * kRad2Deg;
        s.color2 = color(in.color2);
        s.fillMethod = static_cast<render::FillMethod>(in.fill[0]);
        s.fillAmount = in.fill[1];
        s.fillOrigin = static_cast<int>(in.fill[2]);
        s.fillClockwise = in.fill[3] > 0.5f;
        s.grey = in.flags[1] > 0.5f;
        // The renderer holds its texture through the frame; the command only points to it.
        if (in.flags[0] > 0.5f && e.texture) c.texture = render::TexturePtr(render::TexturePtr(), e.texture);
        // Advances only for quads that are emitted. As the counter is shared by reference,
        // whatever the tree draws next lands above this object.
        c.order = order++;
        render::Draw2D::Get().Add(c);
    }
}

void Graph::Draw(const glm::mat3& toRoot, float alphaMul, int& order) {
    // The shape takes lower order numbers than the scene object, so it acts as a backdrop to it.
    if (shape != Shape::Empty) DrawShape(toRoot, alphaMul, order);
    DrawNative(alphaMul, order);
}

void Graph::DrawShape(const glm::mat3& toRoot, float alphaMul, int& order) {
    render::Quad2D q;
    q.rect = ToScreen(toRoot, width, height);
    q.rotation = RotationOf(toRoot);
    Color c = color;
    c.a *= alphaMul;
    q.color = c;
    switch (shape) {
        case Shape::Ellipse: q.style.kind = render::ShapeKind::Circle; break;
        case Shape::RoundRect: q.style.kind = render::ShapeKind::RoundedRect; break;
        case Shape::Capsule: q.style.kind = render::ShapeKind::Capsule; break;
        case Shape::Polygon: q.style.kind = render::ShapeKind::Polygon; break;
        case Shape::Star: q.style.kind = render::ShapeKind::Star; break;
        case Shape::Ring: q.style.kind = render::ShapeKind::Ring; break;
        // Plain rectangles come through here; Draw has already ruled out Shape::Empty.
        default: q.style.kind = render::ShapeKind::Rect; break;
    }
    q.style.cornerRadius = cornerRadius;
    q.style.sides = sides;
    q.style.innerRatio = innerRatio;
    if (shape == Shape::Ring) q.style.thickness = ringWidth;
    // A second colour with zero alpha means no gradient. Otherwise its alpha is multiplied in the
    // same way as the first colour's, so both ends fade together.
    if (color2.a > 0) {
        q.style.gradient = render::Gradient::Linear;
        q.style.gradientAngle = -90;  // from the top down
        q.style.color2 = color2.WithAlpha(color2.a * alphaMul);
    }
    q.style.grey = grayed;
    q.order = order++;
    render::Draw2D::Get().Add(q);
    // The outline is a second quad with the same rectangle, shape and rotation, one order higher
    // so it lies over the fill. The gradient is switched off first so that the line keeps its own
    // colour.
    if (lineSize > 0 && lineColor.a > 0) {
        q.style.gradient = render::Gradient::None;
        q.color = lineColor.WithAlpha(lineColor.a * alphaMul);
        q.style.thickness = lineSize;
        q.order = order++;
        render::Draw2D::Get().Add(q);
    }
}

// ---------------------------------------------------------------- text
void TextField::SetText(std::string t) {
    text = std::move(t);
    // The size is refreshed only when the text is set. After a style change, an auto-sized field
    // keeps its old size until SetText is called again.
    if (autoSize) {
        Vec2 s = textSize();
        SetSize(s.x, s.y);
    }
}

Vec2 TextField::textSize() {
    text::TextStyle s = style;
    if (s.family.empty()) s.family = ToolkitConfig::defaultFont;
    // The field's style is copied first, so clearing the box here affects this measurement alone.
    // Without it, a width stored in the style would go into the natural size.
    if (autoSize) s.width = 0, s.height = 0;
    auto layout = text::Measure(text, s);
    return {layout.width, layout.height};
}

void TextField::Draw(const glm::mat3& toRoot, float alphaMul, int& order) {
    if (text.empty()) return;
    text::TextStyle s = style;
    // Resolved on a copy at each draw, so a field without a family follows a later change of the
    // default font.
    if (s.family.empty()) s.family = ToolkitConfig::defaultFont;
    s.width = width;
    s.height = height;
    auto layout = text::Measure(text, s);
    auto image = text::Render(text, s);
    if (!image || image->empty()) return;
    // The rendered image need not start at the box's corner, so the layout says where it sits in
    // local space. The shift does not alter the rotation, which is why that is taken from toRoot
    // below.
    glm::mat3 m = toRoot * Translate(layout.imageX, layout.imageY);
    render::Quad2D q;
    q.rect = ToScreen(m, layout.imageWidth, layout.imageHeight);
    q.rotation = RotationOf(toRoot);
    q.texture = render::Texture::FromImage(image);
    q.color = Color::White().WithAlpha(alphaMul);
    q.style.grey = grayed;
    q.order = order++;
    render::Draw2D::Get().Add(q);
}

// ---------------------------------------------------------------- loader
void Loader::SetUrl(const std::string& url) {
    url_ = url;
    // The picture is looked up once, here. If its package is added later, SetUrl has to be called
    // again; if the package is removed, the loader's shared pointer keeps the image.
    image_ = url.empty() ? nullptr : Package::GetPicture(url);
}

void Loader::Draw(const glm::mat3& toRoot, float alphaMul, int& order) {
    if (!image_ || image_->empty()) return;
    float w = width, h = height;
    glm::mat3 m = toRoot;
    if (fill == Fill::None) {
        w = static_cast<float>(image_->width);
        h = static_cast<float>(image_->height);
        // The picture keeps its own pixel size and is centred; one larger than the box gets a
        // negative offset and sticks out evenly on both sides.
        m = toRoot * Translate((width - w) / 2, (height - h) / 2);
    } else if (fill == Fill::Scale) {
        // The smaller ratio makes the whole picture fit. A 200x50 picture in a 100x100 box gives
        // min(0.5, 2) = 0.5, so it is drawn 100x25 with 37.5 free above and below. A fill mode
        // other than these two stretches it to the box.
        float k = std::min(width / image_->width, height / image_->height);
        w = image_->width * k;
        h = image_->height * k;
        m = toRoot * Translate((width - w) / 2, (height - h) / 2);
    }
    render::Quad2D q;
    q.rect = ToScreen(m, w, h);
    q.rotation = RotationOf(toRoot);
    q.texture = render::Texture::FromImage(image_);
    q.color = color.WithAlpha(color.a * alphaMul);
    q.style.grey = grayed;
    q.order = order++;
    render::Draw2D::Get().Add(q);
}

// ---------------------------------------------------------------- controller
void Controller::setSelectedIndex(int i) {
    // An index outside the pages is ignored, so the selection and visibility stay as they were.
    if (i < 0 || i >= static_cast<int>(pages.size())) return;
    bool changed = i != index_;
    index_ = i;
    Apply();
    if (changed) onChanged.Call();
}
std::string Controller::selectedPage() const {
    return index_ >= 0 && index_ < static_cast<int>(pages.size()) ? pages[index_] : std::string();
}
void Controller::setSelectedPage(const std::string& page) {
    auto it = std::find(pages.begin(), pages.end(), page);
    // An unknown page name changes nothing. With duplicate names the first one is selected.
    if (it != pages.end()) setSelectedIndex(static_cast<int>(it - pages.begin()));
}
void Controller::SetGearDisplay(const NodePtr& child, std::vector<std::string> shown) {
    gears_.emplace_back(child, std::move(shown));
    // Applied at once, so the new child matches the current page without waiting for the next
    // change.
    Apply();
}
void Controller::Apply() {
    std::string page = selectedPage();
    for (auto& [w, shown] : gears_)
        if (auto o = w.lock()) o->visible = std::find(shown.begin(), shown.end(), page) != shown.end();
}

// ---------------------------------------------------------------- transition
float Transition::totalDuration() const {
    float d = 0;
    // Items may overlap and come in any order, so the length is the latest end, not a sum: an item
    // from 0 to 1 and one from 0.5 to 2 give 2.
    for (auto& i : items) d = std::max(d, i.time + i.duration);
    return d;
}

void Transition::Play(int times, float delay, Callback onComplete) {
    playing_ = true;
    timesLeft_ = times;
    t_ = 0;
    delay_ = delay;
    onComplete_ = std::move(onComplete);
    // The start values show at once, even while the delay is running, so the target does not flash
    // its old look. Items with a later start time are not touched yet.
    ApplyAt(0);
}

void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!playing_) return;
    playing_ = false;
    // Writes the items' end values, so the targets are not left halfway.
    if (setToComplete) ApplyAt(totalDuration());
    auto cb = std::move(onComplete_);
    onComplete_ = nullptr;
    if (processCallback && cb) cb();
}

void Transition::ApplyAt(float t) {
    if (!owner_) return;
    for (auto& it : items) {
        // An empty target means the owner itself. Names are looked up at each step, so a child may
        // be replaced while the transition plays; a name that is not found is skipped.
        Node* target = it.target.empty() ? owner_ : owner_->GetChild(it.target);
        if (!target) continue;
        if (t < it.time) continue;  // not started: leave the property alone
        // An item without length jumps to its end value, which also avoids dividing by zero. When
        // several started items write the same property, the last in the list wins.
        float k = it.duration <= 0 ? 1 : Ease(it.ease, (t - it.time) / it.duration);
        Vec2 v = it.from + (it.to - it.from) * k;
        switch (it.prop) {
            case Prop::XY: target->SetXY(v.x, v.y); break;
            case Prop::Size: target->SetSize(v.x, v.y); break;
            case Prop::Scale: target->SetScale(v.x, v.y); break;
            case Prop::Alpha: target->alpha = v.x; break;
            case Prop::Rotation: target->rotation = v.x; break;
            // A flag cannot be blended, so it keeps the start value until the item is complete and
            // then takes the end value.
            case Prop::Visible: target->visible = (k >= 1 ? it.to.x : it.from.x) > 0.5f; break;
        }
    }
}

void Transition::Advance(float dt) {
    if (!playing_) return;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return;
        dt = -delay_;
        delay_ = 0;
    }
    t_ += dt;
    float total = totalDuration();
    // The small margin treats a clock that is short of the end by a rounding error as finished,
    // rather than spending another frame on it. A transition without items has length 0 and
    // completes at its first step.
    if (t_ + 1e-6f < total) {
        ApplyAt(t_);
        return;
    }
    ApplyAt(total);
    if (timesLeft_ < 0 || --timesLeft_ > 0) {
        t_ = 0;
        ApplyAt(0);
        return;
    }
    // Cleared before the callback runs, so a callback that starts the transition again is not
    // undone afterwards.
    playing_ = false;
    auto cb = std::move(onComplete_);
    onComplete_ = nullptr;
    if (cb) cb();
}

// ---------------------------------------------------------------- component
Pane::~Pane() {
    for (auto& c : children_) c->parent_ = nullptr;
}

NodePtr Pane::AddChild(NodePtr child) { return AddChildAt(std::move(child), numChildren()); }

NodePtr Pane::AddChildAt(NodePtr child, int index) {
    if (!child) return child;
    // The walk starts at this pane, so adding a pane to itself is refused along with adding one of
    // its ancestors. The child is returned either way; its parent() tells whether it was added.
    for (const Pane* p = this; p; p = p->parent_)
        if (p == child.get()) return child;  // no cycles
    // Keeps each object in a single parent's list. The child argument is an owner of its own, so
    // the object survives leaving the old list.
    if (child->parent_) child->parent_->RemoveChild(child);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    return child;
}

void Pane::RemoveChild(const NodePtr& child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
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
    // The owner is a raw pointer to the pane that holds the transition in a unique_ptr, so the
    // transition cannot outlive it through this list. ApplyAt needs the owner to find its targets.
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
    auto kids = children_;
    for (auto& c : kids) {
        if (!c->visible || c->alpha <= 0) continue;
        // Alpha factors multiply down the tree: a child at 0.5 inside a pane at 0.5 is drawn at
        // 0.25. A child that is hidden or has no alpha is skipped along with its whole subtree.
        c->Draw(toRoot * c->LocalMatrix(), alphaMul * c->alpha, order);
    }
}

Node* Pane::HitTest(Vec2 rootPoint) {
    if (!visible || !touchable) return nullptr;
    // Children are asked before the pane's own box is considered, so one that sticks out of its
    // parent can still be hit.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (Node* hit = (*it)->HitTest(rootPoint)) return hit;
    if (opaque || !onClick.empty() || asButton()) return Node::HitTest(rootPoint);
    return nullptr;  // otherwise a component is hit only through its children
}

void Pane::AdvanceTransitions(float dt) {
    for (size_t i = 0; i < transitions_.size(); ++i) transitions_[i]->Advance(dt);
    // Copied after this pane's own transitions have run, so a child added by one of their
    // callbacks is included, and later changes to the list cannot break the loops.
    auto kids = children_;
    for (auto& c : kids)
        if (Pane* com = c->asCom()) com->AdvanceTransitions(dt);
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
        // Keeps the label out of hit testing, so that a tap on the text reaches the button itself.
        tf->touchable = false;
        AddChild(tf);
        // The raw pointer stays valid after tf goes out of scope because AddChild has stored a
        // shared owner.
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
        // The quad from the shadow is reused, so its softness has to be cleared or the face would
        // be blurred too.
        q.style.softness = 0;
        q.style.grey = grayed || !enabled;
        q.order = order++;
        render::Draw2D::Get().Add(q);
    }
    // Children get the pressed matrix, so title and icons shrink with the face. They are drawn
    // even when the background is off.
    Pane::Draw(m, alphaMul, order);
}

// A disabled button never looks pressed, while a release clears the flag whatever the state of
// enabled.
void Button::OnPress(bool down) { down_ = down && enabled; }

void Button::OnTap() {
    // A disabled button is still hit, so it takes the tap without passing it to what lies beneath.
    if (!enabled) return;
    if (mode == Mode::Check) selected = !selected;
    else if (mode == Mode::Radio) selected = true;
    if (soundOnClick && Root::exists()) Root::inst()->PlayClickSound();
    onClick.Call();
}

// ---------------------------------------------------------------- window
Window::Window() = default;
Window::~Window() {
    showing_ = false;  // no OnHide from a destructor
    if (Root::exists()) Root::inst()->HideWindowImmediately(this);
}

void Window::SetContentPane(PanePtr pane) {
    if (contentPane_) RemoveChild(contentPane_);
    contentPane_ = std::move(pane);
    // The window takes over the pane's size and makes it opaque, so taps on its empty parts do not
    // fall through. A new pane also lets a disposed window be shown again; null just leaves the
    // window without content.
    if (contentPane_) {
        AddChild(contentPane_);
        contentPane_->opaque = true;
        SetSize(contentPane_->width, contentPane_->height);
        disposed_ = false;
    }
}

void Window::Show() {
    if (disposed_) return;
    Root::inst()->ShowWindow(this);
}

void Window::Hide() {
    // Does not clear showing_ itself; that happens in Root::HideWindowImmediately.
    if (showing_) DoHideAnimation();
}

void Window::HideImmediately() {
    if (Root::exists()) Root::inst()->HideWindowImmediately(this);
}

void Window::Dispose() {
    // Hidden first, so that OnHide still finds the content pane in place.
    HideImmediately();
    if (contentPane_) RemoveChild(contentPane_);
    contentPane_.reset();
    disposed_ = true;
}

void Window::BringToFront() {
    if (!Root::exists() || !showing_) return;
    // For a window already showing, ShowWindow only moves it to the top; neither OnInit nor the
    // show animation runs again.
    Root::inst()->ShowWindow(this);
}

// ---------------------------------------------------------------- root
Root::Root() {
    name = "Root";
    // The constructor must not reach Root::inst, for example through onStage: g_root is set only
    // once it returns, so that call would build another root without end.
    SyncSize();
}

Root* Root::inst() {
    if (!g_root) {
        g_root = new Root();  // lives for the process
        Init();
    }
    return g_root;
}

bool Root::exists() { return g_root != nullptr; }

void Root::ResetForTests() {
    if (!g_root) return;
    // Hiding erases from windows_, so the loop needs its own copy. The root object itself stays,
    // along with the hooks Init made.
    auto windows = g_root->windows_;
    for (Window* w : windows) g_root->HideWindowImmediately(w);
    g_root->RemoveChildren();
    g_root->pressed_.reset();
    g_root->soundVolume = 1;
    Package::RemoveAllPackages();
}

void Root::SyncSize() {
    width = static_cast<float>(render::Screen::width());
    height = static_cast<float>(render::Screen::height());
}

void Root::ShowWindow(Window* w) {
    bool wasShowing = w->showing_;
    auto self = std::static_pointer_cast<Node>(w->shared_from_this());
    windows_.erase(std::remove(windows_.begin(), windows_.end(), w), windows_.end());
    // The list holds raw pointers in stacking order, with the top window last. It stays valid
    // because the window's destructor takes the window out through HideWindowImmediately.
    windows_.push_back(w);
    AddChild(self);  // last child: on top
    if (wasShowing) return;
    // Set before the virtual calls, so a Show from inside OnInit only reorders the window. The
    // inited_ flag survives hiding, which limits OnInit to the first show.
    w->showing_ = true;
    if (!w->inited_) {
        w->inited_ = true;
        w->OnInit();
    }
    w->DoShowAnimation();
}

void Root::HideWindow(Window* w) {
    if (w->showing_) w->DoHideAnimation();
}

void Root::HideWindowImmediately(Window* w) {
    auto it = std::find(windows_.begin(), windows_.end(), w);
    if (it == windows_.end()) return;
    // The root's child may be the window's last owner: it lives to the end of this call (none
    // while the window is being destroyed).
    std::shared_ptr<Node> keep = w->weak_from_this().lock();
    windows_.erase(it);
    // Compared by raw pointer instead of calling RemoveChild, since a window in its destructor has
    // no shared_ptr to pass.
    for (auto c = children_.begin(); c != children_.end(); ++c)
        if (c->get() == w) {
            (*c)->parent_ = nullptr;
            children_.erase(c);
            break;
        }
    if (w->showing_) {
        // The window is already off both lists and marked hidden when OnHide runs, so hiding it
        // again from there does nothing.
        w->showing_ = false;
        w->OnHide();
    }
    // The scene objects its graphs hold go off with it (nothing updates a window off the root).
    std::function<void(Pane*)> sync = [&sync](Pane* com) {
        for (auto& c : com->children()) {
            if (Graph* g = c->asGraph()) g->UpdateNative();
            if (Pane* sub = c->asCom()) sync(sub);
        }
    };
    // With parent_ cleared, onStage is false for the graphs inside, so UpdateNative switches their
    // objects off. If OnHide has shown the window again, they stay on.
    if (keep) sync(w);
}

void Root::PlayClickSound() {
    if (ToolkitConfig::buttonSound.empty() || soundVolume <= 0 || !clickSoundPlayer_) return;
    clickSoundPlayer_(ToolkitConfig::buttonSound, soundVolume * ToolkitConfig::buttonSoundVolumeScale);
}

void Root::SetClickSoundPlayer(std::function<void(const std::string&, float)> player) {
    clickSoundPlayer_ = std::move(player);
}

Vec2 Root::ScreenToRoot(Vec2 p) const { return {p.x, static_cast<float>(render::Screen::height()) - p.y}; }

bool Root::IsOverObject(Vec2 screenPoint) { return HitTest(ScreenToRoot(screenPoint)) != nullptr; }

void Root::PointerDown(Vec2 screenPoint) {
    Node* hit = HitTest(ScreenToRoot(screenPoint));
    // Climb to the nearest object that reacts to taps (a button or a listener).
    while (hit && !hit->asButton() && hit->onClick.empty() && hit->parent_ && hit->parent_ != this) hit = hit->parent_;
    if (!hit) return;
    // Held weakly, so an object destroyed between press and release gives no tap. If nothing on
    // the way up reacts to taps, the climb ends at the object directly under the root, and that
    // one is pressed.
    pressed_ = hit->shared_from_this();
    hit->OnPress(true);
}

void Root::PointerUp(Vec2 screenPoint) {
    auto pressed = pressed_.lock();
    pressed_.reset();
    if (!pressed) return;
    // The pressed look ends even when the release is elsewhere. The tap follows only if the object
    // is still on stage and the point is inside its box; the locked pointer keeps it alive should
    // its handler remove it.
    pressed->OnPress(false);
    Vec2 local = pressed->RootToLocal(ScreenToRoot(screenPoint));
    if (pressed->onStage() && local.x >= 0 && local.y >= 0 && local.x <= pressed->width && local.y <= pressed->height)
        pressed->OnTap();
}

void Root::Tick(float dt) {
    SyncSize();
    if (Input::GetMouseButtonDown(0)) PointerDown(Vec2(Input::mousePosition()));
    // Checked after the press, so a press and release within one frame still make a tap.
    // Transitions come last, so one started by a tap advances in the same tick.
    if (Input::GetMouseButtonUp(0)) PointerUp(Vec2(Input::mousePosition()));
    AdvanceTransitions(dt);
}

void Root::DrawAll() {
    // Numbering restarts each frame and grows in tree order, so later siblings and windows lie
    // over earlier ones.
    int order = kOrderBase;
    Pane::Draw(glm::mat3(1.0f), 1, order);
}

void Init() {
    static bool done = false;
    if (done) return;
    // Set before the hooks are installed, so they are added once however often Init is called.
    // Each hook tests g_root, as Init may run before a root exists.
    done = true;
    World::Get().AddService(
        "toolkit", Phase::Tweens, [] {
            if (g_root) g_root->Tick(Time::deltaTime());
        },
        [] { Root::ResetForTests(); });
    // Toolkit windows sit over the widget UI and take the pointer where they are.
    ui::EventSystem::overlayTest = [](Vec2 p) { return g_root && g_root->IsOverObject(p); };
    g_drawSource = render::Draw2D::Get().AddSource([](render::Draw2D&) {
        if (g_root) g_root->DrawAll();
    });
}

// ---------------------------------------------------------------- packages
void Package::Register(const std::string& path, Definition def) { Registered()[path] = std::move(def); }
bool Package::IsRegistered(const std::string& path) { return Registered().count(path) != 0; }

static std::string LastPart(const std::string& path) {
    size_t slash = path.rfind('/');
    // "Star/UI/UI_Tip" gives "UI_Tip", the name used for look-ups and in picture addresses; a path
    // without a slash is its own name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Package::AddPackage(const std::string& path) {
    auto it = Registered().find(path);
    if (it == Registered().end()) {
        LogError("UI package not found: " + path);
        return false;
    }
    std::string name = LastPart(path);
    // Adding a package twice succeeds and keeps the existing record, along with its picture cache.
    if (Added().count(name)) return true;
    Added()[name] = PackageRecord{path, it->second, {}};
    return true;
}

void Package::RemovePackage(const std::string& name) { Added().erase(name); }
bool Package::HasPackage(const std::string& name) { return Added().count(name) != 0; }
void Package::RemoveAllPackages() { Added().clear(); }

PanePtr Package::CreateObject(const std::string& package, const std::string& component) {
    auto it = Added().find(package);
    if (it == Added().end()) {
        LogError("UI package not added: " + package);
        return nullptr;
    }
    auto c = it->second.def.components.find(component);
    if (c == it->second.def.components.end() || !c->second) {
        LogError("UI component not found: " + package + "/" + component);
        return nullptr;
    }
    auto obj = c->second();
    // A name set by the builder is kept; otherwise the object is named after its component.
    if (obj && obj->name.empty()) obj->name = component;
    return obj;
}

std::string Package::GetItemURL(const std::string& package, const std::string& item) {
    return "ui://" + package + "/" + item;
}

render::ImagePtr Package::GetPicture(const std::string& url) {
    const std::string prefix = "ui://";
    if (url.rfind(prefix, 0) != 0) return nullptr;
    std::string rest = url.substr(prefix.size());
    size_t slash = rest.find('/');
    if (slash == std::string::npos) return nullptr;
    std::string pkg = rest.substr(0, slash), item = rest.substr(slash + 1);
    auto it = Added().find(pkg);
    if (it == Added().end()) return nullptr;
    auto& cache = it->second.pictures;
    // The cache is tried before the builder, so repeated requests share one image.
    if (auto c = cache.find(item); c != cache.end()) return c->second;
    auto b = it->second.def.pictures.find(item);
    if (b == it->second.def.pictures.end() || !b->second) return nullptr;
    return cache[item] = b->second();
}

// Replaces the whole table, so keys missing from the new one fall back from then on.
void Package::SetStrings(std::map<std::string, std::string> strings) { Strings() = std::move(strings); }
std::string Package::GetString(const std::string& key, const std::string& fallback) {
    auto it = Strings().find(key);
    return it == Strings().end() ? fallback : it->second;
}

tween::Tween TweenXY(Node* o, Vec2 to, float duration) {
    // The lambdas only store the pointer when they are made, so passing null is harmless here:
    // Linked returns an empty tween before either is called.
    return Linked<Vec2>(o, [o] { return o->xy(); }, [o](Vec2 v) { o->SetXY(v.x, v.y); }, to, duration);
}
tween::Tween TweenScale(Node* o, Vec2 to, float duration) {
    return Linked<Vec2>(o, [o] { return o->scale; }, [o](Vec2 v) { o->scale = v; }, to, duration);
}
tween::Tween TweenSize(Node* o, Vec2 to, float duration) {
    return Linked<Vec2>(o, [o] { return o->size(); }, [o](Vec2 v) { o->SetSize(v.x, v.y); }, to, duration);
}
tween::Tween TweenAlpha(Node* o, float to, float duration) {
    return Linked<float>(o, [o] { return o->alpha; }, [o](float v) { o->alpha = v; }, to, duration);
}
tween::Tween TweenRotation(Node* o, float to, float duration) {
    return Linked<float>(o, [o] { return o->rotation; }, [o](float v) { o->rotation = v; }, to, duration);
}

}  // namespace engine::toolkit
