#include "UiFixture.h"
#include "engine/runtime/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <vector>
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using engine::Vec2;
using namespace engine::ui;
namespace input = engine::input;

TEST_F(UiTest, DropdownReportsEveryChangeOfValue) {
    auto* rt = Box("Dropdown", root(), {0, 300}, {300, 80});
    auto* dd = rt->gameObject()->AddComponent<Dropdown>();
    auto* caption = engine::GameObject::CreateWith<RectTransform>("Label", rt)->gameObject()->AddComponent<Text>();
    dd->captionText = caption;
    std::vector<int> seen;
    dd->onValueChanged.AddListener([&](int v) { seen.push_back(v); });

    dd->setValue(1);  // no options yet: ignored
    dd->AddOptions({"中文", "English"});
    EXPECT_EQ(caption->text(), "中文");
    dd->setValue(1);
    dd->setValue(1);  // unchanged: no notice
    dd->setValue(7);  // clamped to the last option, unchanged
    dd->setValue(-3);
    dd->SetValueWithoutNotify(1);
    EXPECT_THAT(seen, testing::ElementsAre(1, 0));
    EXPECT_EQ(dd->value(), 1);
    EXPECT_EQ(caption->text(), "English");

    // Opened by a tap, an option picked by a tap on it.
    Tap(rt->WorldCenter());
    ASSERT_TRUE(dd->IsExpanded());
    auto* item = engine::GameObject::Find("Dropdown/Dropdown List/Item 0: 中文");
    ASSERT_NE(item, nullptr);
    Tap(static_cast<RectTransform*>(item->transform())->WorldCenter());
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 0);
    EXPECT_THAT(seen, testing::ElementsAre(1, 0, 0));

    // A tap elsewhere closes the list and changes nothing.
    Tap(rt->WorldCenter());
    ASSERT_TRUE(dd->IsExpanded());
    Tap({20, 20});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    auto* groupObj = Box("Group", root(), {0, 0}, {600, 100});
    auto* group = groupObj->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        auto* rt = Box("T" + std::to_string(i), groupObj, {-200.0f + 200 * i, 0}, {100, 100});
        auto* tg = rt->gameObject()->AddComponent<Toggle>();
        auto* check = Box("Check", rt, {0, 0}, {40, 40})->gameObject()->GetComponent<Image>();
        tg->graphic = check;
        tg->onValueChanged.AddListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        tg->setGroup(group);
        t.push_back(tg);
    }
    t[0]->setIsOn(true);
    t[2]->setIsOn(true);
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_THAT(events, testing::ElementsAre("0+", "0-", "2+"));
    t[2]->setIsOn(false);  // the last one on stays on
    EXPECT_TRUE(t[2]->isOn());

    Tap(t[1]->transform()->position());
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_FALSE(t[2]->isOn());
    EXPECT_FALSE(t[2]->graphic->enabled());
    EXPECT_TRUE(t[1]->graphic->enabled());
    Tap(t[1]->transform()->position());  // tapping the one on changes nothing
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);

    group->allowSwitchOff = true;
    Tap(t[1]->transform()->position());
    EXPECT_FALSE(group->AnyTogglesOn());
}

// A scroll view on `view`, its content of `size` hung from the view's top-left corner at `at`.
static ScrollRect* ScrollViewOn(RectTransform* view, Vec2 size, Vec2 at) {
    auto* sr = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = engine::GameObject::CreateWith<RectTransform>("Content", view);
    content->setAnchors({0, 1}, {0, 1});
    content->setPivot({0, 1});
    content->setSizeDelta(size);
    content->setAnchoredPosition(at);
    sr->content = content;
    return sr;
}

