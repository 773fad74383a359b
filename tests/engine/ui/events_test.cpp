#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/WorldRaycaster.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

using engine::Vec2;
using namespace engine::ui;
namespace input = engine::input;

namespace {
// Writes every event it hears into a shared log, tagged with its object's name.
class Recorder : public engine::Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& d) override { Note("drag"); lastDelta = d.delta; }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    Vec2 lastDelta{0, 0};

private:
    void Note(const char* what) { log_->push_back(name() + ":" + what); }
    std::vector<std::string>* log_;
};

Button* AddButton(RectTransform* rt, int* clicks) {
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}
}  // namespace

// Two overlapping buttons (the later one draws on top) and what a tap at their overlap reaches.
TEST_F(UiTest, ATapReachesTheTopMostWidgetThatTakesIt) {
    struct Case {
        const char* what;
        std::function<void(RectTransform* top, Button* topButton)> change;
        int bottomClicks, topClicks;
    };
    const Case cases[] = {
        {"top-most takes it", [](RectTransform*, Button*) {}, 0, 1},
        {"a non-interactable button takes nothing and hides what lies beneath",
         [](RectTransform*, Button* b) { b->setInteractable(false); }, 0, 0},
        {"a group that is not interactable", [](RectTransform* t, Button*) {
             t->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
         }, 0, 0},
        {"a group that does not block raycasts lets it through", [](RectTransform* t, Button*) {
             t->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         }, 1, 0},
        {"an image that is not a raycast target lets it through", [](RectTransform* t, Button*) {
             t->gameObject()->GetComponent<Image>()->raycastTarget = false;
         }, 1, 0},
        {"an inactive top", [](RectTransform* t, Button*) { t->gameObject()->SetActive(false); }, 1, 0},
        {"a canvas sorted below", [](RectTransform* t, Button*) {
             auto* c = t->gameObject()->AddComponent<Canvas>();
             c->overrideSorting = true;
             c->sortingOrder = -1;
         }, 1, 0},
        {"a transparent group still blocks", [](RectTransform* t, Button*) {
             t->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
         }, 0, 1},
    };
    for (const Case& c : cases) {
        engine::World::Reset();
        canvas = CreateCanvas("Canvas");
        int bottomClicks = 0, topClicks = 0;
        auto* bottom = Box("Bottom", root(), {0, 0}, {200, 200});
        AddButton(bottom, &bottomClicks);
        auto* top = Box("Top", root(), {50, 0}, {200, 200});
        Button* tb = AddButton(top, &topClicks);
        c.change(top, tb);
        Tap({380, 640});
        EXPECT_EQ(bottomClicks, c.bottomClicks) << c.what;
        EXPECT_EQ(topClicks, c.topClicks) << c.what;
    }
}

TEST_F(UiTest, HandlersAreFoundUpTheHierarchyAndClicksNeedARelease) {
    std::vector<std::string> log;
    auto* card = Box("Card", root(), {0, 0}, {300, 300});
    card->gameObject()->AddComponent<Recorder>(&log);
    auto* icon = Box("Icon", card, {0, 0}, {50, 50});  // no handler of its own
    (void)icon;

    input::InjectPointerDown(0, {360, 640});
    Frames(1);
    EXPECT_THAT(log, testing::ElementsAre("Card:enter", "Card:down"));
    log.clear();
    // Released outside: no click.
    input::InjectPointerMove(0, {20, 20});
    input::InjectPointerUp(0, {20, 20});
    Frames(1);
    EXPECT_THAT(log, testing::Contains("Card:up"));
    EXPECT_THAT(log, testing::Not(testing::Contains("Card:click")));
    EXPECT_THAT(log, testing::Contains("Card:exit"));
    log.clear();
    Tap({360, 650});
    EXPECT_THAT(log, testing::ElementsAre("Card:enter", "Card:down", "Card:up", "Card:click"));
}

