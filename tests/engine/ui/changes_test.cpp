// A frame in which nothing in the UI changed walks none of it (no fitting, no layout, no new list
// of graphics); each kind of change still gets the walks it needs, and what they give is as
// before: layouts follow a new text, a new style, a shown row and a setting; hits and masks'
// clips follow a move, which walks nothing unless a mask shuts or opens.
#include <functional>

#include "UiFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/UiChanges.h"

using engine::Vec2;
using namespace engine::ui;

namespace {

class UiChangesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        column = engine::GameObject::CreateWith<RectTransform>("Column", root());
        column->setSizeDelta({400, 600});
        auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        v->childForceExpandHeight = false;
        v->spacing = 10;
        for (int i = 0; i < 3; ++i) {
            rows[i] = Box("Row", column, {0, 0}, {400, 50});
            auto* label = engine::GameObject::CreateWith<RectTransform>("Label", rows[i]);
            texts[i] = label->gameObject()->AddComponent<Text>();
            texts[i]->setText("Row");
            texts[i]->raycastTarget = false;
            fitted = label->gameObject()->AddComponent<ContentSizeFitter>();
            fitted->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        }
        group = column->gameObject()->AddComponent<CanvasGroup>();
        Frames(3);  // settled
    }
    // The walks done over `n` frames.
    UiWalks WalksOver(int n) {
        const UiWalks before = UiWalkCount();
        Frames(n);
        const UiWalks after = UiWalkCount();
        return {after.layouts - before.layouts, after.lists - before.lists};
    }
    RectTransform* column = nullptr;
    RectTransform* rows[3] = {};
    Text* texts[3] = {};
    ContentSizeFitter* fitted = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(UiChangesTest, AFrameInWhichNothingChangedWalksNothing) {
    const UiWalks idle = WalksOver(30);
    EXPECT_EQ(idle.layouts, 0u);
    EXPECT_EQ(idle.lists, 0u);
    // The pointer still finds what lies under it from the kept list.
    EXPECT_EQ(EventSystem::current().Raycast(rows[0]->WorldCenter()), rows[0]->gameObject());
}

TEST_F(UiChangesTest, EachChangeGetsTheWalksItNeedsAndTheirResults) {
    auto* label = static_cast<RectTransform*>(texts[1]->transform());
    // A new text: laid out again, once.
    const float before = label->rect().width;
    texts[1]->setText("A much longer row than before");
    UiWalks w = WalksOver(10);
    EXPECT_EQ(w.layouts, 1u);
    EXPECT_GT(label->rect().width, before);
    EXPECT_FLOAT_EQ(label->rect().width, texts[1]->preferredWidth());
    // A style set alone, and a setting of a layout group, set as fields.
    const float wide = label->rect().width;
    texts[1]->fontSize *= 2;
    EXPECT_EQ(WalksOver(10).layouts, 1u);
    EXPECT_GT(label->rect().width, wide * 1.5f);
    const float y2 = rows[2]->WorldCenter().y;
    static_cast<VerticalLayoutGroup*>(column->gameObject()->GetComponent<LayoutGroup>())->spacing = 40;
    EXPECT_EQ(WalksOver(10).layouts, 1u);
    EXPECT_FLOAT_EQ(rows[2]->WorldCenter().y, y2 - 60);
    // A row hidden: the rows below move up by its height and a gap.
    rows[0]->gameObject()->SetActive(false);
    EXPECT_EQ(WalksOver(10).layouts, 1u);
    EXPECT_FLOAT_EQ(rows[2]->WorldCenter().y, y2 - 60 + 90);
    // A move alone needs neither a layout nor a new list: the hits read the graphics' places.
    rows[0]->gameObject()->SetActive(true);
    Frames(2);
    column->setAnchoredPosition({0, 200});
    w = WalksOver(10);
    EXPECT_EQ(w.layouts, 0u);
    EXPECT_EQ(w.lists, 0u);
    EXPECT_EQ(EventSystem::current().Raycast(rows[0]->WorldCenter()), rows[0]->gameObject());
    // A group's setting, set as a field: a new list, so hits pass through it.
    group->blocksRaycasts = false;
    w = WalksOver(10);
    EXPECT_EQ(w.lists, 1u);
    EXPECT_EQ(EventSystem::current().Raycast(rows[0]->WorldCenter()), nullptr);
    // A new screen size: the canvas is fitted again.
    engine::render::Screen::SetOrientation(engine::render::Orientation::Landscape);
    EXPECT_EQ(WalksOver(10).layouts, 1u);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().width, 1280 / canvas->scaleFactor());
}