TEST_F(UiTest, ScrollViewNormalisedPosition) {
    auto* sr = ScrollViewOn(Box("Scroll View", root(), {0, 0}, {400, 300}), {1000, 900}, {0, 0});
    RectTransform* content = sr->content;

    // The content's top-left corner at the view's: the left edge and the top show.
    EXPECT_FLOAT_EQ(sr->horizontalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1);
    struct Case { Vec2 normalized; Vec2 anchored; };
    for (Case c : {Case{{1, 0}, {-600, 600}}, Case{{0.5f, 0.5f}, {-300, 300}}, Case{{0, 1}, {0, 0}}}) {
        sr->setNormalizedPosition(c.normalized);
        EXPECT_NEAR(content->anchoredPosition().x, c.anchored.x, 1e-3);
        EXPECT_NEAR(content->anchoredPosition().y, c.anchored.y, 1e-3);
        EXPECT_NEAR(sr->normalizedPosition().x, c.normalized.x, 1e-4);
        EXPECT_NEAR(sr->normalizedPosition().y, c.normalized.y, 1e-4);
    }

    // Dragged past the top edge it springs back; flung it keeps going, slowing down.
    sr->horizontal = false;
    input::InjectPointerDown(0, {360, 640});
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
        input::InjectPointerMove(0, {360, 640.0f - 40 * i});
        Frames(1);
    }
    EXPECT_LT(content->anchoredPosition().y, 0);
    EXPECT_GT(content->anchoredPosition().y, -200);  // resisted by the elastic edge
    input::InjectPointerUp(0, {360, 440});
    FramesUntil([&] { return sr->velocity == Vec2(0); }, 300);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1);

    input::InjectPointerDown(0, {360, 500});
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
        input::InjectPointerMove(0, {360, 500.0f + 30 * i});
        Frames(1);
    }
    float released = content->anchoredPosition().y;
    input::InjectPointerUp(0, {360, 620});
    Frames(10);
    EXPECT_GT(content->anchoredPosition().y, released + 10);  // inertia
    FramesUntil([&] { return sr->velocity == Vec2(0); }, 600);
    EXPECT_GE(sr->verticalNormalizedPosition(), -0.001f);

    // The wheel scrolls too.
    sr->setVerticalNormalizedPosition(0.5f);
    float y = content->anchoredPosition().y;
    input::InjectMouseMove({360, 640});
    input::InjectWheel({0, 1});
    Frames(1);
    EXPECT_LT(content->anchoredPosition().y, y);
}

// The view's own motion, the spring back past an edge and the glide after a fling, moves the
// content by whole pixels (so a moved view's pixels can be copied, and a move of less than a
// pixel draws nothing again), and ends: at rest at the edge (the last step the rest of a pixel),
// or stopped.
TEST_F(UiTest, AScrollViewsOwnMotionMovesByWholePixelsAndComesToRest) {
    // The content three and a quarter pixels below the top edge.
    auto* sr = ScrollViewOn(Box("Scroll View", root(), {0, 0}, {400, 300}), {400, 900}, {0, -3.25f});
    RectTransform* content = sr->content;
    sr->horizontal = false;
    // Each frame's move while the view moves itself, until it has been still for 30 frames.
    auto moves = [&](int most) {
        std::vector<float> seen;
        float last = content->anchoredPosition().y;
        for (int still = 0, f = 0; still < 30 && f < most; ++f) {
            Frames(1);
            const float y = content->anchoredPosition().y, d = y - last;
            last = y;
            if (d == 0) ++still;
            else seen.push_back(d), still = 0;
        }
        return seen;
    };
    // Whole pixels but for the last step, the rest of a pixel onto the edge.
    auto whole = [](const std::vector<float>& seen, const char* what) {
        for (size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_NEAR(seen[i], std::round(seen[i]), 1e-3f) << what << " " << i;
        if (!seen.empty()) {
            EXPECT_LT(std::abs(seen.back()), 1.5f) << what;
        }
    };
    const std::vector<float> start = moves(600);
    EXPECT_GE(start.size(), 2u);
    whole(start, "a spring back from three and a quarter pixels off");
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f) << "at rest at the edge";

    input::InjectPointerDown(0, {360, 640});  // pulled 200 past the top edge
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
        input::InjectPointerMove(0, {360, 640.0f - 40 * i});
        Frames(1);
    }
    input::InjectPointerUp(0, {360, 440});
    const std::vector<float> back = moves(600);
    ASSERT_GT(back.size(), 3u);
    whole({back.begin() + 1, back.end()}, "springing back");  // (the release's frame still follows the drag)
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    EXPECT_EQ(sr->velocity, Vec2(0));

    input::InjectPointerDown(0, {360, 500});  // flung down the list
    Frames(1);
    for (int i = 1; i <= 4; ++i) {
        input::InjectPointerMove(0, {360, 500.0f + 30 * i});
        Frames(1);
    }
    input::InjectPointerUp(0, {360, 620});
    const float released = content->anchoredPosition().y;
    const std::vector<float> glide = moves(900);
    ASSERT_GT(glide.size(), 5u);
    for (size_t i = 1; i < glide.size(); ++i) EXPECT_NEAR(glide[i], std::round(glide[i]), 1e-3f) << "gliding " << i;
    EXPECT_GT(content->anchoredPosition().y, released + 10);
    EXPECT_EQ(sr->velocity, Vec2(0));
}

