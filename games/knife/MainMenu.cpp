/*
 * Keeps the knife game's home screen current and handles its taps. A refresh repeated every second
 * sets the gift button to claimable or to a countdown. A gift tap goes through the ad step, when
 * there is one, before apples are granted and the next gift time is stored; that stored time is
 * what the refresh then reads. Leaving for the game or the hall is a scene load, while the shop is
 * opened through an event.
 */
#include "games/knife/MainMenu.h"

#include "core/helpers/DebugUtil.h"
#include "core/messages/EventNode.h"
#include "core/scenes/SceneMgr.h"
#include "core/sound/SoundMgr.h"
#include "core/windows/Toast.h"
#include "engine/data/DateTime.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Trace.h"
#include "engine/math/Saturating.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/knife/GameManager.h"
#include "games/knife/SoundManager.h"
#include "sdk/LoadAdsFinished.h"

namespace Knife {

namespace tween = engine::tween;
using SoundMgr = TolvaneFrameWork::SoundMgr;
using TolvaneFrameWork::EventDefine;
using TolvaneFrameWork::EventMgr;

void MainMenu::Awake() {
    intance_ = this;
    // InvokeRepeating and Invoke find methods by these strings, so the names are registered before
    // Start and Claim schedule them. A renamed string has to change in both places.
    RegisterMethod("updateGiftStatus", [this] { updateGiftStatus(); });
    RegisterMethod("HideGiftParticle", [this] { HideGiftParticle(); });
}

void MainMenu::OnDestroy() {
    // The handle is cleared just when it still points here, so a menu that woke in the meantime
    // stays registered.
    if (intance_.get() == this) intance_.reset();
}

void MainMenu::Start() {
    InvokeRepeating("updateGiftStatus", 0, 1);
    if (EventMgr* hub = EventMgr::Instance.get()) hub->SendEvent(EventDefine::Knife_UpdateShopUI);
    if (engine::ui::Toggle* toggle = SoundToggle.get()) {
        // The toggle is on when muted, the reverse of the stored switch, so the value is inverted
        // here and again in the listener.
        toggle->SetIsOnWithoutNotify(!SoundMgr::Sound());
        subs_.Bind(toggle, toggle->onValueChanged, [](bool muted) {
            SoundMgr::SetSound(!muted);
            // PlaySingle reads the switch, so the click comes after SetSound and is heard as sound
            // returns.
            if (!muted) SoundManager::Button();
        });
    }
    if (giftButton) {
        engine::Handle<MainMenu> self(this);
        subs_.Bind(giftButton.get(), giftButton->onClick, [self] {
            if (self) self->OnLoadAdFinished();
        });
    }
}

void MainMenu::updateGiftStatus() {
    if (GameManager::GiftAvalible()) {
        if (giftButton) giftButton->setInteractable(true);
        // The prompt blinks once a second.
        if (engine::ui::CanvasGroup* group = giftLableCanvasGroup.get()) {
            engine::Handle<engine::ui::CanvasGroup> g(group);
            // Fading out and in takes 0.4 + 0.4 = 0.8 seconds, so one blink ends before the next
            // refresh starts another.
            tween::FadeTo(group, 0, 0.4f).OnComplete([g] {
                if (g) tween::FadeTo(g.get(), 1, 0.4f);
            });
        }
        if (giftLable) giftLable->setText(engine::l10n::Translate("Kettrin/领取奖励"));
        return;
    }
    if (giftButton) giftButton->setInteractable(false);
    if (giftLableCanvasGroup) giftLableCanvasGroup->alpha = 1;
    if (giftLable) giftLable->setText(GameManager::FormatSpan(GameManager::RemendingTimeSpanForGift()));
}

void MainMenu::OnLoadAdFinished() {
    engine::Handle<MainMenu> self(this);
    // The handle lets the claim do nothing if the menu is gone when the ad step calls back.
    auto claim = [self] {
        if (self) self->Claim();
    };
    if (LoadAdsFinished* hand = LoadAdsFinished::instance())
        hand->InitAd(claim);
    else
        claim();
}

void MainMenu::Claim() {
    // Two taps before the claim runs post it once; a claimed gift is not claimed again.
    if (!GameManager::GiftAvalible()) return;
    SoundManager::Button();
    // With the default bounds the gift is 40 to 69 apples, as the upper bound is left out.
    const int amount = engine::Random::Range(minGiftApple, maxGiftApple);
    if (Toast* toast = Toast::instance())
        toast->ShowMessage(engine::text::Format(engine::l10n::Translate("Kettrin/你获得了{0}个苹果"), amount), 1.5f);
    // The sum stops at the integer's limit instead of wrapping to a negative count.
    GameManager::setApple(engine::SaturatingAdd(GameManager::Apple(), amount));
    // This is stored before the refresh below, which therefore shows the countdown at once, and it
    // makes a second queued claim return early.
    GameManager::setNextGiftTime(engine::datetime::NowFileTime() + timeForNextGift * engine::datetime::kTicksPerMinute);
    engine::trace::Event("knife_gift", {{"apples", amount}, {"total", GameManager::Apple()}});
    updateGiftStatus();
    if (giftBlackScreen) giftBlackScreen->SetActive(true);
    // Over the dark layer, so the apples shine through it.
    if (!giftParticle.empty())
        engine::World::Get().Instantiate(giftParticle, giftBlackScreen ? giftBlackScreen->transform() : transform());
    SoundManager::PlaySingle(giftSfx, 1);
    // The particle sits under the dark layer when there is one, so hiding the layer two seconds
    // later hides both.
    Invoke("HideGiftParticle", 2);
}

void MainMenu::HideGiftParticle() {
    if (giftBlackScreen) giftBlackScreen->SetActive(false);
}

void MainMenu::OnPlayClick() {
    SoundManager::Button();
    if (SceneMgr* sm = SceneMgr::Instance())
        sm->LoadSceneAsync(E_SceneType::KnifeGame, true);
    else
        DebugUtil::Error("从_Init场景启动");
}

void MainMenu::OpenShopUI() {
    SoundManager::Button();
    if (EventMgr* hub = EventMgr::Instance.get()) hub->SendEvent(EventDefine::Knife_ShowShopUI);
}

void MainMenu::OnBackHomeBtnClick() {
    if (SceneMgr* sm = SceneMgr::Instance())
        sm->LoadSceneAsync(E_SceneType::Hall, true);
    else
        DebugUtil::Error("从_Init场景启动");
}

}  // namespace Knife
