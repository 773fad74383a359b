/*
 * Runs one cell of the skin shop. Fill paints the skin and picks which button shows from the
 * stored unlock lists; the SetAs methods then switch an unlocked skin between use and selected.
 * Clicks are passed to SkinManager or MyAdsManager, which may be absent. Update runs while the
 * shop shows and turns watched videos into unlocked skins. A cell's state is not stored anywhere:
 * State reads it back from the visible buttons.
 */
#include "games/arena_snake/SkinGridItem.h"

#include <climits>

#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/arena_snake/AnalyticLogManager.h"
#include "games/arena_snake/ArenaText.h"
#include "games/arena_snake/Items.h"
#include "games/arena_snake/MyAdsManager.h"
#include "games/arena_snake/SkinManager.h"

namespace Brevan::Kesmiro {

namespace {
// Skips a switch that would change nothing, since Update calls this every frame; an empty handle
// is ignored.
void Show(engine::Handle<engine::GameObject>& g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}
bool Shown(const engine::Handle<engine::GameObject>& g) { return g && g->activeSelf(); }
void Paint(engine::Handle<engine::ui::Image>& p, uint32_t rgb) {
    if (p) p->setColor(engine::Color::Rgb(rgb));
}
bool AdsOff() {
    MyAdsManager* m = MyAdsManager::instance();
    return !m || m->isAds_GG0;
}
// The stored video total under `key`, looked up again only when the store changed: every cell
// asks for it every frame. A stored value out of range reads as Items::ReadInt reads it (with its
// warning) each time.
int WatchedVideos(const std::string& key) {
    // Static, so all cells share one cached value and a single lookup serves them until the
    // store's change count or the key differs.
    static bool read = false;
    static uint64_t seen = 0;
    static std::string seenKey;
    static bool has = false;
    static int stored = 0;
    if (!read || seen != engine::Prefs::Changes() || key != seenKey) {
        read = true;
        seen = engine::Prefs::Changes();
        seenKey = key;
        has = engine::Prefs::HasKey(key);
        stored = has ? engine::Prefs::GetInt(key, 0) : 0;
    }
    if (!has) return 0;
    if (stored >= 0) return stored;
    // Only a negative stored value gets here; it is deliberately not cached as a corrected number.
    return Items::ReadInt(key, 0, 0, INT_MAX);
}
}  // namespace

void SkinGridItem::Awake() { instance_ = this; }

void SkinGridItem::OnDestroy() {
    // A later cell may have taken the place in Awake, so only the cell that still holds it clears
    // it.
    if (instance_.get() == this) instance_ = {};
}

void SkinGridItem::Start() { ApplyLanguage(); }

// The phone's language may come after the cells start: they follow it while the shop shows.
void SkinGridItem::ApplyLanguage() {
    MyAdsManager* m = MyAdsManager::instance();
    const int language = m ? m->languageType : 0;
    // Zero leaves the labels as they are, and a language already applied is not written again on
    // each frame.
    if (language == 0 || language == language_) return;
    language_ = language;
    if (cancelTxt) cancelTxt->setText(ArenaText::English(9));
    if (useTxt) useTxt->setText(ArenaText::English(8));
    for (Label* l : {&freeTxt, &freeTxt_1, &freeTxt_2})
        if (*l) (*l)->setText("Free");
}

void SkinGridItem::Fill(const Skin& s, SkinType t, int id, int price, const std::string& levelNumber) {
    Show(youtube, false);
    Show(facebook, false);
    Show(twitter, false);
    skin = s;
    // buyBtn stands for whichever button sells this skin: coins by default, or the video button of
    // its social medium while adverts are on. It must be settled before the end of Fill, where it
    // may be shown, and SetAsUse, SetAsCancel and State rely on it later.
    buyBtn = coinBtn;
    if (skin.isSocialReward && !AdsOff()) {
        buyBtn = VideoButton(skin.socialMedia);
        transform()->SetAsFirstSibling();
    }
    skinId = id;
    type = t;
    cost = price;
    if (coinTxt) coinTxt->setText(std::to_string(price));
    if (levelTxt) levelTxt->setText(levelNumber + "Lev");
    // Everything is hidden first, so a cell filled a second time keeps no button from its former
    // skin.
    Show(useBtn, false);
    Show(cancelBtn, false);
    Show(coinBtn, false);
    Show(lockedBtn, false);
    Show(buyBtn1, false);
    Paint(kafa, skin.Kafa);
    Paint(boynuz1, skin.Boynuz);
    Paint(boynuz2, skin.Boynuz);
    Paint(govde1, skin.Govde);
    // The pattern decides parts two to four. Belt gives all three the belt colour; Fade gives the
    // third the tail colour and leaves the second and fourth in the body colour.
    Paint(govde2, skin.pattern == SkinPattern::Belt ? skin.belt : skin.Govde);
    Paint(govde3, skin.pattern == SkinPattern::Fade ? skin.Kuyruk : skin.belt);
    Paint(govde4, skin.pattern == SkinPattern::Belt ? skin.belt : skin.Govde);
    Paint(kuyruk, skin.Kuyruk);
    // Premium skins can be bought, so a missing one shows buyBtn; the other type shows only the
    // locked button. Each type has its own unlock list, so the same id may be open in one and
    // closed in the other.
    if (type == SkinType::premium) {
        if (Items::ListContains(Items::unlockedPrimativeSkins(), id)) Show(useBtn, true);
        else Show(buyBtn, true);
    } else {
        if (Items::ListContains(Items::unlockedExperienceSkins(), id)) Show(useBtn, true);
        else Show(lockedBtn, true);
    }
}

// Use and selected are the states of an unlocked skin: the buy and locked buttons go.
void SkinGridItem::SetAsUse() {
    Show(buyBtn, false);
    Show(lockedBtn, false);
    Show(cancelBtn, false);
    Show(useBtn, true);
}

void SkinGridItem::SetAsCancel() {
    Show(buyBtn, false);
    Show(lockedBtn, false);
    Show(useBtn, false);
    Show(cancelBtn, true);
}

// The first visible button decides, so the order matters if two are shown at once; "none" is what
// a cell gives when none of the four is visible.
std::string SkinGridItem::State() const {
    if (Shown(cancelBtn)) return "selected";
    if (Shown(useBtn)) return "use";
    if (Shown(lockedBtn)) return "locked";
    if (Shown(buyBtn)) return "buy";
    return "none";
}

void SkinGridItem::Select() {
    isCanPlayButSou = true;
    if (SkinManager* m = SkinManager::instance()) m->ChangeMySkin(skinId, static_cast<int>(type));
}

void SkinGridItem::Cancel() {
    isCanPlayButSou = true;
    if (SkinManager* m = SkinManager::instance()) m->CancelMySkin();
}

void SkinGridItem::Buy() {
    engine::LogInfo("youtube1 id " + std::to_string(skinId));
    engine::LogInfo("youtube1 type " + std::to_string(static_cast<int>(type)));
    isCanPlayButSou = true;
    // Passes the cell itself, not just the id, so the manager can reach its price and buttons.
    if (SkinManager* m = SkinManager::instance()) m->BuySkin(this);
}

void SkinGridItem::OpenVideo(const char* what) {
    engine::LogInfo(std::string(what) + " id " + std::to_string(skinId));
    // Compares the text, not the pointers. The first log line keeps the tag as passed, while this
    // one writes "facebook" for that tag.
    engine::LogInfo(std::string(what == std::string("fscebook") ? "facebook" : what) + " type " +
                    std::to_string(static_cast<int>(type)));
    isCanPlayButSou = true;
    if (MyAdsManager* m = MyAdsManager::instance()) m->SetRewardAdsVideo(4);
}

void SkinGridItem::OpenYoutube() { OpenVideo("youtube"); }
void SkinGridItem::OpenFacebook() { OpenVideo("fscebook"); }
void SkinGridItem::OpenTwitter() { OpenVideo("twitter"); }

void SkinGridItem::UnlockSocialMedia() { UnlockSocialMedia1(skinId, static_cast<int>(type)); }

void SkinGridItem::UnlockSocialMedia1(int skinID, int t) {
    const std::string list = Items::unlockedPrimativeSkins();
    // The check keeps an id from being listed twice; selecting the skin and logging the unlock
    // happen even if it was already owned.
    if (!Items::ListContains(list, skinID)) Items::setUnlockedPrimativeSkins(Items::Appended(list, skinID));
    if (SkinManager* m = SkinManager::instance()) m->ChangeMySkin(skinID, t);
    AnalyticLogManager::UnlockPremiumSkin(skinID);
}

// While the shop shows: skins won by videos unlock as soon as the stored video total reaches
// their number, and the cells count the videos towards them.
void SkinGridItem::Update() {
    ApplyLanguage();
    // Runs before the reward loop on purpose: with the video buttons hidden, the loop's Shown test
    // fails and no reward is unlocked while adverts are off.
    if (AdsOff()) {
        Show(youtube, false);
        Show(facebook, false);
        Show(twitter, false);
    }
    SkinManager* m = SkinManager::instance();
    static const std::string kWatched = "LookAudioTimesSave";
    // Without a manager the total is read under the built-in key, so the counts still work.
    const int n = WatchedVideos(m ? m->lookAudioTimesSave : kWatched);
    if (m) m->lookAudioTimes = n;
    for (size_t i = 0; i < kVideoRewards.size(); ++i) {
        const VideoReward& r = kVideoRewards[i];
        Go& button = VideoButton(r.button);
        // The visible button marks the cell that offers this reward. Hiding it below makes the
        // unlock happen once, not on every later frame.
        if (n >= r.threshold && Shown(button)) {
            UnlockSocialMedia1(r.skin, static_cast<int>(SkinType::premium));
            Show(buyBtn, false);
            Show(button, false);
            // UnlockSocialMedia1 has just asked for this skin to be worn, so the cell goes
            // straight to selected.
            SetAsCancel();
        }
        if (r.threshold > n && n != countShown_[i]) {  // its text only when the count moved
            Label& count = VideoCount(r.button);
            // With 3 videos watched and a threshold of 5, the label reads 3/5 with the 3 in white.
            if (count) count->setText("<color=White>" + std::to_string(n) + "</color>/" + std::to_string(r.threshold));
            countShown_[i] = n;
        }
    }
}

}  // namespace Brevan::Kesmiro