TEST_F(UiTest, SliderFollowsThePointer) {
    auto* rt = Box("Slider", root(), {0, 0}, {400, 40});  // x 160..560
    auto* s = rt->gameObject()->AddComponent<Slider>();
    auto* fill = Box("Fill", rt, {0, 0}, {0, 0});
    s->fillRect = fill;
    s->setMinValue(0);
    s->setMaxValue(10);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    Tap({260, 640});
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
    EXPECT_FLOAT_EQ(fill->WorldRect().width, 100);
    s->setWholeNumbers(true);
    EXPECT_FLOAT_EQ(s->value(), 3);
    input::InjectPointerDown(0, {400, 640});
    Frames(1);
    input::InjectPointerMove(0, {900, 640});
    Frames(1);
    input::InjectPointerUp(0, {900, 640});
    Frames(1);
    EXPECT_FLOAT_EQ(s->value(), 10);
    EXPECT_THAT(seen, testing::ElementsAre(2.5f, 3, 6, 10));
}

TEST_F(UiTest, InputFieldTakesTypedText) {
    auto* rt = Box("Name", root(), {0, 0}, {400, 80});
    auto* f = rt->gameObject()->AddComponent<InputField>();
    auto* label = engine::GameObject::CreateWith<RectTransform>("Text", rt)->gameObject()->AddComponent<Text>();
    f->textComponent = label;
    f->characterLimit = 4;
    std::string ended;
    f->onEndEdit.AddListener([&](const std::string& s) { ended = s; });

    input::InjectText("ignored");  // not focused yet
    Frames(1);
    Tap(rt->WorldCenter());
    ASSERT_TRUE(f->isFocused());
    input::InjectText("ab\x01中文xyz");
    Frames(1);
    EXPECT_EQ(f->text(), "ab中文");
    input::InjectKey(engine::KeyCode::Backspace, true);
    input::InjectKey(engine::KeyCode::Backspace, false);
    Frames(2);
    EXPECT_EQ(label->text(), "ab中");
    input::InjectKey(engine::KeyCode::Return, true);
    input::InjectKey(engine::KeyCode::Return, false);
    Frames(2);
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, "ab中");

    f->contentType = InputField::ContentType::IntegerNumber;
    f->setText("-12a3");
    EXPECT_EQ(f->text(), "-123");
}

TEST_F(UiTest, ClickActionTapsTheObjectFoundByPath) {
    int play = 0, other = 0;
    auto* panel = Box("Panel", root(), {0, -200}, {400, 400});
    auto* b = Box("ButtonPlay", panel, {0, 100}, {200, 80})->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([&] { ++play; });
    // Same name elsewhere, inactive: not a match.
    auto* hidden = Box("Hidden", root(), {0, 400}, {200, 80});
    auto* b2 = Box("ButtonPlay", hidden, {0, 0}, {200, 80})->gameObject()->AddComponent<Button>();
    b2->onClick.AddListener([&] { ++other; });
    hidden->gameObject()->SetActive(false);

    engine::script::Player p;
    std::string err;
    ASSERT_TRUE(p.Parse("{\"frame\":1,\"click\":\"Panel/ButtonPlay\"}\n{\"frame\":3,\"click\":\"ButtonPlay\"}\n", &err)) << err;
    for (int f = 1; f <= 5; ++f) {
        p.RunFrame(f);
        Frames(1);
    }
    EXPECT_EQ(play, 2);
    EXPECT_EQ(other, 0);

    // What covers the object takes the tap, as it would a finger's.
    auto* cover = Box("Cover", root(), {0, 0}, {720, 1280});
    (void)cover;
    engine::script::Player q;
    ASSERT_TRUE(q.Parse("{\"frame\":1,\"click\":\"Canvas/Panel/ButtonPlay\"}\n", &err));
    q.RunFrame(1);
    Frames(2);
    EXPECT_EQ(play, 2);
}

TEST_F(UiTest, DumpShowsLabelTexts) {
    auto* rt = engine::GameObject::CreateWith<RectTransform>("Title", root());
    rt->gameObject()->AddComponent<Text>()->setText("提示");
    auto tree = engine::script::DumpTree();
    EXPECT_EQ(tree["roots"][0]["children"][0]["text"], "提示");
}
