// Draws widgets offscreen through the real renderer and checks pixels of the frame.
#include <cstdlib>
#include <functional>

#include "Shots.h"
#include "UiFixture.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Script.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Widgets.h"
#include "engine/render/Draw2D.h"
#include "engine/render/TextureAtlas.h"
#include "engine/text/Text.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTree.h"

using engine::Color;
using engine::Vec2;
using namespace engine::ui;
namespace render = engine::render;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb ToRgb(Color c) { return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)}; }

class UiDrawTest : public UiTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        UiTest::SetUp();
        ASSERT_TRUE(render::Graphics::Start({true, ""})) << "no GL context";
    }
    static Rgb At(const render::Image& img, Vec2 p) {
        const uint8_t* px = img.at(static_cast<int>(p.x), img.height - 1 - static_cast<int>(p.y));
        return {px[0], px[1], px[2]};
    }
    static bool Near(Rgb a, Rgb b, int tol) { return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol; }
    static void ExpectColor(const render::Image& img, Vec2 p, Color want, const char* what, int tol = 10) {
        Rgb got = At(img, p), w = ToRgb(want);
        EXPECT_TRUE(Near(got, w, tol)) << what << " at (" << p.x << "," << p.y << "): got " << got.r << "," << got.g << ","
                                       << got.b << " want " << w.r << "," << w.g << "," << w.b;
    }
    // Pixels inside a screen rectangle that are nearly white (letters).
    static int Bright(const render::Image& img, Rect r) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                Rgb c = At(img, {static_cast<float>(x), static_cast<float>(y)});
                if (c.r > 200 && c.g > 200 && c.b > 200) ++n;
            }
        return n;
    }
};

}  // namespace

TEST_F(UiDrawTest, ButtonAndLabelsInBothScripts) {
    Image* bg = CreatePanel("Background", root(), {0, 0}, theme::kBackground);
    bg->rectTransform()->StretchToParent();
    bg->shadow = false;
    bg->shape = ShapeKind::Rect;
    Image* card = CreatePanel("Card", root(), {560, 640});
    Text* zh = CreateText("Title", card->transform(), "提示", theme::kFontTitle);
    zh->rectTransform()->setAnchoredPosition({0, 220});  // 280..440 x 840..900
    Text* en = CreateText("Subtitle", card->transform(), "Choose a game", theme::kFontBody);
    en->rectTransform()->setAnchoredPosition({0, 140});   // 210..510 x 750..810
    Button* play = CreateButton("ButtonPlay", card->transform(), "开始 Play");
    play->transform()->setLocalPosition({0, -40, 0});      // 200..520 x 552..648
    Image* grey = CreatePanel("Locked", card->transform(), {100, 100}, theme::kDanger);
    grey->rectTransform()->setAnchoredPosition({-150, -220});  // centre (210, 380)
    grey->material = UiMaterial::Grey;
    Image* bar = CreatePanel("Bar", card->transform(), {200, 40}, theme::kWarning);
    bar->rectTransform()->setAnchoredPosition({80, -220});  // 340..540 x 400..440
    bar->shape = ShapeKind::Rect;
    bar->shadow = false;
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->setFillAmount(0.5f);
    play->onClick.AddListener([&] { play->GetComponent<Image>()->setColor(theme::kSuccess); });

    Frames(1);
    render::Image frame = render::Graphics::ReadFrame();
    ASSERT_EQ(frame.width, 720);
    ASSERT_EQ(frame.height, 1280);
    testing_support::SaveShot("ui_draw_test.png");

    ExpectColor(frame, {20, 20}, theme::kBackground, "background");
    ExpectColor(frame, {320, 400}, theme::kSurface, "card");
    ExpectColor(frame, {215, 600}, theme::kPrimary, "button, left of its label");
    Rgb under = At(frame, {360, 547}), cardRgb = ToRgb(theme::kSurface);
    EXPECT_LT(under.r + under.g + under.b, cardRgb.r + cardRgb.g + cardRgb.b - 6) << "shadow under the button";
    Rgb g = At(frame, {210, 380});
    EXPECT_TRUE(std::abs(g.r - g.g) <= 3 && std::abs(g.g - g.b) <= 3) << "grey material: " << g.r << "," << g.g << "," << g.b;
    ExpectColor(frame, {360, 420}, theme::kWarning, "filled half of the bar");
    ExpectColor(frame, {520, 420}, theme::kSurface, "empty half of the bar");

    EXPECT_GT(Bright(frame, zh->rectTransform()->WorldRect()), 150) << "Chinese title drawn";
    EXPECT_GT(Bright(frame, en->rectTransform()->WorldRect()), 150) << "English subtitle drawn";
    EXPECT_GT(Bright(frame, {280, 560, 160, 80}), 150) << "button label drawn";
    EXPECT_EQ(Bright(frame, {110, 650, 80, 80}), 0) << "nothing bright on the bare card";

    engine::script::Player script;
    std::string err;
    ASSERT_TRUE(script.Parse("{\"frame\":1,\"click\":\"Card/ButtonPlay\"}\n", &err)) << err;
    script.RunFrame(1);
    Frames(30);  // the press motion settles
    frame = render::Graphics::ReadFrame();
    testing_support::SaveShot("ui_draw_test_clicked.png");
    ExpectColor(frame, {215, 600}, theme::kSuccess, "button after the click", 14);
}

