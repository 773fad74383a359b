/*
 * Runs the level select scene. SelectLevelControler moves the continue point into the current
 * mode, world and level, scrolls the list there and ticks the gem gift. LevelButton and WorldItem
 * take their number from their place among their siblings and write the player's choice to Prefs,
 * which is how it reaches the next scene and the gate dialog. A level above the gate mark either
 * raises the mark or, at a gate, opens UnlockLevelUI; paying there, or the video's callback, ends
 * in Unlocked, which raises the mark and offers to start the level.
 */
#include "games/puzzle_ball/SelectLevelControler.h"

#include <algorithm>
#include <cstdio>

#include "core/data/ReliveData.h"
#include "core/language/LanguageDefine.h"
#include "core/messages/EventDispatcher.h"
#include "core/scenes/SceneMgr.h"
#include "core/windows/Toast.h"
#include "engine/data/DateTime.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Trace.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/puzzle_ball/CurrencyController.h"
#include "games/puzzle_ball/PuzzleArt.h"
#include "games/puzzle_ball/Prefs.h"
#include "games/puzzle_ball/Sound.h"
#include "games/puzzle_ball/Utils.h"
#include "hall/economy/CoinSystem.h"
#include "sdk/AdsManager.h"
#include "sdk/LoadAdsFinished.h"

