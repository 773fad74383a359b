// The skin shop: two scrolling rows of cells, the premium skins and the veteran skins.
#include <cmath>

#include "core/kit/Kit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "games/arena_snake/ArenaIcons.h"
#include "games/arena_snake/ArenaLook.h"
#include "games/arena_snake/ArenaScreens.h"
#include "games/arena_snake/GUiManager.h"
#include "games/arena_snake/SkinGridItem.h"
#include "games/arena_snake/SkinManager.h"

namespace Brevan::Kesmiro::screens {

namespace {
namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

// A row that scrolls sideways: a masked view and the grid of cells inside it.
ui::RectTransform* ScrollRow(Transform* parent, const std::string& name, float y) {
    // The view stays in place and clips; the grid inside it moves. The grid is what comes back,
    // since cells are added there.
    ui::RectTransform* view = Kit::At(parent, name, {0.5f, 0.5f}, {1150, SkinManager::kGridHeight}, {0, y}, {0.5f, 0.5f});
    // As a raycast target the view also catches drags that start in the gaps between cells.
    Kit::Shape(view->gameObject(), Color(0, 0, 0, 0.18f), ui::ShapeKind::RoundedRect, theme::kCornerRadius)->raycastTarget = true;
    view->gameObject()->AddComponent<ui::Mask>();
    auto* grid = engine::GameObject::CreateWith<ui::RectTransform>("Grid", view);
    // Anchors and pivot sit at the middle of the left edge, so the grid grows to the right from
    // the start of the row. Its width begins at 0 and is not set again here.
    grid->setAnchors({0, 0.5f}, {0, 0.5f});
    grid->setPivot({0, 0.5f});
    grid->setSizeDelta({0, SkinManager::kGridHeight});
    grid->setAnchoredPosition({0, 0});
    auto* layout = grid->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    // Without forced expansion the cells keep their own size instead of stretching to share out
    // spare room.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->childAlignment = ui::TextAnchor::MiddleLeft;
    auto* scroll = view->gameObject()->AddComponent<ui::ScrollRect>();
    scroll->content = grid;
    scroll->viewport = view;
    scroll->vertical = false;
    scroll->movementType = ui::ScrollRect::MovementType::Clamped;
    return grid;
}

// All of a cell's state buttons take this same spot and start hidden. Only one should be active at
// a time, or they cover each other.
ui::Button* CellButton(Transform* cell, const char* name, const std::string& text, Color colour) {
    ui::Button* b = Pill(cell, name, text, {184, 50}, {0, -76}, colour, theme::kFontSmall);
    b->gameObject()->SetActive(false);
    return b;
}

// One cell: the skin drawn as a short snake from the head down, and its state buttons.
SkinGridItem* MakeCell(Subscriptions* subs, ui::RectTransform* grid) {
    // The back panel is 8 shorter than the cell, which leaves a gap of 4 above and below it.
    ui::RectTransform* cell = Kit::Rect(grid, "SkinGridItem", {SkinManager::kCellWidth, SkinManager::kGridHeight});
    Kit::Place(Kit::Panel(cell, "Back", {200, SkinManager::kGridHeight - 8}, look::kCardRaised), {0, 0});
    auto* item = cell->gameObject()->AddComponent<SkinGridItem>();
    auto part = [&](const char* name, float size, Vec2 at) {
        ui::Image* p = Kit::ShapeAt(cell, name, {size, size}, at, Color::White(), ui::ShapeKind::Circle);
        p->shadow = true;
        return p;
    };
    // Later shapes draw over earlier ones, so the order runs from the smallest circle at the
    // bottom up to kafa. Both boynuz circles come before it and are partly covered: their centres
    // lie about 30 from its centre, less than the two radii together, 26 + 7.
    item->kuyruk = part("kuyruk", 22, {6, -36});
    item->govde4 = part("govde4", 28, {-8, -18});
    item->govde3 = part("govde3", 32, {-14, 3});
    item->govde2 = part("govde2", 36, {-6, 26});
    item->govde1 = part("govde1", 40, {8, 50});
    item->boynuz1 = part("boynuz1", 14, {-10, 98});
    item->boynuz2 = part("boynuz2", 14, {34, 98});
    item->kafa = part("kafa", 52, {12, 78});
    // The eyes lie 11 to either side of kafa's centre at x 12. Each pupil is 4 higher than its
    // eye, so its top edge meets the eye's (4 + 3.5 = 7.5) and the snake looks up.
    for (float x : {1.0f, 23.0f}) {
        Kit::ShapeAt(cell, "Eye", {15, 15}, {x, 85}, Color::White(), ui::ShapeKind::Circle);
        Kit::ShapeAt(cell, "Pupil", {7, 7}, {x, 89}, look::kInk, ui::ShapeKind::Circle);
    }

    // The click bindings belong to the scene's root and may outlast the cell, so they hold a
    // handle and do nothing once the item is gone.
    engine::Handle<SkinGridItem> self(item);
    auto* use = CellButton(cell, "useBtn", Zh(8), look::kAccent);
    item->useBtn = use->gameObject();
    item->useTxt = Kit::Caption(use);
    // Bound directly and not through OnClick, so the binding itself adds no button sound.
    subs->Bind(use, use->onClick, [self] {
        if (self) self->Select();
    });
    auto* cancel = CellButton(cell, "cancelBtn", Zh(9), theme::kWarning);
    icons::Check(cancel->transform(), {-66, 0}, 26);
    item->cancelBtn = cancel->gameObject();
    item->cancelTxt = Kit::Caption(cancel);
    subs->Bind(cancel, cancel->onClick, [self] {
        if (self) self->Cancel();
    });
    // The pill's own caption stays empty. The price goes into coinTxt, whose box spans x -35 to
    // 75, to the right of the coin centred at -50.
    auto* buy = CellButton(cell, "buyBtn", "", look::kCard);
    icons::Coin(buy->transform(), {-50, 0}, 32);
    item->coinTxt = Caption(buy->transform(), "coinTxt", "", theme::kFontSmall, {20, 0}, {110, 40}, theme::kCoin);
    item->coinBtn = buy->gameObject();
    subs->Bind(buy, buy->onClick, [self] {
        if (self) self->Buy();
    });
    // Has no picture and no click binding; it only fills the item's buyBtn1 field.
    auto* buy1 = Kit::Rect(cell, "buyBtn1", {10, 10});
    buy1->gameObject()->SetActive(false);
    item->buyBtn1 = buy1->gameObject();
    auto* locked = CellButton(cell, "lockedBtn", "", Color(0, 0, 0, 0.45f));
    // Shows the level text only: it cannot be pressed, and no click is bound to it.
    locked->setInteractable(false);
    icons::Lock(locked->transform(), {-50, 0}, 30);
    item->levelTxt = Caption(locked->transform(), "levelTxt", "", theme::kFontSmall, {20, 0}, {110, 40});
    item->lockedBtn = locked->gameObject();
    // Pointers to members let one loop build the three video buttons. A row ties a button's name
    // to the item fields that receive its widgets and to the method its click runs, so the columns
    // of a row must belong together.
    struct Video {
        const char* name;
        SkinGridItem::Go SkinGridItem::*button;
        SkinGridItem::Label SkinGridItem::*times;
        SkinGridItem::Label SkinGridItem::*free;
        void (SkinGridItem::*open)();
    };
    const Video videos[] = {
        {"youtube", &SkinGridItem::youtube, &SkinGridItem::youtube_Times, &SkinGridItem::freeTxt, &SkinGridItem::OpenYoutube},
        {"facebook", &SkinGridItem::facebook, &SkinGridItem::facebook_Times, &SkinGridItem::freeTxt_1, &SkinGridItem::OpenFacebook},
        {"twitter", &SkinGridItem::twitter, &SkinGridItem::twitter_Times, &SkinGridItem::freeTxt_2, &SkinGridItem::OpenTwitter},
    };
    for (const Video& v : videos) {
        auto* b = CellButton(cell, v.name, "", look::kVideo);
        icons::Video(b->transform(), {-62, 0}, 32);
        item->*v.free = Caption(b->transform(), "freeTxt", "免费", 20, {18, 12}, {120, 26});
        ui::Text* times = Caption(b->transform(), "Times", "", 18, {18, -12}, {120, 24}, Color(1, 1, 1, 0.8f));
        times->richText = true;
        item->*v.times = times;
        item->*v.button = b->gameObject();
        // Copies the method pointer out of the row: the table is a local, and a reference to it
        // would dangle by the time of a click.
        subs->Bind(b, b->onClick, [self, open = v.open] {
            if (self) ((*self).*open)();
        });
    }
    // Build sets this flag on the texts under the canvas once, at the end. A cell made after that
    // would miss it, so each cell sets it for its own texts.
    for (ui::Text* t : cell->gameObject()->GetComponentsInChildren<ui::Text>(true)) t->naturalAlignment = true;
    return item;
}
}  // namespace

// Lays out the shop and fills the fields of both GUiManager and SkinManager. No cells are made
// here; the rows stay empty until skinGridPrefab is called.
void BuildSkinShop(Context& c) {
    GUiManager* g = c.gui;
    SkinManager* skins = c.skins;
    // Over the whole field: the field is not drawn while the shop shows (ArenaView::cover). The
    // card keeps above the banner's strip.
    ui::RectTransform* layer = Layer(c.canvas, "skinSelect_Panel", false);
    // The layer is asked for without a dim, so this opaque sheet does that work: it hides the
    // screens beneath and takes the taps meant for them.
    Kit::Shape(layer->gameObject(), look::kWorld, ui::ShapeKind::Rect)->raycastTarget = true;
    skins->skinSelect_Panel = layer->gameObject();
    g->skinSelect_Panel = layer->gameObject();
    // On the 1280 x 720 canvas this leaves 35 at each side, and the 1150 wide rows leave 30 more
    // inside the card.
    const Vec2 size{1210, 600};
    ui::Image* card = Kit::Place(Kit::Panel(layer, "Card", size, look::kCard), {0, look::kPopUpLift});
    Kit::PopOnShow::Add(layer, card);
    Transform* t = card->transform();
    g->labels.skinTitle = Caption(t, "skinTitle", Zh(7), theme::kFontTitle, {0, 266}, {400, 56}, theme::kCoin);
    ui::Button* close = CloseAt(t, size);
    // Looks the manager up at the time of the click instead of capturing it, and does nothing if
    // there is none.
    OnClick(c, close, [] {
        if (SkinManager* s = SkinManager::instance()) s->OnCloseSkinSelectPanel();
    });
    // The two ways to a skin, beside the title.
    icons::Coin(t, {-520, 266}, 30);
    // The title's box spans x -200 to 200. This legend ends at -300 and the star opposite starts
    // at 204, so neither runs into it.
    g->labels.buyUnLockTxt_1 = Kit::LabelAt(t, "buyUnLockTxt_1", Zh(10), 20, {0.5f, 0.5f}, {-400, 266}, {200, 30},
                                            theme::kTextMuted, ui::TextAnchor::MiddleLeft);
    icons::Star(t, {220, 266}, 32);
    g->labels.upUnLockTxt_1 = Kit::LabelAt(t, "upUnLockTxt_1", Zh(11), 20, {0.5f, 0.5f}, {340, 266}, {200, 30},
                                           theme::kTextMuted, ui::TextAnchor::MiddleLeft);

    // Has the same text as the legend beside the title but its own label field, so a change of
    // language has to set both.
    g->labels.buyUnLockTxt = Kit::LabelAt(t, "buyUnLockTxt", Zh(10), theme::kFontSmall, {0.5f, 0.5f}, {-440, 222},
                                          {300, 34}, theme::kText, ui::TextAnchor::MiddleLeft);
    skins->premiumSkinGrid = ScrollRow(t, "premiumSkinGrid", 94);
    g->labels.upUnLockTxt = Kit::LabelAt(t, "upUnLockTxt", Zh(11), theme::kFontSmall, {0.5f, 0.5f}, {-440, -38},
                                         {300, 34}, theme::kText, ui::TextAnchor::MiddleLeft);
    skins->veteranSkinGrid = ScrollRow(t, "veteranSkinGrid", -168);
    Subscriptions* subs = c.subs;
    // Stands in for a prefab: each call builds a new cell in the given grid. It captures the subs
    // pointer and not the context, which is gone by the time later calls come.
    skins->skinGridPrefab = [subs](ui::RectTransform* grid) { return MakeCell(subs, grid); };
    // The shop starts hidden. Build's pass over the texts asks for inactive objects too, so it
    // still reaches these captions.
    layer->gameObject()->SetActive(false);
}

}  // namespace Brevan::Kesmiro::screens
