/*
 * Turns the toolkit's leaf nodes into screen quads for the shared 2D draw list. Each Draw receives
 * the node's matrix to the root, the opacity inherited so far and a running order counter, and
 * every quad it adds takes the next number, so later quads lie above earlier ones. While tracing
 * is on, shapes also record the solid areas they cover in a shared list, which text fields drawn
 * later read to judge whether their letters sit on a surface or straight over the world.
 */
#include "engine/ui/toolkit/Display.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/log/Trace.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/TextBackend.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/toolkit/Toolkit.h"
#include "engine/ui/toolkit/ToolkitParts.h"

namespace engine::toolkit {

using namespace parts;

// ---------------------------------------------------------------- graph
void Graph::DrawRect(float w, float h, float lw, const Color& line, const Color& fill) {
    // Only state is stored here; the quads are made at the next Draw.
    SetSize(w, h);
    shape = Shape::Rect;
    lineSize = lw;
    lineColor = line;
    color = fill;
}
void Graph::DrawEllipse(float w, float h, const Color& fill) {
    SetSize(w, h);
    shape = Shape::Ellipse;
    color = fill;
}
// DrawNative takes renderers away from the cameras, so an object being replaced has to get that
// back here, inactive children included, or it would stay unseen by them. Passing null releases
// the held object the same way.
void Graph::SetNativeObject(GameObject* go) {
    if (GameObject* old = native_.get(); old && old != go)
        for (auto* r : old->GetComponentsInChildren<render::Renderer>(true)) r->setDrawnByCameras(true);
    native_ = go;
    UpdateNative();
}
GameObject* Graph::nativeObject() const { return native_.get(); }

void Graph::UpdateNative() {
    GameObject* go = native_.get();
    if (!go) return;
    bool show = onStage();
    if (go->activeSelf() != show) go->SetActive(show);
    if (!show) return;
    Vec2 c = LocalToRoot({width / 2, height / 2});
    // Toolkit y grows downwards and screen y upwards: on a screen 1080 high, a centre at y 200
    // becomes 880.
    Vec2 screen{c.x, static_cast<float>(render::Screen::height()) - c.y};
    if (render::Camera* cam = render::Camera::main()) {
        // The object is placed at depth 10 from the camera, whatever its earlier distance was.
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
    // One queue serves all graphs, so its entries must be used up before another graph begins it.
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
        if (e.mesh()) continue;
        const render::QuadInstance in = q.QuadOf(e);
        // Projecting the quad's origin and the ends of its two axes gives the screen rectangle:
        // the edge lengths become width and height, and the first edge gives the rotation. The
        // fourth corner is not projected, so perspective skew is dropped.
        Vec2 o = toScreen(in.origin);
        const float xEnd[3] = {in.origin[0] + in.axisX[0], in.origin[1] + in.axisX[1], in.origin[2] + in.axisX[2]};
        const float yEnd[3] = {in.origin[0] + in.axisY[0], in.origin[1] + in.axisY[1], in.origin[2] + in.axisY[2]};
        Vec2 ax = toScreen(xEnd) - o, ay = toScreen(yEnd) - o;
        const float w = glm::length(ax), h = glm::length(ay);
        if (w <= 0 || h <= 0) continue;
        render::Quad2D c;
        c.uv = {in.uv[0], in.uv[1], in.uv[2], in.uv[3]};
        // With ax (10, 0) and ay (0, -20) the cross product is -200: the origin moves by ay to the
        // opposite edge, so the height of 20 again extends upwards, and swapping the v ends keeps
        // the picture's orientation.
        if (ax.x * ay.y - ax.y * ay.x < 0) {  // mirrored: start from the other edge, flip the picture
            o += ay;
            std::swap(c.uv.y, c.uv.w);
        }
        c.rect = {o.x, o.y, w, h};
        c.pivot = {0, 0};
        c.rotation = std::atan2(ax.y, ax.x) * kRad2Deg;
        // A shape 2 units wide that covers 100 screen units gives k = 50, so a corner radius of
        // 0.1 becomes 5. The same factor, taken from the width, serves radius, thickness and
        // softness.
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
        c.order = order++;
        render::Draw2D::Get().Add(c);
    }
}

// The graph's own shape goes first, so the held object appears on top of it.
void Graph::Draw(const glm::mat3& toRoot, float alphaMul, int& order) {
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
        default: q.style.kind = render::ShapeKind::Rect; break;
    }
    q.style.cornerRadius = cornerRadius;
    q.style.sides = sides;
    q.style.innerRatio = innerRatio;
    // Other shapes keep the default thickness for their fill; the outline below sets its own.
    if (shape == Shape::Ring) q.style.thickness = ringWidth;
    if (color2.a > 0) {
        q.style.gradient = render::Gradient::Linear;
        q.style.gradientAngle = -90;  // from the top down
        // The second colour fades by the same factor as the first, so the gradient keeps its look
        // while a window fades.
        q.style.color2 = color2.WithAlpha(color2.a * alphaMul);
    }
    q.style.grey = grayed;
    q.order = order++;
    render::Draw2D::Get().Add(q);
    // Only what truly hides the world behind its rectangle counts: nearly opaque after fading, no
    // hole as in a ring, and not tilted, since a plain rectangle would misstate the area of a
    // shape turned by 45 degrees.
    if (trace::Enabled() && c.a >= 0.8f && shape != Shape::Ring && std::fmod(std::abs(q.rotation), 90.0f) < 0.5f)
        surfaces.push_back(q.rect);
    // The outline reuses the fill's quad with its gradient removed and takes the next order
    // number, so it lies over the fill.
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
    // Only an auto-sized field is resized here; assigning the text member directly leaves the old
    // box in place.
    if (autoSize) {
        Vec2 s = textSize();
        SetSize(s.x, s.y);
    }
}