// A quick second tap where a click was reaches the button that click pressed, or nothing: not the
// button its closing panel uncovers, nor one it opened there, nor the game beneath; after the
// repeat time, or farther away, a tap is a tap.
TEST_F(UiTest, AQuickRepeatOfATapReachesOnlyTheButtonItClicked) {
    struct Case {
        const char* what;
        bool closes;       // the front button's click hides its panel
        bool opens;        // ... or shows a panel over the point
        int gap;           // frames from the first press to the next
        Vec2 offset;       // of the second tap from the first
        int front, beneath, opened;  // the clicks each one hears
        bool seen;         // game code that reads the pointer sees the second press
    };
    const Case cases[] = {
        {"the same button again", false, false, 6, {0, 0}, 2, 0, 0, true},
        {"a panel closed, 100 ms", true, false, 6, {0, 0}, 1, 0, 0, false},
        {"a panel closed, 50 ms", true, false, 3, {20, 0}, 1, 0, 0, false},
        {"a panel opened over it", false, true, 6, {0, 0}, 1, 0, 0, false},
        {"a panel closed, 0.4 s", true, false, 24, {0, 0}, 1, 1, 0, true},
        {"a panel closed, 60 px away", true, false, 6, {60, 0}, 1, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        canvas = engine::ui::CreateCanvas("Canvas");
        int front = 0, beneath = 0, opened = 0;
        AddButton(Box("Beneath", root(), {0, 0}, {300, 300}), &beneath);
        auto* panel = Box("Panel", root(), {0, 0}, {200, 200});
        Button* b = AddButton(panel, &front);
        auto* over = Box("Over", root(), {0, 0}, {200, 200});
        AddButton(over, &opened);
        over->gameObject()->SetActive(false);
        engine::Handle<engine::GameObject> p(panel->gameObject()), o(over->gameObject());
        b->onClick.AddListener([p, o, c] {
            if (c.closes) p->SetActive(false);
            if (c.opens) o->SetActive(true);
        });
        Frames(1);
        input::Tap({360, 640});
        Frames(c.gap);
        input::Tap(Vec2(360, 640) + c.offset);
        Frames(1);
        EXPECT_EQ(engine::Input::GetMouseButtonDown(0), c.seen);
        Frames(2);
        EXPECT_EQ(front, c.front);
        EXPECT_EQ(beneath, c.beneath);
        EXPECT_EQ(opened, c.opened);
    }
}

// A button held when the app pauses lets go without a click: the release the player makes behind
// the advert or the quit confirmation must not press it.
TEST_F(UiTest, APressCanceledByAPauseLetsGoWithoutAClick) {
    std::vector<std::string> log;
    auto* card = Box("Card", root(), {0, 0}, {300, 300});
    card->gameObject()->AddComponent<Recorder>(&log);
    input::InjectPointerDown(0, {360, 640});
    Frames(1);
    world().SetPaused(true, engine::PauseReason::Overlay);
    Frames(1);
    input::InjectPointerUp(0, {360, 640});
    Frames(1);
    world().SetPaused(false, engine::PauseReason::Overlay);
    Frames(1);
    EXPECT_THAT(log, testing::Contains("Card:up"));
    EXPECT_THAT(log, testing::Not(testing::Contains("Card:click")));
    log.clear();
    Tap({360, 640});
    EXPECT_THAT(log, testing::Contains("Card:click"));
}

TEST_F(UiTest, DraggingAParentScrollViewCancelsTheClick) {
    std::vector<std::string> log;
    auto* view = Box("View", root(), {0, 0}, {400, 400});
    auto* sr = view->gameObject()->AddComponent<ScrollRect>();
    view->gameObject()->AddComponent<Mask>();
    auto* content = engine::GameObject::CreateWith<RectTransform>("Content", view);
    content->setSizeDelta({400, 1200});
    sr->content = content;
    sr->horizontal = false;
    sr->inertia = false;
    int clicks = 0;
    AddButton(Box("Item", content, {0, 0}, {300, 100}), &clicks);
    float before = content->anchoredPosition().y;

    input::InjectPointerDown(0, {360, 640});
    Frames(1);
    for (float y : {644.0f, 660.0f, 700.0f}) {
        input::InjectPointerMove(0, {360, y});
        Frames(1);
    }
    input::InjectPointerUp(0, {360, 700});
    Frames(2);
    EXPECT_EQ(clicks, 0);
    // Moved with the finger from where the drag began (the press plus the threshold).
    EXPECT_NEAR(content->anchoredPosition().y - before, 40, 1e-3);

    // A small wobble under the threshold is still a click.
    input::InjectPointerDown(0, {360, 640});
    Frames(1);
    input::InjectPointerMove(0, {363, 644});
    Frames(1);
    input::InjectPointerUp(0, {363, 644});
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DragEventsCarryTheStepMovement) {
    std::vector<std::string> log;
    auto* board = Box("Board", root(), {0, 0}, {600, 600});
    auto* rec = board->gameObject()->AddComponent<Recorder>(&log);
    input::InjectPointerDown(0, {300, 600});
    Frames(1);
    input::InjectPointerMove(0, {330, 600});
    Frames(1);
    EXPECT_EQ(rec->lastDelta, Vec2(30, 0));
    input::InjectPointerMove(0, {330, 580});
    Frames(1);
    EXPECT_EQ(rec->lastDelta, Vec2(0, -20));
    input::InjectPointerUp(0, {330, 580});
    Frames(1);
    // The object that took the drag took the press too, so the release is still its click.
    EXPECT_THAT(log, testing::ElementsAre("Board:enter", "Board:down", "Board:begin", "Board:drag", "Board:drag",
                                          "Board:up", "Board:click", "Board:end"));
}

TEST_F(UiTest, MasksClipHitsAndPointerOverUi) {
    auto* view = Box("View", root(), {0, 0}, {200, 200});  // 260..460 x 540..740
    view->gameObject()->AddComponent<Mask>();
    int clicks = 0;
    AddButton(Box("Wide", view, {0, 0}, {600, 100}), &clicks);
    Tap({100, 640});  // on the wide button, outside the mask
    EXPECT_EQ(clicks, 0);
    Tap({300, 640});
    EXPECT_EQ(clicks, 1);

    auto& es = EventSystem::current();
    input::InjectMouseMove({300, 640});
    Frames(1);
    EXPECT_TRUE(es.IsPointerOverGameObject());
    input::InjectMouseMove({100, 100});
    Frames(1);
    EXPECT_FALSE(es.IsPointerOverGameObject());
    input::InjectPointerDown(3, {300, 600});
    Frames(1);
    EXPECT_TRUE(es.IsPointerOverGameObject(3));
    EXPECT_FALSE(es.IsPointerOverGameObject(4));
    ASSERT_EQ(es.RaycastAll({300, 640}).size(), 2u);
    EXPECT_EQ(es.RaycastAll({300, 640})[0]->name, "Wide");
}

TEST_F(UiTest, ButtonPressesDownAndSpringsBack) {
    int clicks = 0;
    auto* rt = Box("Button", root(), {0, 0}, {200, 100});
    auto* b = AddButton(rt, &clicks);
    rt->setLocalScale({2, 2, 1});
    input::InjectPointerDown(0, {360, 640});
    Frames(20);
    EXPECT_LT(rt->localScale().x, 2 * 0.96f);
    EXPECT_LT(b->targetGraphic->tint.r, 0.9f);  // pressed tint
    input::InjectPointerUp(0, {360, 640});
    int settled = FramesUntil([&] { return rt->localScale().x == 2.0f; }, 120);
    EXPECT_GT(settled, 0);
    EXPECT_EQ(clicks, 1);
}

// ---- world objects through a raycaster on the camera (1 world unit = 100 logical pixels, the
// world's origin at the screen's centre)
namespace {
class WorldEventsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->setPosition({0, 0, -10});
        camera = cam->AddComponent<engine::render::Camera>();
        camera->orthographicSize = 6.4f;
        raycaster = cam->AddComponent<WorldRaycaster>();
    }
    // A 3D cube or a 2D box at a world point, with a recorder on it or on its parent.
    engine::GameObject* Cube(const char* name, engine::Vec3 at) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->setPosition(at);
        go->AddComponent<engine::BoxCollider>();
        return go;
    }
    engine::GameObject* Box2D(const char* name, engine::Vec3 at, engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        go->transform()->setPosition(at);
        go->AddComponent<engine::BoxCollider2D>();
        return go;
    }
    static Vec2 Screen(float worldX, float worldY) { return {360 + worldX * 100, 640 + worldY * 100}; }
    engine::render::Camera* camera = nullptr;
    WorldRaycaster* raycaster = nullptr;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(WorldEventsTest, TapsReachCollidersAfterTheCanvasesWithTheWidgetHandlers) {
    Cube("Cube", {-2, 0, 0})->AddComponent<Recorder>(&log);
    auto* board = engine::GameObject::Create("Board");  // the handler sits on the cells' parent
    board->AddComponent<Recorder>(&log);
    Box2D("Cell", {2, 0, 0}, board->transform());
    Tap(Screen(-2, 0));
    Tap(Screen(2, 0.4f));
    Tap(Screen(0, 0));  // nothing there
    EXPECT_THAT(log, testing::ElementsAre("Cube:enter", "Cube:down", "Cube:up", "Cube:click", "Cube:exit",
                                          "Board:enter", "Board:down", "Board:up", "Board:click", "Board:exit"));

    // A widget over the cube takes the tap first, and the pointer counts as over UI only there.
    log.clear();
    Box("Panel", root(), {-200, 0}, {200, 200});
    Tap(Screen(-2, 0));
    EXPECT_TRUE(log.empty());
    input::InjectMouseMove(Screen(2, 0));
    Frames(1);
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
    EXPECT_THAT(log, testing::ElementsAre("Board:enter"));

    // Without a raycaster, or off its mask, the world takes nothing.
    log.clear();
    raycaster->setEnabled(false);
    Tap(Screen(2, 0));
    raycaster->setEnabled(true);
    raycaster->eventMask = 1u << 5;
    Tap(Screen(2, 0));
    EXPECT_THAT(log, testing::ElementsAre("Board:exit"));
}