// The ready-made widgets together: an open dropdown list covers what lies beneath it, a scroll
// view cuts its content at the viewport, a tapped toggle shows its check mark.
TEST_F(UiDrawTest, WidgetsInTheSharedLook) {
    Image* bg = CreatePanel("Background", root(), {0, 0}, theme::kBackground);
    bg->rectTransform()->StretchToParent();
    bg->shadow = false;
    bg->shape = ShapeKind::Rect;
    Toggle* sound = CreateToggle("Sound", root(), "Sound off");
    sound->transform()->setLocalPosition({0, 520, 0});  // box 200..251 x 1134..1186
    Slider* volume = CreateSlider("Volume", root());
    volume->transform()->setLocalPosition({0, 430, 0});
    volume->setValue(0.6f);
    InputField* name = CreateInputField("Name", root(), "Your name");
    name->transform()->setLocalPosition({0, 340, 0});
    Dropdown* lang = CreateDropdown("Language", root(), {"中文", "English"});
    lang->transform()->setLocalPosition({0, 240, 0});  // 200..520 x 840..920; list below it
    Button* under = CreateButton("Under", root(), "Under the list", {320, 96}, theme::kDanger);
    under->transform()->setLocalPosition({0, 120, 0});  // 712..808, covered by the open list
    ScrollRect* games = CreateScrollView("Games", root(), {560, 420}, {560, 900});
    games->transform()->setLocalPosition({0, -300, 0});  // 80..640 x 130..550, viewport 138..542
    auto* list = games->content.get();
    for (int i = 0; i < 6; ++i) {
        Button* b = CreateButton("Game" + std::to_string(i), list, "Game " + std::to_string(i + 1), {500, 120},
                                 i % 2 ? theme::kSuccess : theme::kPrimary);
        auto* rt = b->GetComponent<Image>()->rectTransform();
        rt->setAnchors({0.5f, 1}, {0.5f, 1});
        rt->setPivot({0.5f, 1});
        rt->setAnchoredPosition({0, -20.0f - 140 * i});  // the fourth starts below the viewport
    }

    Tap({225, 1160});
    Tap(lang->GetComponent<Image>()->rectTransform()->WorldCenter());
    ASSERT_TRUE(lang->IsExpanded());
    Frames(30);  // the press motion settles
    render::Image frame = render::Graphics::ReadFrame();
    testing_support::SaveShot("ui_widgets_test.png");

    EXPECT_TRUE(sound->isOn());
    ExpectColor(frame, {225, 1160}, theme::kSuccess, "check mark of the tapped toggle");
    ExpectColor(frame, {210, 720}, theme::kSurfaceRaised, "open list over the button beneath");
    // Third game: 300..420 below the content top (screen 122..242); the viewport ends at 138.
    ExpectColor(frame, {120, 145}, theme::kPrimary, "third game inside the viewport");
    ExpectColor(frame, {120, 134}, theme::kSurface, "third game cut at the viewport edge");
}