Vec2 TextField::textSize() {
    text::TextStyle s = style;
    if (s.family.empty()) s.family = ToolkitConfig::defaultFont;
    // Clearing the limits keeps the previous box from constraining the new measurement.
    if (autoSize) s.width = 0, s.height = 0;
    auto layout = text::Measure(text, s);
    return {layout.width, layout.height};
}

void TextField::Draw(const glm::mat3& toRoot, float alphaMul, int& order) {
    if (text.empty()) return;
    text::TextStyle s = style;
    if (s.family.empty()) s.family = ToolkitConfig::defaultFont;
    s.width = width;
    s.height = height;
    // A wrapped field with a fixed box adapts its font size to that box; an auto-sized one needs
    // none of this, as its box follows the text.
    if (!autoSize && s.wrap && s.width > 0) s.size = text::FitSize(text, s, ui::kSmallestFitSize);
    // Measure and Render must get the same style, because the layout's offset and size are used to
    // place the rendered image.
    auto layout = text::Measure(text, s);
    auto image = text::Render(text, s);
    if (!image || image->empty()) return;
    glm::mat3 m = toRoot * Translate(layout.imageX, layout.imageY);
    render::Quad2D q;
    q.rect = ToScreen(m, layout.imageWidth, layout.imageHeight);
    if (trace::Enabled() && alphaMul >= 0.1f) {
        // The length of the matrix's second column is the vertical scale regardless of rotation: a
        // field turned by 30 degrees at half size still gives 0.5.
        const float shown = std::sqrt(toRoot[1][0] * toRoot[1][0] + toRoot[1][1] * toRoot[1][1]);
        unsigned why = ui::CheckLayout(layout, s, {width, height}, shown);
        // Its lines, their leading left out, straight over the world's pieces (a tip on the board).
        for (const text::LineBox& line : layout.lines) {
            if (line.width <= 0) continue;
            const float in = line.height * 0.2f;
            const render::Rect r = ToScreen(toRoot * Translate(line.x, line.y + in), line.width, line.height - 2 * in);
            if (ui::OverWorldPieces(r, surfaces)) why |= static_cast<unsigned>(ui::Unfit::OverPieces);
        }
        if (why) {
            std::string path = name;
            // Parents are put in front one by one, so the path reads from the root down to this
            // field.
            for (const Node* p = parent(); p; p = p->parent()) path = p->name + "/" + path;
            ui::NoteUnfit(path, text, why);
        }
    }
    q.rotation = RotationOf(toRoot);
    q.texture = render::Texture::FromImage(image);
    // White leaves the rendered letters' own colours unchanged, so this tint only applies the
    // inherited opacity.
    q.color = Color::White().WithAlpha(alphaMul);
    q.style.grey = grayed;
    q.order = order++;
    render::Draw2D::Get().Add(q);
}

// ---------------------------------------------------------------- loader
void Loader::SetUrl(const std::string& url) {
    url_ = url;
    // The picture is looked up once here and kept, so drawing does no lookup; an empty address
    // clears it.
    image_ = url.empty() ? nullptr : Package::GetPicture(url);
}

void Loader::Draw(const glm::mat3& toRoot, float alphaMul, int& order) {
    // Besides having nothing to show, an empty image would make the scale below divide by zero.
    if (!image_ || image_->empty()) return;
    float w = width, h = height;
    glm::mat3 m = toRoot;
    // Natural size, centred: a 50 by 40 picture in a 200 by 100 box shifts by (75, 30). A larger
    // picture gets a negative shift and overhangs evenly.
    if (fill == Fill::None) {
        w = static_cast<float>(image_->width);
        h = static_cast<float>(image_->height);
        m = toRoot * Translate((width - w) / 2, (height - h) / 2);
    } else if (fill == Fill::Scale) {
        // The smaller ratio keeps the whole picture inside without distortion: 50 by 50 in a 200
        // by 100 box gives min(4, 2) = 2, so 100 by 100 shifted by (50, 0). ScaleFree takes
        // neither branch and stretches to the full box.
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

}  // namespace engine::toolkit