// Each setting that is compared rather than marked: set as a field, the next look sees it (and
// only once), whatever kind of holder it sits in.
TEST_F(UiChangesTest, EachComparedSettingSetAsAFieldIsSeen) {
    auto* masked = Box("Masked", root(), {0, 0}, {100, 100});
    auto* mask = masked->gameObject()->AddComponent<Mask>();
    auto* tiles = engine::GameObject::CreateWith<RectTransform>("Tiles", root());
    auto* grid = tiles->gameObject()->AddComponent<GridLayoutGroup>();
    auto* rows = static_cast<VerticalLayoutGroup*>(column->gameObject()->GetComponent<LayoutGroup>());
    Frames(2);
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"canvas order", [&] { canvas->sortingOrder = 3; }},
        {"canvas override", [&] { canvas->overrideSorting = true; }},
        {"canvas reference", [&] { canvas->referenceResolution = {800, 1280}; }},
        {"canvas match", [&] { canvas->matchWidthOrHeight = 0.5f; }},
        {"group alpha", [&] { group->alpha = 0.5f; }},
        {"group interactable", [&] { group->interactable = false; }},
        {"group ignores parents", [&] { group->ignoreParentGroups = true; }},
        {"mask graphic", [&] { mask->showMaskGraphic = !mask->showMaskGraphic; }},
        {"mask off", [&] { mask->setEnabled(false); }},
        {"fitter height", [&] { fitted->verticalFit = ContentSizeFitter::FitMode::PreferredSize; }},
        {"rows padding", [&] { rows->padding.top = 7; }},
        {"rows alignment", [&] { rows->childAlignment = TextAnchor::MiddleCenter; }},
        {"rows control", [&] { rows->childControlWidth = !rows->childControlWidth; }},
        {"rows reversed", [&] { rows->reverseArrangement = true; }},
        {"grid padding", [&] { grid->padding.left = 5; }},
        {"grid cell", [&] { grid->cellSize = {90, 100}; }},
        {"grid spacing", [&] { grid->spacing = {0, 4}; }},
        {"grid corner", [&] { grid->startCorner = GridLayoutGroup::Corner::LowerRight; }},
        {"grid axis", [&] { grid->startAxis = GridLayoutGroup::Axis::Vertical; }},
        {"grid constraint", [&] { grid->constraint = GridLayoutGroup::Constraint::FixedRowCount; }},
        {"grid count", [&] { grid->constraintCount = 4; }},
    };
    for (const Case& c : cases) {
        CheckUiSettings();
        const uint64_t before = UiLayoutVersion();
        c.set();
        CheckUiSettings();
        EXPECT_GT(UiLayoutVersion(), before) << c.what;
        const uint64_t after = UiLayoutVersion();
        CheckUiSettings();
        EXPECT_EQ(UiLayoutVersion(), after) << c.what;
    }
}

// A masked view moved with what holds it: its graphics are clipped where the mask now is, with
// no new walk; moved off the screen's mask around it (shut), the walk leaves out what lies below
// it, and moved back the walk brings it back.
TEST_F(UiChangesTest, AMovedMaskClipsWhereItIsAndAShutOneHidesWhatLiesBelow) {
    auto* panel = Box("Panel", root(), {0, 0}, {700, 1200});
    panel->gameObject()->AddComponent<Mask>();
    auto* holder = engine::GameObject::CreateWith<RectTransform>("Holder", panel);
    holder->setSizeDelta({300, 300});
    auto* view = Box("View", holder, {0, 0}, {200, 200});
    view->gameObject()->AddComponent<Mask>();
    Box("Deep", view, {0, 0}, {150, 80});
    Frames(2);
    auto deep = [] {
        for (const UiItem& it : UiItems())
            if (it.graphic->gameObject()->name == "Deep") return &it;
        return static_cast<const UiItem*>(nullptr);
    };
    struct Case {
        Vec2 at;
        size_t walks;  // lists gathered
        bool shown;
    };
    for (Case c : {Case{{100, 50}, 0, true}, Case{{-40, 300}, 0, true}, Case{{2000, 0}, 1, false}, Case{{0, 0}, 1, true}}) {
        holder->setAnchoredPosition(c.at);
        EXPECT_EQ(WalksOver(2).lists, c.walks) << c.at.x;
        const UiItem* it = deep();
        ASSERT_EQ(it != nullptr, c.shown) << c.at.x;
        if (!it) continue;
        const Rect want = Intersect(panel->WorldRect(), view->WorldRect());
        EXPECT_EQ(it->clip, want) << c.at.x;
    }
}

}  // namespace