// A popping card (scaled and faded) under a mask that cuts it is cut where the mask ends.
TEST_F(UiDrawTest, PoppingCardUnderAMaskIsCutAsTheCard) {
    Image* bg = CreatePanel("Background", root(), {0, 0}, theme::kBackground);
    bg->rectTransform()->StretchToParent();
    bg->shadow = false;
    bg->shape = ShapeKind::Rect;
    RectTransform* view = CreateRect("View", root(), {400, 400});  // 160..560 x 440..840
    view->gameObject()->AddComponent<Mask>();
    auto* group = view->gameObject()->AddComponent<CanvasGroup>();
    Image* card = CreatePanel("Card", view, {500, 600}, theme::kPrimary);
    CreateText("Title", card->transform(), "提示 Tip", theme::kFontTitle)->rectTransform()->setAnchoredPosition({0, 150});
    card->transform()->setLocalScale({0.95f, 0.95f, 1});
    group->alpha = 0.8f;
    Frames(1);
    const render::Image frame = render::Graphics::ReadFrame();
    ExpectColor(frame, {150, 640}, theme::kBackground, "left of the mask, on the card's span");
    ExpectColor(frame, {360, 860}, theme::kBackground, "above the mask, on the card's span");
    ExpectColor(frame, {570, 430}, theme::kBackground, "right of the mask, below it");
    EXPECT_FALSE(Near(At(frame, {170, 640}), ToRgb(theme::kBackground), 10)) << "the card shows inside the mask";
}

// Arabic labels read from the right: the line that starts with a number keeps it on the right,
// a label of natural alignment starts at its right edge, and a wrapped paragraph's first words
// are on its first line.
TEST_F(UiDrawTest, ArabicLabelsOfNaturalAlignmentStartAtTheRight) {
    Image* bg = CreatePanel("Background", root(), {0, 0}, theme::kBackground);
    bg->rectTransform()->StretchToParent();
    bg->shadow = false;
    bg->shape = ShapeKind::Rect;
    struct Line {
        const char* text;
        float y;
        float height;
    } lines[] = {
        {"30 ثانية لا يقهر", 380, 70},
        {"Growth rate X2 معدل النمو", 280, 70},
        {"معدل النمو X2 في 30 ثانية", 180, 70},
        {"لقد قمت بفتح مستوى لفتح الجلد (المستوى 10)", -20, 250},
    };
    std::vector<Text*> labels;
    for (auto& l : lines) {
        Text* t = CreateText("Label", root(), l.text, theme::kFontTitle);
        t->rectTransform()->setSizeDelta({560, l.height});
        t->rectTransform()->setAnchoredPosition({0, l.y});  // 80..640 across
        t->alignment = TextAnchor::UpperLeft;
        t->naturalAlignment = true;
        labels.push_back(t);
    }
    Frames(1);
    render::Image frame = render::Graphics::ReadFrame();
    auto ink = [&](int label, float x0, float x1) {
        Rect r = labels[label]->rectTransform()->WorldRect();
        return Bright(frame, {x0, r.y, x1 - x0, r.height});
    };
    // Right to left: letters near the right edge, none at the left; the Latin-first line the other way.
    EXPECT_GT(ink(0, 560, 640), 40);
    EXPECT_EQ(ink(0, 80, 200), 0);
    EXPECT_GT(ink(1, 80, 160), 40);
    EXPECT_GT(ink(2, 560, 640), 40);
    EXPECT_GT(ink(3, 560, 640), 40);
}