namespace MiniGames::PuzzleBall {

using GameCore::EMessageType;
using Pellix::Ads::AdsManager;

namespace {
// Without a scene manager the load goes through CUtils instead, so the buttons still work.
void Go(E_SceneType scene) {
    if (SceneMgr* sm = SceneMgr::Instance())
        sm->LoadSceneAsync(scene, true);
    else
        CUtils::LoadScene(scene, true);
}

template <class T>
void BindClick(Subscriptions& subs, engine::ui::Button* b, T* self, void (T::*fn)()) {
    // Dialog parts are looked up by path and may be missing; such a button is left unbound.
    if (!b) return;
    // The click holds a handle rather than the bare pointer, so a click after the component is
    // destroyed does nothing.
    engine::Handle<T> h(self);
    subs.Bind(b, b->onClick, [h, fn] {
        if (h) (h.get()->*fn)();
    });
}
}  // namespace

int GatePrice(int level) {
    // Multiplied in 64 bits so that a large coin setting cannot overflow before the clamp to the
    // int range. The division drops the remainder: level 35 costs three times reliveCoin, and
    // levels 0 to 9 cost nothing.
    const int64_t p = static_cast<int64_t>(ReliveData::reliveCoin) * (level / 10);
    return p > INT32_MAX ? INT32_MAX : static_cast<int>(std::max<int64_t>(p, 0));
}

// Level 0 is excluded, or the first level of a world would be a gate. With 60 levels to a world
// the gates are 10, 20, 30, 40 and 50, counted from 0.
bool IsGateLevel(int level) { return level > 0 && level % 10 == 0; }

int64_t SelectLevelControler::NextGiftTime() { return Prefs::nextGiftTime(); }
// Measured in file-time ticks; zero or less means the gift is due.
int64_t SelectLevelControler::RemendingTimeSpanForGift() { return NextGiftTime() - engine::datetime::NowFileTime(); }
bool SelectLevelControler::GiftAvalible() { return RemendingTimeSpanForGift() <= 0; }

void SelectLevelControler::Awake() {
    BaseController::Awake();
    instance = this;
    // Registers the name that InvokeRepeating uses in Start, so it has to happen first.
    RegisterMethod("UpdateGiftButton", [this] { UpdateGiftButton(); });
}

void SelectLevelControler::OnDestroy() {
    // When this scene is reloaded, as a world button does, the new controller may already be
    // registered; the old one must not clear it.
    if (instance.get() == this) instance.reset();
}

void SelectLevelControler::Start() {
    BaseController::Start();
    Utils::SetMusic(true);
    if (tipUI) tipUI->SetActive(false);
    if (unlockLevelUI) unlockLevelUI->gameObject()->SetActive(false);
    // The continue point is the starting choice; a world picked by button then replaces the world
    // alone, leaving mode and level.
    Prefs::setCurrentMode(Prefs::continuePlayMode());
    Prefs::setCurrentWorld(Prefs::continuePlayWorld());
    Prefs::setCurrentLevel(Prefs::continuePlayLevel());
    if (requestedWorld >= 0) {
        Prefs::setCurrentWorld(requestedWorld);
        // Used up at once, so a later visit opens on the continue point again.
        requestedWorld = -1;
    }
    engine::Handle<SelectLevelControler> self(this);
    // The handle is passed as an argument, not captured: arguments live in the coroutine's frame,
    // while the lambda object is gone by the time the routine resumes. The handle is tested since
    // the controller may be gone too.
    StartCoroutine([](engine::Handle<SelectLevelControler> s) -> engine::Routine {
        co_await engine::WaitEndOfFrame();
        if (s) s->ScrollToFrontier();
    }(self));
    // Starts at once and repeats each second, which drives the countdown and enables the button
    // when the wait ends.
    InvokeRepeating("UpdateGiftButton", 0, 1);
    BindClick(subs_, giftButton.get(), this, &SelectLevelControler::OnGiftClick);
    if (!Utils::pendingSelectMessage.empty()) {
        if (Toast* t = Toast::instance()) t->ShowMessage(Utils::pendingSelectMessage, 2.5f);
        // Cleared even when no toast is there to show it, so an old message cannot turn up on a
        // later visit.
        Utils::pendingSelectMessage.clear();
    }
    engine::trace::Event("puzzle_select", {{"mode", ModeName(Prefs::currentMode())}, {"world", Prefs::currentWorld()},
                                           {"gems", CurrencyController::GetBalance()}, {"gate", Prefs::gateMark()}});
}

void SelectLevelControler::ScrollToFrontier() {
    engine::ui::RectTransform* content = scrollContent.get();
    if (!content || content->childCount() == 0) return;
    const int w = Prefs::currentWorld();
    // The buttons of all worlds form one row of children. With 12 levels unlocked in world 1 the
    // index is 12 + 60 = 72. The clamp keeps a fully passed last world from pointing past the
    // final button.
    const int index = std::clamp(Prefs::GetUnlockedLevel(Prefs::currentMode(), std::min(w, Const::NUMWORLD - 1)) + w * Const::NUMLEVEL, 0,
                                 content->childCount() - 1);
    const float y = content->GetChild(index)->localPosition().y;
    const float view = scrollRect ? scrollRect->rect().height : 0;
    // Never negative, so content shorter than the view stays at 0 and the clamp below has a valid
    // range.
    const float room = std::max(0.0f, content->rect().height - view);
    // The content hangs from the top of the view: 0 shows its first row there.
    engine::Vec2 p = content->anchoredPosition();
    // Children lie at negative y below the top. A button at -2000 in a view 800 high gives 2000 -
    // 400 = 1600, which centres it unless the end of the list comes first.
    p.y = std::clamp(-y - view * 0.5f, 0.0f, room);
    content->setAnchoredPosition(p);
}

void SelectLevelControler::UpdateGiftButton() {
    const bool ready = GiftAvalible();
    if (giftButton) giftButton->setInteractable(ready);
    if (!giftText) return;
    if (ready) {
        giftText->setText(engine::l10n::Translate("Orlaven/领取宝石"));
        return;
    }
    // The clock is read a second time here, so the gift may have come due since the test above;
    // the floor of 0 avoids a negative time.
    const long long s = std::max<int64_t>(0, RemendingTimeSpanForGift() / engine::datetime::kTicksPerSecond);
    char buf[32];
    // 3725 seconds come out as 01:02:05. Hours are not wrapped at 24.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    giftText->setText(buf);
}

void SelectLevelControler::OnGiftClick() {
    // Tested again at the click, because the button's state is only refreshed once a second.
    if (!GiftAvalible()) return;
    Sound::Click();
    const int n = engine::Random::Range(5, 11);
    if (Toast* t = Toast::instance())
        t->ShowMessage(engine::text::Format(engine::l10n::Translate("Orlaven/你获得了{0}个宝石"), n), 1.5f);
    CurrencyController::CreditBalance(n);
    // The wait counts from the moment of claiming, not from the old due time, so missed gifts do
    // not pile up.
    Prefs::setNextGiftTime(engine::datetime::NowFileTime() + kGiftMinutes * engine::datetime::kTicksPerMinute);
    engine::trace::Event("puzzle_gift", {{"gems", n}, {"balance", CurrencyController::GetBalance()}});
    // Disables the button now instead of at the next tick.
    UpdateGiftButton();
}

void SelectLevelControler::OnBackBtnClick() {
    // The players sit on the persistent root and would go on sounding in the hall if they were not
    // stopped here.
    if (Sound* s = Sound::instance.get()) s->StopLooping();
    if (Music* m = Music::instance.get()) m->Stop();
    if (SceneMgr* sm = SceneMgr::Instance()) sm->LoadSceneAsync(E_SceneType::Hall, true);
}

// ---------------------------------------------------------------- level buttons

void LevelButton::Start() {
    // The order of the children defines the levels: child 72 is level 12 of world 1 and is
    // captioned 73. Inserting another object among them would shift every later level.
    level = transform()->GetSiblingIndex();
    if (levelName) levelName->setText(std::to_string(level + 1));
    const int w = level / Const::NUMLEVEL, i = level % Const::NUMLEVEL;
    const LevelMode mode = Prefs::currentMode();
    const int f = Prefs::GetUnlockedLevel(mode, w);
    const bool u = Prefs::IsWorldUnlocked(mode, w);
    // With f = 12 in an open world, levels 0 to 11 are passed, 12 is current and the rest are
    // locked. In a locked world all are locked, whatever f is.
    look_ = u && i < f ? Look::Passed : u && i == f ? Look::Current : Look::Locked;
    auto show = [](engine::Handle<engine::GameObject>& h, bool on) {
        if (h) h->SetActive(on);
    };
    // OnClick does not look at look_; a locked level is kept from starting by its button being
    // disabled here.
    if (button) button->setInteractable(look_ != Look::Locked);
    if (levelName) levelName->gameObject()->SetActive(look_ != Look::Locked);
    show(starsBack, look_ != Look::Locked);
    show(stars, look_ == Look::Passed);
    show(lockIcon, look_ == Look::Locked);
    if (background) {
        using engine::Color;
        background->setColor(look_ == Look::Passed ? look::kAccent : look_ == Look::Current ? look::kStar : Color::Rgb(0x2C3A57));
        if (levelName) levelName->setColor(look_ == Look::Current ? Color::Rgb(0x3A2A08) : Color::White());
    }
    const int s = Prefs::GetNumStar(w, i);
    // Two stars light star1 and star2.
    show(star1, s > 0);
    show(star2, s > 1);
    show(star3, s > 2);
    BindClick(subs_, button.get(), this, &LevelButton::OnClick);
}

void LevelButton::OnClick() {
    const int w = level / Const::NUMLEVEL, lvl = level % Const::NUMLEVEL;
    // World and level are stored before the gate test, because the gate dialog takes its price and
    // the level it unlocks from Prefs::currentLevel().
    Prefs::setCurrentWorld(w);
    Prefs::setCurrentLevel(lvl);
    Sound::Click();
    const int mark = Prefs::gateMark();
    SelectLevelControler* sc = SelectLevelControler::instance.get();
    engine::trace::Event("puzzle_level_button", {{"world", w}, {"level", lvl}, {"gate", mark}});
    // With the mark at 9, level 9 starts directly and level 10 asks for payment. Once that raises
    // the mark to 10, level 11 starts and raises it to 11 by itself.
    if (lvl <= mark) {
        Go(E_SceneType::PuzzleBall_Main);
    } else if (IsGateLevel(lvl)) {
        if (sc && sc->unlockLevelUI) {
            // Activated before SetContent, which has nowhere to write until UnlockLevelUI::Awake
            // has found the text. The prompt shows price and balance together, as in "20(135)".
            sc->unlockLevelUI->gameObject()->SetActive(true);
            if (auto* ui = sc->unlockLevelUI->gameObject()->GetComponent<UnlockLevelUI>())
                ui->SetContent(LanguageDefine::Format(LanguageDefine::Get(LanguageKey::UnLockLevel),
                                                      {std::to_string(lvl + 1), std::to_string(GatePrice(lvl)) + "(" +
                                                                                     std::to_string(CoinEntity::Instance().coin) + ")"}));
        }
    } else {
        Prefs::setGateMark(lvl);
        Go(E_SceneType::PuzzleBall_Main);
    }
}

void LevelListWindow::LateUpdate() {
    const int64_t frame = engine::Time::frameCount();
    if (firstFrame_ < 0) firstFrame_ = frame;
    // Hiding buttons in this frame could keep some from running Start, where they take their
    // number and look.
    if (frame == firstFrame_ || !content || !viewport) return;
    const engine::ui::Rect view = viewport->WorldRect();
    // A view from y = 100 with height 800 and margin 140 keeps buttons whose position lies from
    // -40 to 940.
    const float lo = view.y - margin, hi = view.y + view.height + margin;
    for (int i = 0; i < content->childCount(); ++i) {
        engine::Transform* t = content->GetChild(i);
        const float y = t->position().y;
        const bool near = y >= lo && y <= hi;
        // Switched only on a change, so a still list costs no activations. Hidden buttons stay
        // children of the content and are tested again each frame, which is how they come back.
        if (t->gameObject()->activeSelf() != near) t->gameObject()->SetActive(near);
    }
}

// ---------------------------------------------------------------- the gate dialog

void UnlockLevelUI::Awake() {
    engine::Transform* t = transform();
    auto find = [t](const char* path) -> engine::GameObject* {
        engine::Transform* c = t->Find(path);
        return c ? c->gameObject() : nullptr;
    };
    // A field is replaced only when its path exists; otherwise it keeps what it held before.
    if (auto* go = find("Panel/ButtonClose")) buttonClose = go->GetComponent<engine::ui::Button>();
    if (auto* go = find("ImageVideoBg/ButtonVideoUnlock")) buttonVideoUnlock = go->GetComponent<engine::ui::Button>();
    if (auto* go = find("ImageCoinBg/ButtonCoinUnlock")) buttonCoinUnlock = go->GetComponent<engine::ui::Button>();
    if (auto* go = find("Panel/TextContent")) textContent = go->GetComponent<engine::ui::Text>();
    BindClick(subs_, buttonClose.get(), this, &UnlockLevelUI::ButtonClose_OnClick);
    BindClick(subs_, buttonVideoUnlock.get(), this, &UnlockLevelUI::ButtonVideoUnlock_OnClick);
    BindClick(subs_, buttonCoinUnlock.get(), this, &UnlockLevelUI::ButtonCoinUnlock_OnClick);
}

void UnlockLevelUI::OnEnable() {
    // Refreshed at each opening, since both the chosen level and the coin balance may have changed
    // since the last one.
    CheckCoin();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

void UnlockLevelUI::CheckCoin() {
    const int p = GatePrice(Prefs::currentLevel());
    if (textCoinContent) textCoinContent->setText(LanguageDefine::Format(LanguageDefine::Get(LanguageKey::UnlockGame), {std::to_string(p)}));
    if (textCoins) textCoins->setText(std::to_string(CoinEntity::Instance().coin));
}

void UnlockLevelUI::SetContent(const std::string& text) {
    if (textContent) textContent->setText(text);
}

void UnlockLevelUI::ButtonClose_OnClick() {
    Sound::Click();
    gameObject()->SetActive(false);
}

namespace {
engine::GameObject* ShowTipBox() {
    SelectLevelControler* sc = SelectLevelControler::instance.get();
    engine::GameObject* tip = sc ? sc->tipUI.get() : nullptr;
    if (tip) tip->SetActive(true);
    return tip;
}
}  // namespace

void UnlockLevelUI::ButtonCoinUnlock_OnClick() {
    Sound::Click();
    gameObject()->SetActive(false);
    ShowTipBox();
    const int p = GatePrice(Prefs::currentLevel());
    // A balance equal to the price is enough. On refusal the mark stays as it was, so the gate
    // asks again next time.
    if (CoinEntity::Instance().coin < p) {
        EventDispatcher::TriggerEvent(EMessageType::ShowDialog, LanguageDefine::Get(LanguageKey::Tips),
                                      LanguageDefine::Get(LanguageKey::LackCoin), DelPositive{});
        return;
    }
    CoinSystem::SubCoin(p);
    // Traced after the payment, so "coins" is the balance that is left.
    engine::trace::Event("puzzle_gate", {{"level", Prefs::currentLevel()}, {"by", "coins"}, {"price", p},
                                         {"coins", CoinEntity::Instance().coin}});
    Unlocked();
}

void UnlockLevelUI::ButtonVideoUnlock_OnClick() {
    Sound::Click();
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The callback comes back later, when the dialog may have been destroyed; the handle lets it
    // notice. Until then the dialog stays open.
    engine::Handle<UnlockLevelUI> self(this);
    ads->ShowVideo([self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        ShowTipBox();
        engine::trace::Event("puzzle_gate", {{"level", Prefs::currentLevel()}, {"by", "video"}});
        self->Unlocked();
    }, engine::Handle<engine::Object>(this));
}

void UnlockLevelUI::OnLoadAdFinished() {
    engine::Handle<UnlockLevelUI> self(this);
    // Gives the same result as the video button's callback, but sends no trace event.
    auto reward = [self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        ShowTipBox();
        self->Unlocked();
    };
    if (LoadAdsFinished* hand = LoadAdsFinished::instance())
        hand->InitAd(reward);
    else
        reward();
}

void UnlockLevelUI::Unlocked() {
    // The mark is raised before the message appears, so the gate stays open even if the player
    // does not go on to the level from there. LevelButton opens the dialog only for levels above
    // the mark, so this raises it.
    Prefs::setGateMark(Prefs::currentLevel());
    EventDispatcher::TriggerEvent(EMessageType::ShowDialog, LanguageDefine::Get(LanguageKey::Tips),
                                  LanguageDefine::Get(LanguageKey::UnlockSuccess), DelPositive([] { Go(E_SceneType::PuzzleBall_Main); }));
}

// ---------------------------------------------------------------- worlds

void WorldItem::Start() {
    if (auto* b = GetComponent<engine::ui::Button>()) BindClick(subs_, b, this, &WorldItem::OnClick);
    // Must precede UpdateUI, which looks up the lock and the progress by this number.
    world = transform()->GetSiblingIndex();
    UpdateUI();
}

void WorldItem::UpdateUI() {
    const LevelMode mode = Prefs::currentMode();
    isUnlocked = Prefs::IsWorldUnlocked(mode, world);
    if (lockedImage) lockedImage->SetActive(!isUnlocked);
    if (progress) {
        progress->gameObject()->SetActive(isUnlocked);
        // Reads like "12/60".
        if (isUnlocked) progress->setText(std::to_string(Prefs::GetUnlockedLevel(mode, world)) + "/" + std::to_string(Const::NUMLEVEL));
    }
}

void WorldItem::OnClick() {
    Sound::Click();
    // Relies on the state found by the last UpdateUI, so a change to the unlocked worlds needs
    // that call before it counts here.
    if (isUnlocked) {
        Prefs::setCurrentWorld(world);
        // The list starts from the continue point: it opens on this world instead.
        SelectLevelControler::requestedWorld = world;
        Go(E_SceneType::PuzzleBall_SelectLevel);
        return;
    }
    DialogController* dc = DialogController::instance.get();
    if (!dc) return;
    if (auto* d = dynamic_cast<UnlockPackageDialog*>(dc->GetDialog(DialogType::UnlockPackage))) {
        // Set before the dialog is shown, because its Start builds the message from it.
        d->worldIndex = world;
        dc->ShowDialog(d, DialogShow::REPLACE_CURRENT);
    }
}

void UnlockPackageDialog::Start() {
    Dialog::Start();
    // worldIndex counts from 0 while the text counts from 1, so the index itself names the world
    // before: for index 2, the third world, the message asks for world 2. The minimum of 1 keeps
    // it from naming a world 0.
    if (message)
        message->setText(engine::text::Format(engine::l10n::Translate("Orlaven/通过世界 {0} 的第 60 关即可开启"), std::max(worldIndex, 1)));
}

}  // namespace MiniGames::PuzzleBall
