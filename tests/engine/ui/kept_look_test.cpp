// What the UI keeps between frames of what it worked out (a label's look, the canvas groups above
// a button) must follow every change that matters, and only those.
#include <cstdint>
#include <functional>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"

using engine::Color;
using engine::Vec2;
using namespace engine::ui;
namespace render = engine::render;

namespace {

// The label's command of this frame's screen list.
render::Draw2D::Item LabelCommand(const Text* label) {
    render::Draw2D& d = render::Draw2D::Get();
    d.Clear();
    render::Draw2D::Item found;
    int n = 0;
    for (const auto& item : d.Collect())
        if (item.quad.texture) found = item, ++n;
    d.Clear();
    EXPECT_EQ(n, 1) << "one label drawn";
    (void)label;
    return found;
}

// A label drawn once, then changed, draws as a label made with the changed settings draws: moved,
// it draws at its new place with the same picture; any other change gives the picture anew.
TEST_F(UiTest, AKeptLabelDrawsAsAFreshOneAfterEachChange) {
    struct Case {
        const char* what;
        std::function<void(Text*)> change;
        int samePicture;  // as before the change: 1 the same, 0 another, -1 either (the box is part of the style)
    };
    const Case cases[] = {
        {"moved", [](Text* t) { t->rectTransform()->setAnchoredPosition({37.5f, -80.25f}); }, 1},
        {"moved with its parent", [](Text* t) { t->transform()->parent()->setLocalPosition({-12, 30, 0}); }, 1},
        {"new text", [](Text* t) { t->setText("Free 1/5"); }, 0},
        {"new colour", [](Text* t) { t->setColor(Color(1, 0.8f, 0.2f, 1)); }, 0},
        {"tinted", [](Text* t) { t->tint = Color(0.5f, 0.5f, 0.5f, 1); }, 0},
        {"larger", [](Text* t) { t->fontSize = 40; }, 0},
        {"wider box", [](Text* t) { t->rectTransform()->setSizeDelta({400, 60}); }, -1},
        {"shadowed", [](Text* t) { t->shadow = true; }, -1},
        {"aligned right", [](Text* t) { t->alignment = TextAnchor::MiddleRight; }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* holder = engine::GameObject::CreateWith<RectTransform>("Card", root());
        holder->setSizeDelta({300, 200});
        Text* label = CreateText("Count", holder, "Free 0/5", theme::kFontBody);
        label->rectTransform()->setSizeDelta({240, 60});
        label->alignment = TextAnchor::MiddleCenter;
        Frames(1);
        const render::Draw2D::Item before = LabelCommand(label);
        LabelCommand(label);  // drawn twice: its look is kept
        c.change(label);
        Frames(1);
        const render::Draw2D::Item kept = LabelCommand(label);
        // The same label made afresh with the changed settings, in the kept one's place.
        label->gameObject()->SetActive(false);
        auto* other = engine::GameObject::CreateWith<RectTransform>("Card2", root());
        other->setSizeDelta({300, 200});
        other->setLocalPosition(holder->localPosition());
        Text* fresh = CreateText("Count", other, label->text(), label->fontSize);
        fresh->rectTransform()->setSizeDelta(label->rectTransform()->sizeDelta());
        fresh->rectTransform()->setAnchoredPosition(label->rectTransform()->anchoredPosition());
        fresh->alignment = label->alignment;
        fresh->setColor(label->color());
        fresh->tint = label->tint;
        fresh->shadow = label->shadow.get();
        Frames(1);
        const render::Draw2D::Item want = LabelCommand(fresh);
        EXPECT_EQ(kept.quad.rect, want.quad.rect);
        EXPECT_EQ(kept.quad.texture, want.quad.texture);
        EXPECT_EQ(kept.quad.uv, want.quad.uv);
        if (c.samePicture >= 0) EXPECT_EQ(kept.quad.uv == before.quad.uv && kept.quad.texture == before.quad.texture, c.samePicture == 1);
        engine::Destroy(holder->gameObject());
        engine::Destroy(other->gameObject());
        Frames(1);
    }
}

// Every command of this frame's screen list, as the numbers that make its pixels.
std::vector<std::vector<float>> Commands() {
    render::Draw2D& d = render::Draw2D::Get();
    d.Clear();
    std::vector<std::vector<float>> out;
    for (const auto& it : d.Collect()) {
        const render::Quad2D& q = it.quad;
        const render::ShapeStyle& st = q.style;
        out.push_back({q.rect.x, q.rect.y, q.rect.w, q.rect.h, q.rotation, q.color.r, q.color.g, q.color.b, q.color.a,
                       static_cast<float>(reinterpret_cast<uintptr_t>(q.texture.get()) & 0xffffff), q.uv.x, q.uv.y, q.uv.z, q.uv.w,
                       static_cast<float>(q.order), static_cast<float>(st.kind), st.cornerRadius, st.thickness, st.softness,
                       static_cast<float>(st.sides), static_cast<float>(st.fillMethod), st.fillAmount, st.grey ? 1.0f : 0.0f,
                       it.clipped ? 1.0f : 0.0f, it.clip.x, it.clip.y, it.clip.w, it.clip.h});
    }
    d.Clear();
    return out;
}

// A card of pictures painted once and then moved or changed paints as the same card built afresh
// with the changed settings: moved, at its new place; changed, with the change.
TEST_F(UiTest, AKeptCardPaintsAsAFreshOneAfterEachChange) {
    const engine::render::TexturePtr picture = engine::render::Texture::CreateBlank(8, 8);
    struct Card {
        RectTransform* holder;
        Image *body, *icon;
    };
    auto build = [&](Vec2 at) {
        auto* holder = engine::GameObject::CreateWith<RectTransform>("Card", root());
        holder->setSizeDelta({200, 260});
        holder->setAnchoredPosition(at);
        Image* body = CreatePanel("Body", holder, {200, 260}, theme::kSurface);
        body->shape = ShapeKind::RoundedRect;
        body->cornerRadius = 24;
        body->shadow = true;
        Image* icon = CreatePanel("Icon", holder, {80, 80}, Color::White());
        icon->sprite = engine::render::Sprite::Whole(picture);
        icon->rectTransform()->setAnchoredPosition({0, 40});
        return Card{holder, body, icon};
    };
    struct Case {
        const char* what;
        std::function<void(Card&)> change;
    };
    const Case cases[] = {
        {"moved", [](Card& c) { c.holder->setAnchoredPosition({-130.5f, 77.25f}); }},
        {"its picture moved within it", [](Card& c) { c.icon->rectTransform()->setAnchoredPosition({10, -20}); }},
        {"recoloured", [](Card& c) { c.body->setColor(Color(0.9f, 0.2f, 0.2f, 1)); }},
        {"tinted", [](Card& c) { c.icon->tint = Color(0.5f, 0.5f, 0.5f, 1); }},
        {"another picture", [&](Card& c) { c.icon->overrideSprite = engine::render::Sprite::Region(picture, 0, 0, 4, 4); }},
        {"no shadow", [](Card& c) { c.body->shadow = false; }},
        {"rounder", [](Card& c) { c.body->cornerRadius = 60; }},
        {"a circle", [](Card& c) { c.body->shape = ShapeKind::Circle; }},
        {"partly filled", [](Card& c) { c.body->type = ImageType::Filled, c.body->setFillAmount(0.4f); }},
        {"greyed", [](Card& c) { c.icon->material = UiMaterial::Grey; }},
        {"larger", [](Card& c) { c.body->rectTransform()->setSizeDelta({240, 300}); }},
        {"scaled", [](Card& c) { c.holder->setLocalScale({1.25f, 1.25f, 1}); }},
        {"faded by a group", [](Card& c) { c.holder->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f; }},
        {"hidden", [](Card& c) { c.icon->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Card kept = build({30, 40});
        Frames(1);
        Commands();
        Commands();  // painted twice: kept
        c.change(kept);
        Frames(1);
        const auto got = Commands();
        EXPECT_GE(got.size(), 2u);  // the body (and its shadow) and the icon, unless hidden
        engine::Destroy(kept.holder->gameObject());
        Frames(1);
        Card fresh = build({30, 40});
        c.change(fresh);
        Frames(1);
        EXPECT_EQ(got, Commands());
        engine::Destroy(fresh.holder->gameObject());
        Frames(1);
    }
}

// A button's canvas groups are kept between frames: whatever changes above it (a group's setting,
// a group added, enabled, disabled or gone, the button moved under another parent) is seen at once.
TEST_F(UiTest, AButtonSeesEachChangeOfTheCanvasGroupsAboveIt) {
    auto* outer = engine::GameObject::CreateWith<RectTransform>("Outer", root());
    auto* inner = engine::GameObject::CreateWith<RectTransform>("Inner", outer);
    auto* elsewhere = engine::GameObject::CreateWith<RectTransform>("Elsewhere", root());
    Button* button = CreateButton("Play", inner, "Play");
    CanvasGroup* group = inner->gameObject()->AddComponent<CanvasGroup>();
    Frames(1);
    CanvasGroup* added = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool interactable;
    };
    const Step steps[] = {
        {"as built", [] {}, true},
        {"its group shut", [&] { group->interactable = false; }, false},
        {"its group open", [&] { group->interactable = true; }, true},
        {"a shut group added above", [&] { (added = outer->gameObject()->AddComponent<CanvasGroup>())->interactable = false; }, false},
        {"the inner group ignoring those above", [&] { group->ignoreParentGroups = true; }, true},
        {"the inner group disabled", [&] { group->setEnabled(false); }, false},
        {"moved out from under both", [&] { button->transform()->SetParent(elsewhere); }, true},
        {"moved back", [&] { button->transform()->SetParent(inner); }, false},
        {"the shut group gone", [&] { engine::Destroy(added); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(button->IsInteractable(), s.interactable);  // asked at once, in the same frame
        Frames(1);
        EXPECT_EQ(button->IsInteractable(), s.interactable);
    }
}

}  // namespace