// A long list in a mask: what lies wholly outside the mask or the screen is neither painted nor
// queued, so the draw list and the driver's draw calls stay the same however many buttons the
// list holds beyond its mask; a mask scrolled shut hides its subtree from the walk altogether.
TEST_F(UiDrawTest, ButtonsOutsideAListsMaskCostNoCommandsAndNoDrawCalls) {
    struct Frame {
        size_t commands;
        int drawCalls;
        size_t texts;  // label pictures asked for
    };
    auto run = [&](int buttons) {
        engine::World::Reset();
        UiTest::SetUp();
        ScrollRect* list = CreateScrollView("Levels", root(), {600, 900}, {600, (buttons + 3) / 4 * 150.0f + 20});
        list->horizontal = false;
        auto* grid = list->content->gameObject()->AddComponent<GridLayoutGroup>();
        grid->cellSize = {130, 130};
        grid->spacing = {20, 20};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 4;
        for (int i = 0; i < buttons; ++i) CreateButton("Level" + std::to_string(i + 1), list->content, std::to_string(i + 1), {130, 130});
        Frames(2);
        list->setVerticalNormalizedPosition(0.5f);  // the middle of the list
        engine::text::ClearCache();
        size_t commands = 0;
        int id = render::Draw2D::Get().AddSource([&](render::Draw2D& d) { commands = d.items().size(); });
        Frames(1);
        render::Draw2D::Get().RemoveSource(id);
        return Frame{commands, render::Graphics::lastFrameStats().drawCalls, engine::text::GetCacheStats().misses};
    };
    Frame few = run(40), many = run(240);
    EXPECT_EQ(many.drawCalls, few.drawCalls);
    EXPECT_LE(many.commands, few.commands + 12) << "a row more may show in a longer list's middle";
    EXPECT_LE(many.texts, few.texts + 4);
    EXPECT_LE(many.texts, 40u) << "only the labels on the screen are laid out and drawn";

    // Scrolled so that its mask lies off the screen's other masks: nothing below it is walked.
    engine::World::Reset();
    UiTest::SetUp();
    Image* window = CreatePanel("Window", root(), {300, 300});
    window->gameObject()->AddComponent<Mask>();
    ScrollRect* inner = CreateScrollView("Inner", window->transform(), {200, 200}, {200, 400});
    CreateButton("Deep", inner->content, "Deep", {150, 80});
    auto walked = [] {
        std::vector<UiItem> items = CollectUi();
        return std::any_of(items.begin(), items.end(), [](const UiItem& it) { return it.graphic->gameObject()->name == "Deep"; });
    };
    EXPECT_TRUE(walked());
    ComponentCast<RectTransform>(inner->transform())->setAnchoredPosition({1000, 0});  // the inner view's mask left the window's
    EXPECT_FALSE(walked());
}

// A panel of one colour over the whole screen (a shop over a game's menu): nothing painted before
// it shows, so nothing before it is painted; without it everything is.
TEST_F(UiDrawTest, WhatLiesUnderAFullScreenOpaquePanelIsNotPainted) {
    for (int i = 0; i < 30; ++i) CreateButton("Under" + std::to_string(i), root(), std::to_string(i), {120, 60});
    auto* cover = engine::GameObject::CreateWith<RectTransform>("Cover", root());
    cover->StretchToParent();
    Image* panel = cover->gameObject()->AddComponent<Image>();
    panel->setColor(Color(0.1f, 0.2f, 0.3f, 1));
    CreateButton("Over", root(), "Over", {200, 80});
    size_t commands = 0;
    int id = render::Draw2D::Get().AddSource([&](render::Draw2D& d) { commands = d.items().size(); });
    Frames(1);
    const size_t covered = commands;
    render::Image img = render::Graphics::ReadFrame();
    ExpectColor(img, {20, 20}, Color(0.1f, 0.2f, 0.3f, 1), "the panel");
    panel->setColor(Color(0.1f, 0.2f, 0.3f, 0.9f));  // see-through: what lies below shows
    Frames(1);
    EXPECT_GT(commands, covered + 30) << "the 30 buttons below are painted again";
    EXPECT_LE(covered, 4u) << "the panel and the button over it";
    render::Draw2D::Get().RemoveSource(id);
}