TEST_F(WorldEventsTest, DragsOnTheWorldCarryTheStepAndTheNearerObjectWins) {
    auto* root2048 = Box2D("GameRoot", {0, 0, 0});
    root2048->GetComponent<engine::BoxCollider2D>()->setSize({6, 6});
    auto* rec = root2048->AddComponent<Recorder>(&log);
    input::InjectPointerDown(0, Screen(0, 0));
    Frames(1);
    input::InjectPointerMove(0, Screen(0.5f, 0));
    Frames(1);
    EXPECT_EQ(rec->lastDelta, Vec2(50, 0));
    input::InjectPointerUp(0, Screen(0.5f, 0));
    Frames(1);
    EXPECT_THAT(log, testing::ElementsAre("GameRoot:enter", "GameRoot:down", "GameRoot:begin", "GameRoot:drag",
                                          "GameRoot:up", "GameRoot:click", "GameRoot:end"));

    // A cube in front of the 2D plane takes the pointer; one behind it does not.
    auto* front = Cube("Front", {1, 1, -5});
    front->AddComponent<Recorder>(&log);
    Cube("Behind", {-1, -1, 5})->AddComponent<Recorder>(&log);
    log.clear();
    input::InjectReleaseAll();
    Tap(Screen(1, 1));
    Tap(Screen(-1, -1));
    EXPECT_THAT(log, testing::ElementsAre("GameRoot:exit", "Front:enter", "Front:down", "Front:up", "Front:click",
                                          "Front:exit", "GameRoot:enter", "GameRoot:down", "GameRoot:up",
                                          "GameRoot:click"));
}

TEST_F(UiTest, UiListRunsBySortingOrderKeepingTreeOrderWithinAnOrder) {
    auto canvasWithBox = [this](const std::string& name, int order, engine::Transform* parent = nullptr) {
        Canvas* c = parent ? engine::GameObject::CreateWith<RectTransform>(name, parent)->gameObject()->AddComponent<Canvas>()
                           : CreateCanvas(name, order);
        c->sortingOrder = order;
        c->overrideSorting = parent != nullptr;
        Box(name + "Box", c->transform(), {0, 0}, {10, 10});
        return c;
    };
    canvasWithBox("A", 5);
    Canvas* b = canvasWithBox("B", 0);
    canvasWithBox("N", 5, b->transform());
    canvasWithBox("C", 5);
    canvasWithBox("D", -1);
    std::vector<std::string> names;
    for (const engine::ui::UiItem& it : engine::ui::CollectUi()) names.push_back(it.graphic->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"DBox", "BBox", "ABox", "NBox", "CBox"}));
}
