/*
 * Pins down where UI rectangles land on the screen: first from anchors, pivots and parent
 * transforms, then from the canvas, the layout groups and the size fitter, and last which root
 * objects the UI walks start from. The expected numbers come from a 720 x 1280 canvas centred on
 * (360, 640) with y growing upwards, so a centred 400 x 200 parent starts at (160, 540). Anchor,
 * pivot and transform changes are read back straight away. Layout settings take effect in a layout
 * pass, so those tests call Refresh() between a change and the reads that depend on it.
 */
#include "UiFixture.h"
#include "engine/runtime/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

using engine::Vec2;
using namespace engine::ui;

// Where a child's rectangle lands inside a 400 x 200 parent whose lower-left corner is at
// screen (160, 540), for anchors, pivot, size and anchored position.
TEST_F(UiTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        const char* what;
        // sizeDelta is added to the distance between the anchors: with both anchors on one point
        // it is the size itself, and with anchors apart a negative value makes a margin.
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect screen;  // expected world rectangle
    };
    // The last row traced: anchors at 0.25 and 0.75 of 400 are 200 apart, plus 10 gives a width of
    // 210. The pivot (0, 1) puts the rectangle's left edge on the left anchor, 160 + 100 = 260,
    // and its top on the upper anchor at 740, so with a height of 200 it starts at y 540.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {310, 615, 100, 50}},
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {20, -10}, {330, 605, 100, 50}},
        {"lower-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {0, 0}, {160, 540, 100, 50}},
        {"upper-right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {460, 690, 100, 50}},
        {"top edge, pivot at the top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {100, 50}, {0, -10}, {310, 680, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {160, 540, 400, 200}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {170, 560, 380, 160}},
        {"stretched across, fixed height at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 5}, {160, 545, 400, 30}},
        {"anchors apart, pivot off centre", {0.25f, 0}, {0.75f, 1}, {0, 1}, {10, 0}, {0, 0}, {260, 540, 210, 200}},
    };
    auto* parent = engine::GameObject::CreateWith<RectTransform>("Parent", root());
    parent->setSizeDelta({400, 200});
    for (const Case& c : cases) {
        auto* rt = engine::GameObject::CreateWith<RectTransform>("Child", parent);
        rt->setAnchors(c.anchorMin, c.anchorMax);
        rt->setPivot(c.pivot);
        rt->setSizeDelta(c.sizeDelta);
        rt->setAnchoredPosition(c.anchoredPosition);
        Rect r = rt->WorldRect();
        EXPECT_NEAR(r.x, c.screen.x, 1e-3) << c.what;
        EXPECT_NEAR(r.y, c.screen.y, 1e-3) << c.what;
        EXPECT_NEAR(r.width, c.screen.width, 1e-3) << c.what;
        EXPECT_NEAR(r.height, c.screen.height, 1e-3) << c.what;
        // Removed at once, with no frame run, so each case has the parent to itself.
        engine::World::Get().DestroyImmediate(rt->gameObject());
    }
}

// The world rectangle is the bounds of the four world corners however the rectangle is scaled,
// mirrored or turned above it.
TEST_F(UiTest, WorldRectBoundsTheCornersUnderScaleMirrorAndTurn) {
    // The turn is in degrees about z, the axis that keeps the rectangle flat on the screen.
    struct Case {
        const char* what;
        engine::Vec3 parentScale, childScale;
        float parentTurn;
    };
    // With the parent mirrored across, the child's span of 0..120 from the parent's centre becomes
    // -120..0, so it covers x 240..360 on screen. The width must still come out as a positive 120.
    const Case cases[] = {
        {"plain", {1, 1, 1}, {1, 1, 1}, 0},
        {"scaled unevenly", {2, 0.5f, 1}, {1.5f, 3, 1}, 0},
        {"mirrored across", {-1, 1, 1}, {1, 1, 1}, 0},
        {"mirrored both ways", {1, -2, 1}, {-0.5f, 1, 1}, 0},
        {"turned", {1, 1, 1}, {1, 1, 1}, 30},
        {"turned a right angle, scaled", {2, 1, 1}, {1, 1, 1}, 90},
    };
    // One parent and child serve all the cases. Each case sets both scales and the turn outright,
    // so nothing carries over from the one before.
    auto* parent = engine::GameObject::CreateWith<RectTransform>("Parent", root());
    parent->setSizeDelta({400, 200});
    auto* rt = engine::GameObject::CreateWith<RectTransform>("Child", parent);
    rt->setSizeDelta({120, 40});
    rt->setPivot({0.25f, 0.75f});
    rt->setAnchoredPosition({30, -20});
    for (const Case& c : cases) {
        parent->setLocalScale(c.parentScale);
        parent->setLocalEulerAngles({0, 0, c.parentTurn});
        rt->setLocalScale(c.childScale);
        const auto corners = rt->GetWorldCorners();
        // The bounds take in all four corners because mirroring swaps which corner is lowest or
        // leftmost, and a turn can give each side of the bounds a different corner. Starting from
        // a real corner rather than zero keeps the origin out of the result.
        Vec2 lo(corners[0]), hi(corners[0]);
        for (const auto& v : corners) lo = glm::min(lo, Vec2(v)), hi = glm::max(hi, Vec2(v));
        const Rect r = rt->WorldRect();
        EXPECT_NEAR(r.x, lo.x, 1e-3) << c.what;
        EXPECT_NEAR(r.y, lo.y, 1e-3) << c.what;
        EXPECT_NEAR(r.width, hi.x - lo.x, 1e-3) << c.what;
        EXPECT_NEAR(r.height, hi.y - lo.y, 1e-3) << c.what;
    }
}

// Follows one anchored child and one stretched child through a parent resize, direct moves and a
// change of parent. No layout pass is run, so each read must already see the change before it.
TEST_F(UiTest, ChildrenFollowWhenTheParentResizesOrIsMovedDirectly) {
    auto* parent = engine::GameObject::CreateWith<RectTransform>("Parent", root());
    parent->setSizeDelta({400, 200});
    auto* corner = engine::GameObject::CreateWith<RectTransform>("Corner", parent);
    corner->setAnchors({1, 1}, {1, 1});
    corner->setPivot({1, 1});
    corner->setSizeDelta({10, 10});
    corner->setAnchoredPosition({0, 0});
    auto* fill = engine::GameObject::CreateWith<RectTransform>("Fill", parent);
    fill->StretchToParent();

    // The parent grows about its centre to x 60..660 and y 490..790, so a 10 x 10 box held in its
    // upper-right corner starts at (650, 780).
    parent->setSizeDelta({600, 300});
    EXPECT_EQ(corner->WorldRect(), (Rect{650, 780, 10, 10}));
    EXPECT_EQ(fill->rect().size(), Vec2(600, 300));
    EXPECT_EQ(corner->anchoredPosition(), Vec2(0, 0));

    // Moving the transform itself (as a tween does) moves the anchored position with it.
    corner->setPosition({100, 100, 0});
    // The position set is that of the pivot, here the upper-right corner, so the centre lies half
    // the size, 5, below and to the left of it.
    EXPECT_EQ(corner->WorldCenter(), Vec2(95, 95));
    corner->setLocalPosition(corner->localPosition() + engine::Vec3(0, 10, 0));
    // The pivot is now at y 110 and its anchor, the parent's top edge, at 640 + 150 = 790, which
    // leaves an anchored y of -680.
    EXPECT_EQ(corner->anchoredPosition().y, 100 - 640 - 150 + 10.0f);

    // Reparenting without keeping the world position keeps the anchored position.
    auto* other = engine::GameObject::CreateWith<RectTransform>("Other", root());
    other->setSizeDelta({100, 100});
    other->setAnchoredPosition({-200, 0});
    // The stretched child takes the new parent's size as well as its place: 100 x 100 centred on
    // (160, 640).
    fill->SetParent(other, false);
    EXPECT_EQ(fill->WorldRect(), (Rect{110, 590, 100, 100}));
}

TEST_F(UiTest, CanvasMatchesHeightAndTurnsWithTheScreen) {
    // A match of 1 scales by height and 0 by width: 900 / 720 = 1.25. Between them the two ratios
    // blend as powers, not as a plain average: 720 x 2560 has ratios 1 and 2, and a match of 0.5
    // gives the square root of 2, not 1.5. For a 1280 x 720 screen the reference is turned on its
    // side too, hence 1 and not 720 / 1280.
    struct Case { Vec2 screen, reference; float match, scale; };
    for (Case c : {Case{{720, 1280}, {720, 1280}, 1, 1}, Case{{1280, 720}, {720, 1280}, 1, 1},
                   Case{{360, 640}, {720, 1280}, 1, 0.5f}, Case{{900, 1280}, {720, 1280}, 1, 1},
                   Case{{900, 1280}, {720, 1280}, 0, 1.25f}, Case{{720, 2560}, {720, 1280}, 0.5f, std::sqrt(2.0f)}})
        EXPECT_FLOAT_EQ(Canvas::ScaleFor(c.screen, c.reference, c.match), c.scale) << c.screen.x << "x" << c.screen.y;

    auto* corner = engine::GameObject::CreateWith<RectTransform>("Corner", root());
    corner->setAnchors({1, 1}, {1, 1});
    corner->setPivot({1, 1});
    corner->setSizeDelta({10, 10});
    corner->setAnchoredPosition({0, 0});
    // Portrait comes last, so the loop also covers turning back and ends upright.
    for (auto o : {engine::render::Orientation::Landscape, engine::render::Orientation::Portrait}) {
        engine::render::Screen::SetOrientation(o);
        // The frame lets the canvas take the new screen size before anything is measured.
        Frames(1);
        Vec2 screen = engine::render::Screen::size();
        EXPECT_EQ(canvas->rectTransform()->rect().size(), screen);
        EXPECT_EQ(corner->WorldRect(), (Rect{screen.x - 10, screen.y - 10, 10, 10}));
    }
}

TEST_F(UiTest, RowAndColumnLayouts) {
    auto* row = engine::GameObject::CreateWith<RectTransform>("Row", root());
    row->setSizeDelta({500, 100});  // screen x 110..610
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The first two numbers pad the sides and the last two the top and bottom, as the preferred
    // size below shows.
    h->padding = {10, 10, 5, 5};
    h->spacing = 20;
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = false;
    h->childAlignment = TextAnchor::MiddleLeft;
    std::vector<RectTransform*> kids;
    for (float w : {50.0f, 100.0f, 30.0f}) kids.push_back(Box("K", row, {0, 0}, {w, 40}));
    // An inactive child must take neither width nor spacing: its 999 would spoil both the
    // positions and the preferred size.
    auto* hidden = Box("Hidden", row, {0, 0}, {999, 40});
    hidden->gameObject()->SetActive(false);
    Refresh();
    // Each child starts where the last one ended plus the spacing: 110 + 10 = 120, then 120 + 50 +
    // 20 = 190, then 190 + 100 + 20 = 310. Upright, the 40 is centred on 640, giving 620.
    EXPECT_EQ(kids[0]->WorldRect(), (Rect{120, 620, 50, 40}));
    EXPECT_EQ(kids[1]->WorldRect(), (Rect{190, 620, 100, 40}));
    EXPECT_EQ(kids[2]->WorldRect(), (Rect{310, 620, 30, 40}));
    EXPECT_EQ(h->PreferredSize(), Vec2(10 + 50 + 20 + 100 + 20 + 30 + 10, 5 + 40 + 5));

    // Centred, and the children sized by the group: widths expand to share the row.
    h->childAlignment = TextAnchor::MiddleCenter;
    // Once the group controls a size it overwrites the child's own, so the widths 50, 100 and 30
    // no longer count.
    h->childControlWidth = true;
    h->childForceExpandWidth = true;
    h->childControlHeight = true;
    h->childForceExpandHeight = true;
    Refresh();
    // Plain boxes ask for no width: 480 inside minus 40 of spacing is shared equally.
    EXPECT_NEAR(kids[0]->WorldRect().width, 440 / 3.0f, 1e-3);
    EXPECT_NEAR(kids[1]->WorldRect().x, 120 + 440 / 3.0f + 20, 1e-3);
    EXPECT_NEAR(kids[2]->WorldRect().x + kids[2]->WorldRect().width, 600, 1e-3);
    // The full height of 100 less 5 of padding above and below.
    EXPECT_EQ(kids[1]->WorldRect().height, 90);

    auto* col = engine::GameObject::CreateWith<RectTransform>("Column", root());
    col->setSizeDelta({200, 600});  // screen y 340..940
    auto* v = col->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    // Width is controlled but height is not, so the children widen from 10 to the column's 200 and
    // keep their heights of 100 and 50.
    v->childControlWidth = true;
    v->childForceExpandHeight = false;
    v->childAlignment = TextAnchor::LowerCenter;
    auto* a = Box("A", col, {0, 0}, {10, 100});
    auto* b = Box("B", col, {0, 0}, {10, 50});
    Refresh();
    // The stack is 100 + 10 + 50 tall and sits on the column's bottom edge at 340, so the second
    // child starts there and the first at 340 + 50 + 10 = 400.
    EXPECT_EQ(a->WorldRect(), (Rect{260, 400, 200, 100}));  // the first child is on top
    EXPECT_EQ(b->WorldRect(), (Rect{260, 340, 200, 50}));
}

TEST_F(UiTest, GridLayoutFillsRowsOrColumns) {
    auto* grid = engine::GameObject::CreateWith<RectTransform>("Grid", root());
    grid->setSizeDelta({330, 400});  // lower-left (195, 440), top 840
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 20};
    std::vector<RectTransform*> cells;
    // The 1 x 1 size is a throwaway: the grid gives each child its cell size.
    for (int i = 0; i < 5; ++i) cells.push_back(Box("C" + std::to_string(i), grid, {0, 0}, {1, 1}));
    Refresh();
    // Three columns fit in 330; row by row from the upper left.
    EXPECT_EQ(cells[0]->WorldRect(), (Rect{195, 790, 100, 50}));
    // Three columns need 3 * 100 + 2 * 10 = 320, while a fourth would need 430. The third cell
    // starts at 195 + 2 * 110 = 415, and the next row lies 50 + 20 lower, at 720.
    EXPECT_EQ(cells[2]->WorldRect(), (Rect{415, 790, 100, 50}));
    EXPECT_EQ(cells[3]->WorldRect(), (Rect{195, 720, 100, 50}));
    EXPECT_EQ(g->PreferredSize(), Vec2(320, 120));

    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    g->childAlignment = TextAnchor::UpperCenter;
    Refresh();
    // Two columns, 210 wide, centred: x from 255; the first cell on the right.
    EXPECT_EQ(cells[0]->WorldRect(), (Rect{365, 790, 100, 50}));
    EXPECT_EQ(cells[1]->WorldRect(), (Rect{255, 790, 100, 50}));
    // The fifth cell is alone in the third row and still starts from the right: y is 840 - 50 - 2
    // * 70 = 650.
    EXPECT_EQ(cells[4]->WorldRect(), (Rect{365, 650, 100, 50}));
}

TEST_F(UiTest, ContentSizeFitterTakesThePreferredSize) {
    auto* content = engine::GameObject::CreateWith<RectTransform>("Content", root());
    // Anchored across the parent's top edge, so the width comes from the anchors and the fitter,
    // set for the vertical only, must leave it at 720.
    content->setAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    content->setSizeDelta({0, 0});
    auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->padding = {0, 0, 20, 20};
    v->childForceExpandHeight = false;
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Box("Row", content, {0, 0}, {100, 80});
    Refresh();
    EXPECT_EQ(content->rect().height, 20 + 4 * 80 + 3 * 10 + 20);
    EXPECT_EQ(content->rect().width, 720);

    auto* label = engine::GameObject::CreateWith<RectTransform>("Label", root());
    auto* t = label->gameObject()->AddComponent<Text>();
    t->setText("Hello");
    auto* lf = label->gameObject()->AddComponent<ContentSizeFitter>();
    lf->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Refresh();
    EXPECT_GT(label->rect().width, 0);
    EXPECT_FLOAT_EQ(label->rect().width, t->preferredWidth());
    t->setText("Hello, wider");
    Refresh();
    EXPECT_FLOAT_EQ(label->rect().width, t->preferredWidth());
    // A style field changed alone (no new text) is laid out afresh too.
    float before = label->rect().width;
    t->fontSize *= 2;
    Refresh();
    // The bound is 1.5 rather than 2, so the check does not lean on glyph widths doubling exactly
    // with the font size.
    EXPECT_GT(label->rect().width, before * 1.5f);
    EXPECT_FLOAT_EQ(label->rect().width, t->preferredWidth());
}

TEST_F(UiTest, TheUiWalksStartAtTheRootsThatHoldUiWhereverItSits) {
    // A world of plain objects beside the canvas, and UI further down other roots.
    engine::GameObject* board = engine::GameObject::Create("Board");
    // Plain objects alone must not bring their root into the list, however many there are.
    for (int i = 0; i < 50; ++i) engine::GameObject::Create("Cell", board->transform());
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* mid = engine::GameObject::Create("Mid", holder->transform());
    // The canvas sits one level below its root, and it is the root that must be listed, not this
    // object.
    mid->AddComponent<Canvas>();
    auto* rowsRoot = engine::GameObject::Create("Rows");
    auto* column = engine::GameObject::CreateWith<RectTransform>("Column", rowsRoot->transform());
    // A layout group counts as UI by itself: this root has no canvas anywhere under it.
    column->gameObject()->AddComponent<VerticalLayoutGroup>();
    std::vector<engine::GameObject*> roots;
    UiRoots(roots);
    EXPECT_EQ(roots, (std::vector<engine::GameObject*>{canvas->gameObject(), holder, rowsRoot}));
    // A canvas gone takes its root out; one that comes later under a plain root brings it in.
    engine::World::Get().DestroyImmediate(mid);
    engine::GameObject::Create("Late", board->transform())->AddComponent<Canvas>();
    // The same vector is passed again, so the call has to replace the earlier roots and not add to
    // them. The board, made before the rows, is listed before them although its canvas came later.
    UiRoots(roots);
    EXPECT_EQ(roots, (std::vector<engine::GameObject*>{canvas->gameObject(), board, rowsRoot}));
    // What the walks find is unchanged: the canvas's graphics are hit and laid out as before.
    auto* box = Box("Box", root(), {0, 0}, {100, 100});
    Refresh();
    // The point is the middle of the screen, inside the 100 x 100 box centred there.
    EXPECT_EQ(engine::ui::EventSystem::current().Raycast({360, 640}), box->gameObject());
}