// A row of cards in a scrolled view, moved by whole pixels (frames that copy the moved pixels and
// draw only what came in), by part of a pixel, and not at all, with a card's colour changed as it
// moves, a card made an outline or solid again (its middle drawn or left empty), and a card's dot
// moved on its own out of the card while the card lies out of view: every card and dot in view is
// drawn where the row now puts it, in its colour and shape of now, and the pointer finds it there.
TEST_F(UiDrawTest, AScrolledRowDrawsWhereItIsAndACardChangedInItRepaints) {
    ScrollRect* row = CreateScrollView("Row", root(), {600, 220}, {140 * 14.0f, 220});
    row->vertical = false;
    row->movementType = ScrollRect::MovementType::Unrestricted;
    row->inertia = false;
    std::vector<Image*> cards, dots;
    const Color dotColour(1, 1, 0.2f, 1);
    for (int i = 0; i < 14; ++i) {
        Image* c = CreatePanel("Card" + std::to_string(i), row->content.get(), {120, 160}, Color(0.1f + 0.06f * i, 0.6f, 0.9f - 0.06f * i, 1));
        ComponentCast<RectTransform>(c->transform())->setAnchoredPosition({-910.0f + 140 * i, 0});
        cards.push_back(c);
        Image* dot = CreatePanel("Dot" + std::to_string(i), c->transform(), {14, 14}, dotColour);
        ComponentCast<RectTransform>(dot->transform())->setAnchoredPosition({0, 40});
        dots.push_back(dot);
        ComponentCast<RectTransform>(CreatePanel("Bar", c->transform(), {80, 10}, Color(0.2f, 0.2f, 0.2f, 1))->transform())
            ->setAnchoredPosition({0, -50});
    }
    Frames(2);
    const Rect view = ComponentCast<RectTransform>(row->transform())->WorldRect();
    auto inView = [&](const Rect& r) { return r.x >= view.x + 20 && r.x + r.width <= view.x + view.width - 20; };
    auto rectOf = [](Image* g) { return ComponentCast<RectTransform>(g->transform())->WorldRect(); };
    auto middle = [](const Rect& r) { return Vec2(r.x + r.width / 2, r.y + r.height / 2); };
    struct Step {
        float dx;
        int recolour;  // the card given a new colour in the same frame (-1: none)
        bool jump;     // a dot of a card out of view moved into the gap before a card in view
        int hollow = -1;  // the card made an outline in the same frame, or solid again if it was one
    };
    int shifted = 0, outlines = 0;
    std::vector<Image*> jumped;
    for (Step st : {Step{-140, -1, false}, Step{-33, 6, true}, Step{0, -1, false, 7}, Step{-0.5f, -1, false}, Step{0, 7, true},
                    Step{0, -1, false, 6}, Step{-4, -1, false, 7}, Step{47, 5, false}, Step{-6, -1, true}, Step{0, -1, false, 6}}) {
        RectTransform* content = row->content.get();
        content->setAnchoredPosition(content->anchoredPosition() + Vec2(st.dx, 0));
        if (st.recolour >= 0) cards[static_cast<size_t>(st.recolour)]->setColor(Color(0.95f, 0.2f, 0.1f + 0.05f * st.recolour, 1));
        if (st.hollow >= 0) {
            Image* c = cards[static_cast<size_t>(st.hollow)];
            c->outline = c->outline > 0 ? 0.0f : 12.0f;
        }
        if (st.jump) {
            Frames(1);  // where the row now puts the cards (the painter knew the one out of view there)
            size_t out = 0;  // a card out of view whose dot has not jumped yet
            while (out < cards.size() && (rectOf(cards[out]).x + rectOf(cards[out]).width > view.x - 40 || std::count(jumped.begin(), jumped.end(), dots[out])))
                ++out;
            // Into the gap before the first card in view, each dot at a height of its own.
            auto in = std::find_if(cards.begin(), cards.end(), [&](Image* c) { return inView(rectOf(c)); });
            ASSERT_LT(out, cards.size());
            ASSERT_NE(in, cards.end());
            Image* dot = dots[out];
            const Rect target = rectOf(*in);
            const Vec2 to = ComponentCast<RectTransform>(cards[out]->transform())->ScreenToLocal({target.x - 10, target.y + target.height / 2 + 40 - 25.0f * static_cast<float>(jumped.size())});
            ComponentCast<RectTransform>(dot->transform())->setAnchoredPosition(to);
            jumped.push_back(dot);
        }
        Frames(1);
        shifted += render::Graphics::lastFrameStats().shifted ? 1 : 0;
        const render::Image img = render::Graphics::ReadFrame();
        int seen = 0;
        for (Image* c : cards) {
            const Rect r = rectOf(c);
            const float y = r.y + r.height / 2;
            if (!inView(r)) continue;  // not (wholly) in view
            // Its middle (empty inside an outline) and just inside both its edges; just outside
            // them, the gap's colour.
            for (float x : {r.x + 4, r.x + r.width - 4}) ExpectColor(img, {x, y}, c->color(), c->gameObject()->name.c_str(), 4);
            outlines += c->outline > 0;
            if (c->outline > 0)
                EXPECT_FALSE(Near(At(img, {r.x + r.width / 2, y}), ToRgb(c->color()), 12)) << c->gameObject()->name << " is an outline";
            else
                ExpectColor(img, {r.x + r.width / 2, y}, c->color(), c->gameObject()->name.c_str(), 4);
            for (float x : {r.x - 6, r.x + r.width + 6}) EXPECT_FALSE(Near(At(img, {x, y}), ToRgb(c->color()), 12)) << c->gameObject()->name;
            EXPECT_EQ(EventSystem::current().Raycast({r.x + r.width / 2, y}), c->gameObject()) << st.dx;
            ++seen;
        }
        EXPECT_GE(seen, 3) << st.dx;
        for (Image* dot : jumped) {
            const Rect r = rectOf(dot);
            if (!inView(r)) continue;
            ExpectColor(img, middle(r), dotColour, dot->gameObject()->name.c_str(), 4);
            EXPECT_EQ(EventSystem::current().Raycast(middle(r)), dot->gameObject()) << st.dx;
            ++seen;
        }
    }
    EXPECT_GE(jumped.size(), 3u);
    EXPECT_GE(outlines, 4) << "outlined cards in view";
    EXPECT_GE(shifted, 1) << "some of the moves copy the moved pixels";
}

