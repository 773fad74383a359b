/*
 * Runs a counted-press task and pays its coins. A press goes from the button through LoadAds,
 * which either refuses it or hands it to AdsClickTimeAdd to be counted, saved and, at the limit,
 * paid. The count and balance live in CoinEntity, so the panel only mirrors them. Closing the
 * panel brings the sign-in panel back while today is still unsigned.
 */
#include "hall/panels/StoreUI.h"

#include <functional>

#include "core/helpers/DebugUtil.h"
#include "core/messages/EventDispatcher.h"
#include "framework/GameMgr.h"
#include "engine/data/Prefs.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hall/economy/CoinSystem.h"
#include "hall/economy/CoinsEffect.h"
#include "hall/economy/DateInfo.h"
#include "hall/screen/UIHall.h"

using GameCore::EMessageType;
using MiniGamesHall::UIHall;
namespace ui = engine::ui;

// Searches depth first, parent before children, so the first match in hierarchy order wins. An
// inactive object hides its whole subtree from the search; a miss is logged and returns null.
engine::GameObject* StoreUI::FindChild(const std::string& name) const {
    // activeSelf along the path: while the panel wakes, its children may not count as active yet.
    std::function<engine::GameObject*(engine::GameObject*)> walk = [&](engine::GameObject* go) -> engine::GameObject* {
        if (!go->activeSelf()) return nullptr;
        if (go->name == name) return go;
        for (engine::Transform* ch : go->transform()->children())
            if (auto* found = walk(ch->gameObject())) return found;
        return nullptr;
    };
    engine::GameObject* found = walk(gameObject());
    if (!found) DebugUtil::Error("StoreUI: no child named " + name);
    return found;
}

void StoreUI::Awake() {
    if (auto* go = FindChild("BtnHome")) buttonHome_ = go->GetComponent<ui::Button>();
    if (auto* go = FindChild("ButtonClickAds")) buttonClickAds_ = go->GetComponent<ui::Button>();
    // The balance text is also where the flying coins land.
    if (auto* go = FindChild("TextCoin")) {
        textCoins_ = go->GetComponent<ui::Text>();
        targetTrans_ = go;
    }
    // Not bound by name elsewhere: the task's progress, when the panel shows one.
    if (auto* t = transform()->Find("Content/TextProgress")) textProgress_ = t->gameObject()->GetComponent<ui::Text>();
    if (auto* t = transform()->Find("Content/Progress/Fill")) progressFill_ = t->gameObject()->GetComponent<ui::Image>();
    if (textCoins_) textCoins_->setText(std::to_string(CoinEntity::Instance().coin));

    engine::Handle<StoreUI> self(this);
    if (buttonHome_)
        buttonHome_->onClick.AddListener([self] {
            if (!self) return;
            // Leaves the window list before hiding, because hiding runs OnDisable, which may show
            // the sign-in panel, and that panel adds itself to the same list.
            GameMgr::RemoveWindow(self->gameObject());
            self->gameObject()->SetActive(false);
        });
    if (buttonClickAds_)
        buttonClickAds_->onClick.AddListener([self] {
            if (!self) return;
            // Recorded before LoadAds, because the paying press reads it as the coins' starting
            // point and AdsClickTimeAdd takes no origin.
            self->orginTrans_ = self->buttonClickAds_ ? self->buttonClickAds_->gameObject() : nullptr;
            self->LoadAds();
        });
}

void StoreUI::OnEnable() {
    GameMgr::AddWindow(gameObject());
    ShowProgress();
}

void StoreUI::OnDisable() {
    if (gameObject()->IsDestroying()) return;  // the hall is going away, not the panel closing
    engine::GameObject* sign = UIHall::signUI.get();
    if (!sign || sign->IsDestroying()) return;
    // Also hides the sign-in panel when today is already signed.
    sign->SetActive(DateInfo::Instance().CheckDateTime());
}

void StoreUI::LoadAds() {
    // Stored counts 0 to 4 accept the press; from 5 on only the notice appears and nothing is
    // counted.
    if (CoinEntity::Instance().times < kClicksToPay) {
        AdsClickTimeAdd(kClickCoins, {});
        return;
    }
    EventDispatcher::TriggerEvent(EMessageType::TipSetactive);
    EventDispatcher::TriggerEvent(EMessageType::ShowTip, "Tips", "今日次数超限", nullptr, nullptr);
}

void StoreUI::AdsClickTimeAdd(int count, std::function<void()> callback) {
    CoinEntity& entity = CoinEntity::Instance();
    // Only the fifth press needs the coin system, so the first four count without one.
    if (entity.times == kClicksToPay - 1 && !CoinSystem::instance()) {
        // Counting the paying press without paying would lose the day's reward.
        DebugUtil::Error("StoreUI: no coin system in the hall, press not counted");
        return;
    }
    entity.times += 1;
    engine::Prefs::SetInt("AdsClickTimes", entity.times);
    ShowProgress();
    // Equality pays exactly once: a direct call that takes the count to 6 is still saved but pays
    // nothing. `callback` is used only by the paying press and dropped on the others.
    if (entity.times != kClicksToPay) return;
    CoinSystem::instance()->AddCoin(count, std::move(callback));
    engine::Handle<StoreUI> self(this);
    // The balance has already grown; the notice and the new figure wait for the effect, or follow
    // at once without one. The handle covers a panel destroyed in the meantime.
    auto landed = [self] {
        EventDispatcher::TriggerEvent(EMessageType::TipSetactive);
        EventDispatcher::TriggerEvent(EMessageType::ShowTip, "任务完成", "获得5金币", nullptr, nullptr);
        EventDispatcher::TriggerEvent(EMessageType::InitCoin);
        if (self && self->textCoins_) self->textCoins_->setText(std::to_string(CoinEntity::Instance().coin));
    };
    if (UIHall::coinEffect) UIHall::coinEffect->SetActive(true);
    if (CoinsEffect* effect = CoinsEffect::instance.get()) effect->Play(orginTrans_.get(), targetTrans_.get(), landed);
    else landed();
}

void StoreUI::ShowProgress() {
    // Capped so that a stored count above the goal still reads 5/5. Three presses give 3/5 and a
    // fill of 0.6; the cast keeps the division from truncating to 0.
    int times = std::min(CoinEntity::Instance().times, kClicksToPay);
    if (textProgress_) textProgress_->setText(std::to_string(times) + "/" + std::to_string(kClicksToPay));
    if (progressFill_) progressFill_->setFillAmount(static_cast<float>(times) / kClicksToPay);
}
