/*
 * Turns a sign-in request into a stored count and a prize. Both public entries lead to Sign, which
 * asks DateInfo whether the day is open, works out the prize for the next count, saves count and
 * time, and then pays coins or opens a game. A closing InitSignUI message carries the new count to
 * the panel.
 */
#include "hall/panels/SignSystem.h"

#include <string>

#include "core/helpers/DebugUtil.h"
#include "core/messages/EventDispatcher.h"
#include "engine/data/Prefs.h"
#include "hall/catalogue/GameCatalogue.h"
#include "hall/economy/CoinSystem.h"
#include "hall/economy/CoinsEffect.h"
#include "hall/economy/DateInfo.h"
#include "hall/screen/UIHall.h"

using GameCore::EMessageType;
using MiniGamesHall::UIHall;

namespace {
constexpr int kCoins[7] = {300, 20, 50, 100, 120, 160, 200};  // by count mod 7
}  // namespace

SignPrize SignSystem::Prize(int signedCount, bool video) {
    // Day 7 has remainder 0, so its 300 coins stand first in the table; count 8 wraps to remainder
    // 1 and pays 20. The second step keeps a negative count inside the table.
    int r = ((signedCount % 7) + 7) % 7;
    SignPrize p;
    if (signedCount < 8) {  // the first week opens the games whose entries name its day
        if (const MiniGamesHall::GameEntry* e = MiniGamesHall::GameCatalogue::Get().SignPrizeOn(r)) {
            p.game = e->id;
            p.title = e->signPrize.title;
            return p;
        }
    }
    // Only coins double: a game prize has already returned above, the same for either button.
    p.coins = kCoins[r] * (video ? 2 : 1);
    return p;
}

void SignSystem::Awake() {
    if (!instance_) instance_ = this;
}

void SignSystem::Signed(engine::GameObject* orginTrans, engine::GameObject* targetTrans) {
    Sign(false, orginTrans, targetTrans);
}

void SignSystem::VideoSigned(engine::GameObject* orginTrans, engine::GameObject* targetTrans) {
    Sign(true, orginTrans, targetTrans);
}

void SignSystem::Sign(bool video, engine::GameObject* orginTrans, engine::GameObject* targetTrans) {
    DateInfo& date = DateInfo::Instance();
    if (!date.CheckDateTime()) return;
    // Prize takes the count after this sign-in: with 6 stored it is asked for 7, giving 300 coins,
    // or 600 by video, unless a game opens.
    SignPrize prize = Prize(date.signedCount + 1, video);
    CoinSystem* coins = CoinSystem::instance();
    if (!prize.opensGame() && !coins) {
        // Counting the day without paying would lose the prize for good.
        DebugUtil::Error("SignSystem: no coin system in the hall, sign-in not taken");
        return;
    }

    date.signedCount += 1;
    std::string now = DateInfo::NowText();
    date.dateTime = now;
    engine::Prefs::SetInt("SignedCount", date.signedCount);
    engine::Prefs::SetString("DateTime", now);

    if (!prize.opensGame()) {
        coins->AddCoin(prize.coins);
        // The coins are already credited here; only the InitCoin message waits for the effect, or
        // goes out at once when there is none.
        auto landed = [] { EventDispatcher::TriggerEvent(EMessageType::InitCoin); };
        if (UIHall::coinEffect) UIHall::coinEffect->SetActive(true);
        if (CoinsEffect* effect = CoinsEffect::instance.get()) effect->Play(orginTrans, targetTrans, landed);
        else landed();
    } else {
        UIHall::ShowTipLayer();
        CoinSystem::SetUnlockedFlag(prize.game);
        EventDispatcher::TriggerEvent(EMessageType::UnLockedGame, prize.game);
        // "GameId" is the highest open game: a gift of a lower one must not close the games above it.
        int id = static_cast<int>(prize.game);
        if (engine::Prefs::GetInt("GameId", 0) < id) engine::Prefs::SetInt("GameId", id);
        std::string text = LanguageDefine::Format(LanguageDefine::Get(LanguageKey::SignToUnlockGame), {LanguageDefine::Get(prize.title)});
        DelPositive ok = UIHall::HideTipLayer;
        EventDispatcher::TriggerEvent(EMessageType::ShowDialog, LanguageDefine::Get(LanguageKey::Tips), text, ok);
    }
    // Sent last, so that a listener asking DateInfo again finds the new count and time.
    EventDispatcher::TriggerEvent(EMessageType::InitSignUI, date.signedCount);
}