// A label that only moves draws the picture it found before, without the text service's lookup;
// a change of its string, size, style, colour or box shows at once, moved or not: the picture
// drawn is always the one of its text and style as they are now.
TEST_F(UiDrawTest, AMovedLabelDrawsThePictureOfItsTextAsItIsNow) {
    Image* card = CreatePanel("Card", root(), {400, 200}, Color(0.1f, 0.2f, 0.3f, 1));
    auto* cardRt = ComponentCast<RectTransform>(card->transform());
    Text* label = CreateText("Price", card->transform(), "120", 30, TextAnchor::MiddleCenter, {240, 60});
    auto* labelRt = ComponentCast<RectTransform>(label->transform());
    struct Step {
        const char* what;
        float dx;
        std::function<void()> change;
        bool lookup;  // a fresh picture asked of the service by its key
    };
    const Step steps[] = {
        {"moved", 7, [] {}, false},
        {"moved again", -3, [] {}, false},
        {"string", 5, [&] { label->setText("9,999"); }, true},
        {"font size", 0, [&] { label->fontSize = 40; }, true},
        {"shadow", 6, [&] { label->shadow = !label->shadow.get(); }, true},
        {"colour", -4, [&] { label->setColor(Color(1, 0.8f, 0.2f, 1)); }, true},
        {"alignment", 2, [&] { label->alignment = TextAnchor::MiddleLeft; }, true},
        {"fitted box", 3, [&] { labelRt->setSizeDelta({70, 60}); }, true},
        {"still", 0, [] {}, false},
    };
    Frames(2);
    for (const Step& st : steps) {
        cardRt->setAnchoredPosition(cardRt->anchoredPosition() + Vec2(st.dx, 0));
        st.change();
        const size_t misses = engine::text::GetCacheStats().misses;
        const auto& items = render::Draw2D::Get().Collect();
        if (st.lookup) EXPECT_EQ(engine::text::GetCacheStats().misses, misses + 1) << st.what;
        else EXPECT_EQ(engine::text::GetCacheStats().misses, misses) << st.what;
        const render::Draw2D::Item* drawn = nullptr;
        for (const auto& it : items)
            if (it.quad.texture) drawn = &it;
        ASSERT_NE(drawn, nullptr) << st.what;
        const render::TextureAtlas::Spot want = render::TextureAtlas::Labels().Place(engine::text::Render(label->text(), label->DrawnStyle()));
        ASSERT_TRUE(want) << st.what;
        EXPECT_EQ(drawn->quad.texture, want.page) << st.what;
        EXPECT_EQ(drawn->quad.uv, want.uv) << st.what;
        render::Draw2D::Get().Clear();
        Frames(1);
    }
    EXPECT_LT(label->DrawnStyle().size, 40) << "the narrow box fitted a smaller size";
}
