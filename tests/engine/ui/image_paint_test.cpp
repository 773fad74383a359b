// The painter's walk over the UI gives the commands each graphic's own drawing gives, and leaves
// out a picture exactly where its paint bounds miss the screen.
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/Widgets.h"

using engine::Color;
using engine::Vec2;
using namespace engine::ui;
namespace render = engine::render;

namespace {

// A command as its bytes (every field that makes its pixels, the texture by its address).
std::vector<uint8_t> Bytes(const render::Draw2D::Item& it) {
    const render::Quad2D& q = it.quad;
    const render::ShapeStyle& s = q.style;
    std::vector<uint8_t> out;
    auto put = [&](const auto& v) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        out.insert(out.end(), p, p + sizeof v);
    };
    put(q.rect), put(q.rotation), put(q.pivot), put(q.color), put(q.uv), put(q.order), put(q.texture.get());
    put(s.kind), put(s.cornerRadius), put(s.thickness), put(s.sides), put(s.innerRatio), put(s.softness), put(s.gradient);
    put(s.color2), put(s.gradientAngle), put(s.fillMethod), put(s.fillAmount), put(s.fillOrigin), put(s.fillClockwise), put(s.grey);
    put(it.clipped), put(it.clip);
    return out;
}

// This frame's screen list as the painter makes it.
std::vector<std::vector<uint8_t>> Painted() {
    render::Draw2D& d = render::Draw2D::Get();
    d.Clear();
    std::vector<std::vector<uint8_t>> out;
    for (const auto& it : d.Collect()) out.push_back(Bytes(it));
    d.Clear();
    return out;
}

// The same list made by asking every shown graphic to draw itself, in the painter's order and
// under its masks.
std::vector<std::vector<uint8_t>> OwnDrawing() {
    render::Draw2D& d = render::Draw2D::Get();
    d.Clear();
    for (const UiItem& it : UiItems()) {
        if (!it.visible) continue;
        DrawContext ctx{d, it.alpha, it.sortingOrder};
        if (it.clipped) d.PushClip({it.clip.x, it.clip.y, it.clip.width, it.clip.height});
        it.graphic->Draw(ctx);
        if (it.clipped) d.PopClip();
    }
    std::vector<std::vector<uint8_t>> out;
    for (const auto& it : d.items()) out.push_back(Bytes(it));
    d.Clear();
    return out;
}

}  // namespace

// However a picture is set up and placed (shadowed, textured, kept to its aspect, filled, greyed,
// under a turned, scaled or mirrored parent, cut by a mask), the painter gives its own commands.
TEST_F(UiTest, ThePainterGivesEachPicturesOwnCommands) {
    const render::TexturePtr picture = render::Texture::CreateBlank(16, 8);
    struct Case {
        const char* what;
        std::function<void(RectTransform* holder, Image* img)> setUp;
    };
    const Case cases[] = {
        {"a plain box", [](RectTransform*, Image*) {}},
        {"a shadowed rounded card", [](RectTransform*, Image* i) { i->shape = ShapeKind::RoundedRect, i->cornerRadius = 20, i->shadow = true; }},
        {"a shadowed picture", [&](RectTransform*, Image* i) { i->sprite = render::Sprite::Whole(picture), i->shadow = true; }},
        {"a picture kept to its aspect", [&](RectTransform*, Image* i) { i->sprite = render::Sprite::Whole(picture), i->preserveAspect = true; }},
        {"a ring, radially filled", [](RectTransform*, Image* i) {
             i->shape = ShapeKind::Ring, i->outline = 6, i->type = ImageType::Filled, i->fillMethod = FillMethod::Radial360;
             i->setFillAmount(0.3f);
         }},
        {"greyed", [](RectTransform*, Image* i) { i->material = UiMaterial::Grey; }},
        {"under a turned parent", [](RectTransform* h, Image* i) { h->setLocalEulerAngles({0, 0, 30}), i->shadow = true; }},
        {"under a scaled parent", [](RectTransform* h, Image* i) { h->setLocalScale({0.5f, 1.5f, 1}), i->shadow = true, i->cornerRadius = 8; }},
        {"under a mirrored parent", [](RectTransform* h, Image* i) { h->setLocalScale({-1, 1, 1}), i->shadow = true; }},
        {"cut by a mask", [](RectTransform* h, Image* i) {
             h->gameObject()->AddComponent<Image>();
             h->gameObject()->AddComponent<Mask>();
             i->rectTransform()->setAnchoredPosition({90, 30});
             i->shadow = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* holder = engine::GameObject::CreateWith<RectTransform>("Holder", root());
        holder->setSizeDelta({240, 160});
        holder->setAnchoredPosition({20.25f, -31.5f});
        Image* img = CreatePanel("Picture", holder, {150, 90}, Color(0.2f, 0.6f, 0.9f, 0.8f));
        c.setUp(holder, img);
        Frames(1);
        const auto painted = Painted();
        EXPECT_FALSE(painted.empty());
        EXPECT_EQ(painted, OwnDrawing());
        engine::Destroy(holder->gameObject());
        Frames(1);
    }
}

// A picture past the screen's right edge is painted while its paint bounds (its rectangle grown by
// its smoothed edge and shadow) still reach the screen, and left out once they do not.
TEST_F(UiTest, APictureIsLeftOutExactlyWhereItsPaintBoundsMissTheScreen) {
    const float right = render::Screen::size().x;
    int painted = 0, left = 0;
    for (const bool shadow : {false, true})
        for (const float scale : {1.0f, 0.5f})
            for (const float past : {0.5f, 1.5f, 2.5f, 5.5f, 8.5f, 11.5f, 20.0f}) {
                SCOPED_TRACE(testing::Message() << "shadow " << shadow << " scale " << scale << " past " << past);
                auto* holder = engine::GameObject::CreateWith<RectTransform>("Holder", root());
                holder->setLocalScale({scale, scale, 1});
                Image* img = CreatePanel("Picture", holder, {100, 100}, Color::White());
                img->shadow = shadow;
                Frames(1);
                // Its rectangle's left edge `past` units right of the screen.
                const Rect w = img->rectTransform()->WorldRect();
                holder->setPosition(holder->position() + engine::Vec3(right + past - w.x, 0, 0));
                Frames(1);
                Rect bounds;
                ASSERT_TRUE(img->PaintBounds(bounds));
                const bool reaches = bounds.x < right;
                const auto got = Painted();
                EXPECT_EQ(got, reaches ? OwnDrawing() : decltype(got){});
                (reaches && !got.empty() ? painted : left) += 1;
                engine::Destroy(holder->gameObject());
                Frames(1);
            }
    EXPECT_GT(painted, 0);
    EXPECT_GT(left, 0);
}
