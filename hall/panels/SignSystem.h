#pragma once
// The daily sign-in rules: each sign-in advances a 7-day cycle and grants that day's prize, coins
// that fly to the hall's coin icon or, on three days of the first week, a game opened for good.
// The video sign doubles the coins.
#include "core/language/LanguageDefine.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "hall/economy/EGameId.h"

// What the sign-in with a given count grants.
struct SignPrize {
    int coins = 0;
    EGameId game = EGameId::None;          // opened instead of coins
    LanguageKey title = LanguageKey::Tips; // the opened game's title
    bool opensGame() const { return game != EGameId::None; }
};

class SignSystem : public engine::Component {
public:
    static SignSystem* instance() { return instance_.get(); }

    // The prize of the sign-in that brings the count to `signedCount` (1 for the first ever).
    static SignPrize Prize(int signedCount, bool video);

    // A normal sign-in; the coins fly from `orginTrans` to `targetTrans`. Nothing on a day
    // already signed.
    void Signed(engine::GameObject* orginTrans, engine::GameObject* targetTrans);
    // The same with the doubled coins of the video sign.
    void VideoSigned(engine::GameObject* orginTrans, engine::GameObject* targetTrans);

    void Awake() override;

private:
    void Sign(bool video, engine::GameObject* orginTrans, engine::GameObject* targetTrans);
    static inline engine::Handle<SignSystem> instance_;
};
