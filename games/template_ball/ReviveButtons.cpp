/*
 * Acts on how the revive video's load went: success leaves a callback with the advert hand-off,
 * failure shows the tip object if there is one and hides the button at once.
 */
#include "games/template_ball/ReviveButtons.h"

#include "core/data/ReliveData.h"
#include "core/helpers/DebugUtil.h"
#include "engine/runtime/GameObject.h"
#include "sdk/LoadAdsFinished.h"

void BallMoru_ButtonFreeRevive::OnLoadAdFinished() {
    LoadAdsFinished* handOff = LoadAdsFinished::instance();
    if (!handOff) {
        DebugUtil::Error("BallMoru_ButtonFreeRevive: no advert hand-off");
        return;
    }
    // The callback can outlive the button, so it holds a handle and tests it first.
    engine::Handle<BallMoru_ButtonFreeRevive> self(this);
    handOff->InitAd([self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        // Set before Relive, so whatever Relive runs can already read the flag.
        ReliveData::isRelive = true;
        self->Relive();
    });
}

void BallMoru_ButtonFreeRevive::OnLoadAdFailed() {
    if (const MiniGamesHall::ReviveEntry* entry = Entry(); entry && entry->tipUI)
        if (engine::GameObject* tip = entry->tipUI()) tip->SetActive(true);
    gameObject()->SetActive(false);
}
