/*
 * Runs the shop panel where knife skins are chosen and bought with apples or coins. Build lays out
 * the panel and fills the skin list; Start then makes one cell per skin and listens for the show
 * and refresh events. The highlighted cell and the chosen knife are separate: a locked cell can be
 * highlighted and previewed while the game keeps the stored, unlocked knife. Taps, completed
 * purchases and finished draws change the highlight or the stored values and end in UpdateUI,
 * which redraws the preview and counter and hands the chosen knife to the game.
 */
#include "games/knife/KnifeShop.h"

#include <algorithm>

#include "framework/GameMgr.h"
#include "core/helpers/DebugUtil.h"
#include "core/kit/Kit.h"
#include "core/kit/SoundClip.h"
#include "core/language/LanguageDefine.h"
#include "core/messages/EventDispatcher.h"
#include "engine/data/Prefs.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Trace.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "games/knife/GameManager.h"
#include "games/knife/GeneralFunction.h"
#include "games/knife/KnifeArt.h"
#include "games/knife/KnifeScene.h"
#include "games/knife/KnifeUi.h"
#include "games/knife/MainMenu.h"
#include "games/knife/SoundManager.h"
#include "hall/economy/CoinSystem.h"

namespace Knife {

namespace ui = engine::ui;
namespace theme = engine::ui::theme;
using engine::Color;
using engine::Vec2;
using GameCore::EMessageType;
using TolvaneFrameWork::EventDefine;
using TolvaneFrameWork::EventMgr;

namespace {
// Does nothing when the button, the named child or its text is missing, so a renamed child simply
// keeps its old caption.
void SetChildText(ui::Button* b, const std::string& name, const std::string& text) {
    if (!b) return;
    if (engine::Transform* t = b->transform()->Find(name))
        if (auto* label = t->gameObject()->GetComponent<ui::Text>()) label->setText(text);
}
// Looked up afresh on each use, because the tip object may be gone by the time a confirmation is
// answered. Null when there is no GeneralFunction.
engine::GameObject* TipUIObject() {
    GeneralFunction* g = GeneralFunction::intance();
    return g ? g->tipUI.get() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- a cell

void ShopItem::Awake() {
    if (auto* b = GetComponent<ui::Button>()) {
        // The click callback holds a handle and tests it, so a click that arrives after the cell
        // is destroyed does nothing.
        engine::Handle<ShopItem> self(this);
        subs_.Bind(b, b->onClick, [self] {
            if (self) self->OnClick();
        });
    }
}

// Index 0 is answered before the stored flag is read, so the first knife stays open even if a 0
// was saved for it. A key that was never written reads as 0, which means locked.
bool ShopItem::IsUnlocked(int32_t index) { return index == 0 || engine::Prefs::GetInt(UnlockKey(index), 0) == 1; }
bool ShopItem::KnifeUnlock() const { return IsUnlocked(index); }
void ShopItem::setKnifeUnlock(bool v) { engine::Prefs::SetInt(UnlockKey(index), v ? 1 : 0); }

// The highlight object's active flag is the only record of selection; there is no separate boolean
// to keep in step. A cell without a highlight object never counts as selected.
bool ShopItem::selected() const { return selectIamge && selectIamge->activeSelf(); }

void ShopItem::setSelected(bool v) {
    if (v) {
        // The previous cell is switched off first, which keeps at most one cell highlighted. The
        // nested call passes false and skips this block, so it goes no deeper than one level.
        if (ShopItem* old = KnifeShop::selectedItem.get(); old && old != this) old->setSelected(false);
        KnifeShop::selectedItem = this;
    }
    if (selectIamge) selectIamge->SetActive(v);
}

void ShopItem::setup(int32_t i, KnifeShop* shop) {
    shopRef = shop;
    // The index must be set before UpdateUIColor runs, since the unlock key is built from it.
    index = i;
    if (knifeImage && i >= 0 && i < static_cast<int32_t>(shop->shopKnifeList.size())) {
        knifeImage->sprite = shop->shopKnifeList[static_cast<size_t>(i)].sprite;
        if (lockImage) lockImage->sprite = knifeImage->sprite;
    }
    UpdateUIColor();
}

void ShopItem::UpdateUIColor() {
    const bool open = KnifeUnlock();
    // The knife picture is made transparent instead of inactive: BuildCell puts the lock image
    // under it as a child, and deactivating the parent would hide the silhouette too.
    if (bgImage) bgImage->setColor(open ? unlockKnifeBGColor : lockKnifeBGColor);
    // A locked knife shows as a silhouette over its own faint picture.
    if (knifeImage) knifeImage->setColor(open ? unlockKnifeColor : unlockKnifeColor.WithAlpha(0.0f));
    if (lockImage) {
        lockImage->setColor(lockKnifeColor);
        lockImage->gameObject()->SetActive(!open);
    }
}

// A tap on an unlocked cell that is already highlighted confirms it and closes the panel. A first
// tap on an unlocked cell highlights it and stores it as the chosen knife. A tap on a locked cell
// moves only the highlight, so the stored choice stays as it was.
void ShopItem::OnClick() {
    KnifeShop* shop = shopRef.get();
    // Read once at the top, so that all the branches below judge the same state.
    const bool open = KnifeUnlock();
    if (open && selected()) {
        if (shop && shop->shopUIParent) shop->shopUIParent->SetActive(false);
        SoundManager::PlaySingle(confirmKnifeSfx, 1);
    }
    if (!selected()) {
        setSelected(true);
        if (!open) SoundManager::PlaySingle(lockKnifesfx, 1);
    }
    if (open) {
        GameManager::setSelectedKnifeIndex(index);
        SoundManager::PlaySingle(unlockKnifesfx, 1);
    }
    if (shop) shop->UpdateUI();
}

// ---------------------------------------------------------------- the shop

void KnifeShop::Start() {
    SetupShop();
    if (EventMgr* hub = EventMgr::Instance.get()) {
        hub->AddEventListener(EventDefine::Knife_ShowShopUI, this);
        hub->AddEventListener(EventDefine::Knife_UpdateShopUI, this);
        // Remembered so that OnDestroy removes only listeners that were really added; the hub may
        // be absent when Start runs.
        listening_ = true;
    }
}

// The object registered here is the holder that carries this component, not the panel inside it.
// Opening or closing the panel through shopUIParent therefore does not add or remove the window.
void KnifeShop::OnEnable() { GameMgr::AddWindow(gameObject()); }
void KnifeShop::OnDisable() { GameMgr::RemoveWindow(gameObject()); }

void KnifeShop::OnDestroy() {
    if (!listening_) return;
    if (EventMgr* hub = EventMgr::Instance.get()) {
        hub->RemoveEventListener(EventDefine::Knife_ShowShopUI, this);
        hub->RemoveEventListener(EventDefine::Knife_UpdateShopUI, this);
    }
}

bool KnifeShop::HandlerEvent(EventDefine id, const std::any&, const std::any&) {
    if (id == EventDefine::Knife_UpdateShopUI) UpdateUI();
    if (id == EventDefine::Knife_ShowShopUI) showShop();
    return true;
}

// Always gives an index that is unlocked, falling back to 0. An empty list also gives 0, so a
// caller must check for emptiness before using the result as a subscript.
int32_t KnifeShop::ChosenIndex() const {
    const int32_t i = GameManager::SelectedKnifeIndex();
    if (i < 0 || i >= static_cast<int32_t>(shopKnifeList.size())) {
        DebugUtil::Warning("knife: stored knife " + std::to_string(i) + " is not in the shop, the first knife is chosen");
        return 0;
    }
    // Only an unlocked knife can have been chosen: a locked one would be played for free.
    if (!ShopItem::IsUnlocked(i)) {
        DebugUtil::Warning("knife: stored knife " + std::to_string(i) + " is locked, the first knife is chosen");
        return 0;
    }
    return i;
}

ShopItem* KnifeShop::selectedShopItem() const {
    // Searches this shop's own cells instead of using the static selectedItem, which is shared by
    // every shop and keeps its value when a highlight is switched off.
    for (auto& cell : shopItems)
        if (cell && cell->selected()) return cell.get();
    return nullptr;
}

void KnifeShop::SetupShop() {
    SetChildText(unlockNowBtn.get(), "Price", std::to_string(UnlockPrice));
    SetChildText(unlockRandomBtn.get(), "Price", std::to_string(UnlockRandomPrice));
    // Cells are appended in list order, so a cell's position in shopItems equals its index in
    // shopKnifeList. ChosenIndex is used as a subscript into both.
    for (int32_t i = 0; i < static_cast<int32_t>(shopKnifeList.size()); ++i) {
        engine::GameObject* go = engine::World::Get().Instantiate(shopKnifePrefab, shopPageContent.get());
        if (!go) return;
        auto* cell = go->GetComponent<ShopItem>();
        if (!cell) return;
        cell->setup(i, this);
        go->name = std::to_string(i);
        shopItems.emplace_back(cell);
    }
    if (shopItems.empty()) return;
    // Goes through OnClick so that the highlight, the stored index and the preview are all set by
    // the same path as a tap. If the stored index was out of range or locked, this also writes the
    // fallback 0 back.
    if (ShopItem* chosen = shopItems[static_cast<size_t>(ChosenIndex())].get()) chosen->OnClick();
}

// Reopening returns the highlight to the chosen knife, for example after the panel was closed on a
// locked cell. It calls setSelected and not OnClick, which would play a sound and store the choice
// again.
void KnifeShop::showShop() {
    if (shopUIParent) shopUIParent->SetActive(true);
    if (!shopItems.empty())
        if (ShopItem* chosen = shopItems[static_cast<size_t>(ChosenIndex())].get(); chosen && !chosen->selected())
            chosen->setSelected(true);
    UpdateUI();
}

void KnifeShop::UpdateUI() {
    ShopItem* cell = selectedShopItem();
    if (cell && cell->index >= 0 && cell->index < static_cast<int32_t>(shopKnifeList.size())) {
        // The preview follows the highlighted cell, locked or not. Both preview images get the
        // sprite, but only the one matching the lock state is shown.
        const bool open = cell->KnifeUnlock();
        const auto& sprite = shopKnifeList[static_cast<size_t>(cell->index)].sprite;
        if (selectedKnifeImageUnlock) {
            selectedKnifeImageUnlock->sprite = sprite;
            selectedKnifeImageUnlock->gameObject()->SetActive(open);
        }
        if (selectedKnifeImageLock) {
            selectedKnifeImageLock->sprite = sprite;
            selectedKnifeImageLock->gameObject()->SetActive(!open);
        }
        if (knifeBackeffect1) knifeBackeffect1->SetActive(open);
        if (knifeBackeffect2) knifeBackeffect2->SetActive(open);
    }
    int unlocked = 0;
    for (auto& c : shopItems)
        if (c && c->KnifeUnlock()) ++unlocked;
    if (unlockKnifeCounterLbl) unlockKnifeCounterLbl->setText(std::to_string(unlocked) + "/" + std::to_string(shopItems.size()));
    // With 8 cells and 8 unlocked the label reads "8/8" and both buy buttons are disabled. Nothing
    // here enables them again, which fits flags that the shop only ever sets to unlocked.
    if (unlocked == static_cast<int>(shopItems.size())) {
        if (unlockNowBtn) unlockNowBtn->setInteractable(false);
        if (unlockRandomBtn) unlockRandomBtn->setInteractable(false);
    }
    if (shopKnifeList.empty()) return;
    // Taken from ChosenIndex and not from the highlighted cell, so previewing a locked knife never
    // hands its template to the game.
    const ShopKnife& chosen = shopKnifeList[static_cast<size_t>(ChosenIndex())];
    GameManager::selectedKnifePrefab = chosen.prefab;
    if (MainMenu* menu = MainMenu::intance())
        if (menu->selectedKnifeImage) menu->selectedKnifeImage->sprite = chosen.sprite;
}

void KnifeShop::PayWithCoins(int32_t price, std::function<void()> paid, bool later) {
    engine::GameObject* tip = TipUIObject();
    if (tip) tip->SetActive(true);
    const int balance = CoinEntity::Instance().coin;
    if (balance < price) {
        EventDispatcher::TriggerEvent(EMessageType::ShowDialog, LanguageDefine::Get(LanguageKey::Tips),
                                      LanguageDefine::Get(LanguageKey::LackAppleOrCoin), DelPositive{});
        SoundManager::Button();
        return;
    }
    // Shows the price with the balance in brackets: a price of 250 and 300 coins give "250(300)".
    const std::string offer = std::to_string(price) + "(" + std::to_string(balance) + ")";
    engine::Handle<KnifeShop> self(this);
    DelPositive confirm = [self, price, later, paid = std::move(paid)] {
        if (!self) return;
        // The balance is read again because it can change while the question is open. With 300
        // coins and a price of 250, an immediate payment must leave exactly 50 to count; a later
        // one takes nothing here and only needs 300 to cover 250.
        const int before = CoinEntity::Instance().coin;
        if (!later) CoinSystem::SubCoin(price);
        // Only a payment that really went through (or can) buys anything.
        if (later ? before < price : CoinEntity::Instance().coin != before - price) {
            EventDispatcher::TriggerEvent(EMessageType::ShowDialog, LanguageDefine::Get(LanguageKey::Tips),
                                          LanguageDefine::Get(LanguageKey::LackAppleOrCoin), DelPositive{});
            return;
        }
        paid();
        if (engine::GameObject* t = TipUIObject()) t->SetActive(false);
    };
    EventDispatcher::TriggerEvent(EMessageType::ShowTip, LanguageDefine::Get(LanguageKey::Tips),
                                  LanguageDefine::Format(LanguageDefine::Get(LanguageKey::UnlockGame), {offer}), confirm,
                                  DelNegative{});
}

void KnifeShop::UnlockCell(ShopItem* cell) {
    // The flag has to be stored first: UpdateUIColor reads it, and ChosenIndex, called from
    // UpdateUI, would reject the new knife as locked and fall back to the first.
    cell->setKnifeUnlock(true);
    cell->UpdateUIColor();
    GameManager::setSelectedKnifeIndex(cell->index);
    UpdateUI();
    SoundManager::PlaySingle(onUnlocksfx, 1);
}

void KnifeShop::UnlockKnife() {
    // A running draw keeps moving the highlight, so the cell to buy would be a matter of timing.
    if (unlockingRandom) return;
    ShopItem* cell = selectedShopItem();
    if (!cell) return;
    if (cell->KnifeUnlock()) {
        if (engine::GameObject* tip = TipUIObject()) tip->SetActive(true);
        EventDispatcher::TriggerEvent(EMessageType::ShowDialog, LanguageDefine::Get(LanguageKey::Tips),
                                      LanguageDefine::Format(LanguageDefine::Get(LanguageKey::HasUnlocked),
                                                             {LanguageDefine::Get(LanguageKey::Knife)}),
                                      DelPositive{});
        SoundManager::Button();
        return;
    }
    // Exactly 250 apples are enough and leave 0; with 249 the whole price is asked in coins, and
    // the apples are not touched.
    if (GameManager::Apple() < UnlockPrice) {
        // The cell is fixed when the question opens, so highlighting another one before the answer
        // does not change what is bought.
        engine::Handle<ShopItem> target(cell);
        engine::Handle<KnifeShop> self(this);
        PayWithCoins(UnlockPrice, [self, target] {
            if (!self || !target) return;
            engine::trace::Event("knife_unlock", {{"index", target->index}, {"paid", "coins"}});
            self->UnlockCell(target.get());
        });
        return;
    }
    GameManager::setApple(GameManager::Apple() - UnlockPrice);
    engine::trace::Event("knife_unlock", {{"index", cell->index}, {"paid", "apples"}});
    UnlockCell(cell);
}

void KnifeShop::UnlockRandomKnife() {
    // One draw at a time, and nothing to draw once every knife is open.
    if (unlockingRandom) return;
    // Stays false for a shop without cells as well, so an empty shop never starts a draw or asks
    // for coins.
    bool anyLocked = false;
    for (auto& c : shopItems) anyLocked = anyLocked || (c && !c->KnifeUnlock());
    if (!anyLocked) return;
    if (GameManager::Apple() < UnlockRandomPrice) {
        engine::Handle<KnifeShop> self(this);
        PayWithCoins(
            UnlockRandomPrice, [self] {
                // Checked again because another draw may have started while the question was open.
                if (self && !self->unlockingRandom) self->StartDraw(true);
            },
            true);
        return;
    }
    StartDraw(false);
}

void KnifeShop::StartDraw(bool paidWithCoins) {
    drawPaidWithCoins = paidWithCoins;
    // Set before the coroutine starts, so a second request is refused from this moment on. Each
    // exit of the coroutine must clear it, or both buy buttons would stop responding.
    unlockingRandom = true;
    StartCoroutine(UnlockRandomCoKnife());
}

engine::Routine KnifeShop::UnlockRandomCoKnife() {
    unlockingRandom = true;
    std::vector<engine::Handle<ShopItem>> locked;
    for (auto& c : shopItems)
        if (c && !c->KnifeUnlock()) locked.push_back(c);
    if (locked.empty()) {
        unlockingRandom = false;
        co_return;
    }
    engine::Handle<ShopItem> last;
    // Two steps per locked knife, 0.2 seconds apart: 7 locked knives give 14 steps, about 2.8
    // seconds. Repeats are possible, and the final pick is the one unlocked.
    for (size_t k = 0; k < 2 * locked.size(); ++k) {
        last = locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
        if (last && !last->selected()) {
            // Only the highlight moves during the flashes; the preview catches up with UpdateUI at
            // the end.
            last->setSelected(true);
            SoundManager::PlaySingle(RandomUnlockSfx, 1);
        }
        co_await engine::WaitSeconds(0.2f);
    }
    // Paid now, with the unlock it buys: a stop during the draw leaves both undone.
    if (drawPaidWithCoins) {
        const int before = CoinEntity::Instance().coin;
        CoinSystem::SubCoin(UnlockRandomPrice);
        if (CoinEntity::Instance().coin != before - UnlockRandomPrice) {
            DebugUtil::Warning("knife: the random draw's coins are gone, nothing unlocked");
            unlockingRandom = false;
            co_return;
        }
    } else {
        if (GameManager::Apple() < UnlockRandomPrice) {
            // The apples went elsewhere while the draw ran: nothing is unlocked unpaid.
            DebugUtil::Warning("knife: the random draw's apples are gone, nothing unlocked");
            unlockingRandom = false;
            co_return;
        }
        GameManager::setApple(GameManager::Apple() - UnlockRandomPrice);
    }
    if (last) {
        engine::trace::Event("knife_unlock", {{"index", last->index}, {"paid", drawPaidWithCoins ? "coins" : "apples"}, {"random", true}});
        // No wait lies between the payment and this line, so both happen in one go. As in
        // UnlockCell, the flag comes before the choice and the refresh.
        last->setKnifeUnlock(true);
        last->UpdateUIColor();
        GameManager::setSelectedKnifeIndex(last->index);
    }
    UpdateUI();
    unlockingRandom = false;
    SoundManager::PlaySingle(onUnlocksfx, 1);
}

// ---------------------------------------------------------------- building

engine::GameObject* KnifeShop::BuildCell() {
    // The same size as the grid's cellSize in Build; change both together.
    auto* rt = ui::CreateRect("ShopItem", nullptr, {136, 176});
    ui::Image* bg = Kit::Shape(rt->gameObject(), theme::kSurfaceRaised, ui::ShapeKind::RoundedRect, theme::kSmallCornerRadius, true);
    bg->raycastTarget = true;
    // Added before the ShopItem, whose Awake looks for the button once and binds the click to it.
    auto* button = rt->gameObject()->AddComponent<ui::Button>();
    button->targetGraphic = bg;
    ui::Image* sel = Kit::Shape(rt, "Select", {136, 176}, look::kAccent, ui::ShapeKind::RoundedRect, theme::kSmallCornerRadius);
    sel->outline = 6;
    ui::Image* knife = Kit::Shape(rt, "Knife", {30, 150}, Color::White(), ui::ShapeKind::Rect);
    knife->preserveAspect = true;
    ui::Image* lock = Kit::Shape(knife->transform(), "Lock", {30, 150}, Color::White(), ui::ShapeKind::Rect);
    lock->preserveAspect = true;
    auto* cell = rt->gameObject()->AddComponent<ShopItem>();
    cell->bgImage = bg;
    cell->knifeImage = knife;
    cell->lockImage = lock;
    cell->selectIamge = sel->gameObject();
    cell->unlockKnifeBGColor = theme::kSurfaceRaised;
    cell->lockKnifeBGColor = Color::Rgb(0x1A1F33);
    cell->unlockKnifeColor = Color::White();
    cell->lockKnifeColor = Color(0, 0, 0, 0.75f);
    cell->unlockKnifesfx = Kit::SoundClip("confirm");
    cell->lockKnifesfx = Kit::SoundClip("locked");
    cell->confirmKnifeSfx = Kit::SoundClip("confirm");
    // Cells start without a highlight. Otherwise the OnClick in SetupShop would take the chosen
    // cell for a second tap and go down the closing path.
    sel->gameObject()->SetActive(false);
    return rt->gameObject();
}

KnifeShop* KnifeShop::Build(engine::Transform* canvas) {
    using namespace ui_parts;
    auto* holder = Kit::Fill(canvas, "KnifeShop");
    auto* panel = Kit::Fill(holder, "ShopUI");
    Kit::Shape(panel->gameObject(), theme::kDim, ui::ShapeKind::Rect)->raycastTarget = true;
    panel->gameObject()->AddComponent<ui::CanvasGroup>();
    ui::Image* card = Kit::Place(Kit::Panel(panel, "Card", {660, 1060}), {0, 40});
    Kit::PopOnShow::Add(panel, card);
    engine::Transform* c = card->transform();
    // The component sits on the holder and only the panel below it is hidden, so the shop's own
    // object stays active while closed and can answer the show event.
    auto* shop = holder->gameObject()->AddComponent<KnifeShop>();
    shop->shopUIParent = panel->gameObject();

    Kit::LabelAt(c, "TextTitle", engine::l10n::Translate("Kettrin/飞刀商店"), theme::kFontTitle, {0.5f, 0.5f}, {0, 470},
                 {500, 70});
    ui::Button* close = Kit::CloseButton(c, "ButtonClose", {282, 482});
    engine::Handle<engine::GameObject> panelH(panel->gameObject());
    shop->subs_.Bind(close, close->onClick, [panelH] {
        SoundManager::Button();
        if (panelH) panelH->SetActive(false);
    });

    // The preview: the highlighted knife, with two soft rings behind an unlocked one.
    ui::Image* glow = Kit::ShapeAt(c, "BackEffect1", {300, 300}, {0, 280}, look::kAccent.WithAlpha(0.18f),
                                   ui::ShapeKind::Circle);
    ui::Image* ring = Kit::ShapeAt(c, "BackEffect2", {240, 240}, {0, 280}, look::kPipLit.WithAlpha(0.5f),
                                   ui::ShapeKind::Ring);
    ring->outline = 5;
    shop->knifeBackeffect1 = glow->gameObject();
    shop->knifeBackeffect2 = ring->gameObject();
    const auto& art = KnifeArt::Get();
    shop->selectedKnifeImageUnlock = Picture(c, "PreviewUnlock", art.knives[0], 250, {0, 280});
    ui::Image* lockPreview = Picture(c, "PreviewLock", art.knives[0], 250, {0, 280});
    lockPreview->setColor(Color(0, 0, 0, 0.8f));
    shop->selectedKnifeImageLock = lockPreview;
    shop->unlockKnifeCounterLbl = Kit::LabelAt(c, "TextCounter", "1/8", theme::kFontBody, {0.5f, 0.5f}, {0, 125},
                                               {300, 50}, theme::kTextMuted);

    // Room for two rows of four: 4 * 136 + 3 * 16 = 592 of the 600 width, and 2 * 176 + 20 = 372,
    // the full height. More than eight skins need a larger area.
    auto* grid = Kit::Place(Kit::Rect(c, "Content", {600, 372}), {0, -85});
    auto* layout = grid->gameObject()->AddComponent<ui::GridLayoutGroup>();
    layout->cellSize = {136, 176};
    layout->spacing = {16, 20};
    layout->childAlignment = ui::TextAnchor::MiddleCenter;
    shop->shopPageContent = grid;

    auto priceButton = [&](const std::string& name, const std::string& caption, Vec2 pos, Color colour) {
        ui::Button* b = Kit::PillAt(c, name, caption, {290, 110}, pos, colour, theme::kFontBody);
        auto* text = Kit::Caption(b);
        Kit::Place(text->rectTransform(), {0, 18});
        text->rectTransform()->setSizeDelta({280, 50});
        Picture(b->transform(), "Apple", art.apple, 34, {-40, -24});
        // The name "Price" is what SetupShop searches for; the "250" is replaced there by the real
        // price field.
        Kit::LabelAt(b->transform(), "Price", "250", theme::kFontSmall, {0.5f, 0.5f}, {10, -24}, {100, 36});
        return b;
    };
    shop->unlockNowBtn = priceButton("ButtonUnlock", engine::l10n::Translate("Kettrin/解锁"), {-155, -375}, theme::kSuccess);
    shop->unlockRandomBtn = priceButton("ButtonRandom", engine::l10n::Translate("Kettrin/随机解锁"), {155, -375}, theme::kPrimary);
    engine::Handle<KnifeShop> self(shop);
    shop->subs_.Bind(shop->unlockNowBtn.get(), shop->unlockNowBtn->onClick, [self] {
        if (self) self->UnlockKnife();
    });
    shop->subs_.Bind(shop->unlockRandomBtn.get(), shop->unlockRandomBtn->onClick, [self] {
        if (self) self->UnlockRandomKnife();
    });

    const auto templates = KnifeScene::KnifeTemplates();
    // The position in this list becomes the index in the "KnifeUnlock_" keys and in the stored
    // choice. Inserting or reordering skins would attach saved unlocks to different knives, and
    // each template needs a picture at the same position in the art.
    for (size_t i = 0; i < templates.size(); ++i) shop->shopKnifeList.push_back({templates[i], art.knives[i]});
    shop->onUnlocksfx = Kit::SoundClip("unlock");
    shop->RandomUnlockSfx = Kit::SoundClip("unlock_flash");
    panel->gameObject()->SetActive(false);
    return shop;
}

}  // namespace Knife
