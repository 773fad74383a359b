/*
 * Runs the menus, counters and pop-ups of the arena by showing panels and writing texts. Booster
 * and coin counts live in Items and the daily video counts in the preferences, so the labels are
 * only copies that must be written again after a change. Each gain of a booster follows one path:
 * change the count, write the labels, then let SetBoostersBtn decide whether the offers still
 * show. Delayed steps are started by name, so Awake registers them before the first Invoke. Update
 * applies the language and hides the video offers again every frame.
 */
#include "games/arena_snake/GUiManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include <nlohmann/json.hpp>
#include <fmt/format.h>

#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFit.h"
#include "games/arena_snake/AdvertisementManager.h"
#include "games/arena_snake/AnalyticLogManager.h"
#include "games/arena_snake/ArenaText.h"
#include "games/arena_snake/CoinBurst.h"
#include "games/arena_snake/GameManager.h"
#include "games/arena_snake/Items.h"
#include "games/arena_snake/LanguageFiles.h"
#include "games/arena_snake/MyAdsManager.h"
#include "games/arena_snake/SkinManager.h"
#include "games/arena_snake/XpManager.h"
#include "sdk/AdsManager.h"

namespace Brevan::Kesmiro {

namespace {
using engine::datetime::DateTime;

// An unassigned label is skipped, so callers need no test of their own.
void Put(GUiManager::Label& l, const std::string& s) {
    if (l) l->setText(s);
}
void ShowGo(engine::GameObject* g, bool on) {
    // SetActive is called only on a real change, which matters because Update comes through here
    // every frame.
    if (g && g->activeSelf() != on) g->SetActive(on);
}
void Paint(GUiManager::Picture& p, uint32_t rgb) {
    if (p) p->setColor(engine::Color::Rgb(rgb));
}
// With no ads manager, ads count as off.
bool AdsOff() {
    MyAdsManager* m = MyAdsManager::instance();
    return !m || m->isAds_GG0;
}
void PreLoad() {
    if (MyAdsManager* m = MyAdsManager::instance(); m && !m->isAds_GG0) m->PreLoadVideo();
}

// "yyyy-MM-dd HH:mm:ss" back to its fields; nothing for anything else.
std::optional<DateTime> ParseDate(const std::string& s) {
    DateTime t;
    // Catches anything after the seconds: "12:30:45x" fills seven fields instead of six and is
    // refused.
    char tail = 0;
    if (s.size() > 40 ||
        std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second, &tail) != 6)
        return std::nullopt;
    if (!t.valid()) return std::nullopt;
    return t;
}
}  // namespace

int GUiManager::Language() {
    MyAdsManager* m = MyAdsManager::instance();
    return m ? m->languageType : 0;
}

std::string GUiManager::XpSuffix(int language) { return language == 0 ? " 经验" : ArenaText::Text(22, language); }

// Made here so that AndroidLoadJSON can dereference it at any time.
GUiManager::GUiManager() : json(std::make_unique<nlohmann::json>()) {}
// Defined where the JSON type is complete, which unique_ptr needs in order to delete it.
GUiManager::~GUiManager() = default;

void GUiManager::Awake() {
    instance_ = this;
    today = engine::datetime::LocalNow();
    RegisterMethod("CloseLoadingPanel", [this] { CloseLoadingPanel(); });
    RegisterMethod("CloseLoadingPanel1", [this] { CloseLoadingPanel1(); });
    RegisterMethod("PlayCoinParticle", [this] { PlayCoinParticle(); });
    ShowPanel(loadingPanel, true);
    // The loading panel stays for 5 s in all: 2 s to CloseLoadingPanel, then 3 s more to
    // CloseLoadingPanel1.
    Invoke("CloseLoadingPanel", 2);
}

void GUiManager::OnDestroy() {
    // Cleared only if it still points here, so a manager that has since taken the place is left
    // alone.
    if (instance_.get() == this) instance_ = {};
}

void GUiManager::Start() {
    int logo = 0;
    if (auto* ads = Pellix::Ads::AdsManager::Instance()) logo = ads->getLogoIndex();
    for (Go& holder : Logos) {
        if (!holder) continue;
        engine::Transform* t = holder->transform();
        // Child 0 goes off first and comes back if the index is 0 or out of range, so a bad index
        // still shows a logo.
        if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(false);
        if (logo >= 0 && logo < t->childCount()) t->GetChild(logo)->gameObject()->SetActive(true);
        else if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(true);
    }
    SetBoostersBtn();
    WriteBoosterCounts(false);
    ShowPanel(earndCoinPopUp, false);
    ShowPanel(doubleXpPopup, false);
    ShowPanel(statisticsPopUp, false);
    Put(higheScoreEndGameTxt, std::to_string(Items::bestScore()));
    ShowPanel(mainMenuPanel, true);
    SkinManager* skins = SkinManager::instance();
    ShowPanel(coinInterface, !skins || skins->useSkinManager);
    // Stored again as it reads (a damaged count is stored as the first-start one), which shows it.
    Items::setCoinCountPlayerHas(Items::coinCountPlayerHas());
    ShowPanel(InGameMenuPanel, false);
    ApplyLanguage();
}

void GUiManager::Update() {
    // Repeated every frame, because SetBoostersBtn shows these buttons and labels again whenever
    // fewer than three boosters are left.
    if (AdsOff()) {
        for (Btn* b : {&lookAudio_GhostBut, &lookAudio_GrowBut})
            if (*b) ShowGo((*b)->gameObject(), false);
        for (Label* l : {&lookAudioTimes_Ghost, &lookAudioTimes_Grow})
            if (*l) ShowGo((*l)->gameObject(), false);
    }
    ApplyLanguage();
}

void GUiManager::ApplyLanguage() {
    const int language = Language();
    Put(logo_1, logoArr[language != 0 ? 1 : 0]);
    Put(logo_2, logoArr[language != 0 ? 1 : 0]);
    if (language != 0) ChangeText();
}

void GUiManager::ChangeText() {
    const int language = Language();
    // The screen's texts are in the phone's language, whatever the hall's is.
    static const char* const kNames[] = {"Chinese", "English", "Russian", "French", "German", "Arabic", "Indonesian", "Spanish"};
    // Compared first, so that the shown language is set on a change and not every frame.
    if (language >= 0 && language < 8 && engine::ui::ShownLanguage() != kNames[language])
        engine::ui::SetShownLanguage(kNames[language]);
    if (language == 0) return;
    // Re-applied every frame; said once per language.
    if (textLanguage_ != language) {
        engine::LogInfo("给游戏中文字变语言");
        textLanguage_ = language;
    }
    labels.Apply(language);
}

void GUiManager::ShowPanel(Go& panel, bool on) {
    if (panel) ShowGo(panel.get(), on);
    // The two end pop-ups share one dim layer, which stays while either is open. They are
    // recognised by address, so callers must pass the member itself and not a copy.
    if ((&panel == &statisticsPopUp || &panel == &doubleXpPopup) && endPopUpsDim) {
        auto up = [](const Go& g) { return g && g->activeSelf(); };
        ShowGo(endPopUpsDim.get(), up(statisticsPopUp) || up(doubleXpPopup));
    }
}

void GUiManager::ShowCoinCount(int coins) { Put(coinCountTxt, std::to_string(coins)); }
void GUiManager::ShowLength(int length) { Put(scoreInGameTxt, std::to_string(length)); }
// Shows the larger of this life's best and the stored best, so the figure never falls below the
// record.
void GUiManager::ShowBest(int lifeBest) { Put(maxScoreInGameTxt, std::to_string(std::max(lifeBest, Items::bestScore()))); }

void GUiManager::ShowBoosterTime(bool ghost, float fill) {
    Picture& p = ghost ? ghostBoosterTimeImage : growBoosterTimeImage;
    if (p) p->setFillAmount(fill);
}

// The match and the menu have separate labels, and only one set is written per call. The other set
// stays as it was until its own screen asks for it.
void GUiManager::WriteBoosterCounts(bool inGame) {
    const std::string ghost = std::to_string(Items::ghostBoosterYouHave());
    const std::string grow = std::to_string(Items::doubleGrowBoosterYouHave());
    if (inGame) {
        Put(ghostBoosterCountTxtInGame, ghost);
        Put(growBoosterCountTxtInGame, grow);
    } else {
        Put(ghostBoosterCountTxtInMain, ghost);
        Put(ghostBoosterCountTxtInPopUp, ghost);
        Put(growBoosterCountTxtInMain, grow);
        Put(growBoosterCountTxtInpoUp, grow);
    }
}

// The time of day is ignored: one minute before midnight and one minute after are different days.
bool GUiManager::IsSameDay(const DateTime& t1, const DateTime& t2) {
    return t1.year == t2.year && t1.month == t2.month && t1.day == t2.day;
}

void GUiManager::SetBoostersBtn() {
    if (!AdsOff()) {
        // The first call only sets the flag; later calls ask for a video to be loaded.
        if (!loadResVideo) loadResVideo = true;
        else if (MyAdsManager* m = MyAdsManager::instance()) m->PreLoadVideo();
    }
    auto one = [this](int have, Btn& buy, Btn& video, Label& dec, Label& times, int& getTime, const std::string& key) {
        // Offers show below three boosters. With three or more, the stored date and video counts
        // are not even read.
        const bool offer = have < 3;
        if (buy) ShowGo(buy->gameObject(), offer);
        if (video) ShowGo(video->gameObject(), offer);
        if (times) ShowGo(times->gameObject(), offer);
        if (!offer) return;
        DealOpenBoostersBuyPop(getTime, key, dec, times);
        // Must follow DealOpenBoostersBuyPop, which fills getTime through the reference.
        if (video) video->setInteractable(getTime < kDailyVideos);
    };
    one(Items::ghostBoosterYouHave(), ghostBuyBtn, lookAudio_GhostBut, lookAudio_BoosterDec, lookAudioTimes_Ghost,
        getTime_Ghost, getTimes_GhostSave);
    one(Items::doubleGrowBoosterYouHave(), growBuyBtn, lookAudio_GrowBut, lookAudio_GrowDec, lookAudioTimes_Grow,
        getTime_Grow, getTimes_GrowSave);
}

void GUiManager::DealOpenBoostersBuyPop(int& getTime, const std::string& getTimeSave, Label& lookAudioDec,
                                        Label& lookAudioLookTimes) {
    // Both boosters share one date: a new day starts both counts again.
    const std::string stored = engine::Prefs::GetString(signDataSave, "");
    std::optional<DateTime> date = stored.empty() ? std::nullopt : ParseDate(stored);
    if (!stored.empty() && !date)
        engine::LogWarning("arena: stored " + signDataSave + " is not a date, reading the earliest date");
    // A missing or damaged date becomes the default one, which does not match today, so both
    // counts start again at 0.
    signData = date.value_or(DateTime{});
    if (!IsSameDay(signData, today)) {
        // Both counts are reset together with the date. If only the asked one were, the second
        // booster's call would find today's date and keep its old count.
        engine::Prefs::SetInt(getTimes_GhostSave, 0);
        engine::Prefs::SetInt(getTimes_GrowSave, 0);
        engine::Prefs::SetString(signDataSave, engine::datetime::Text(today));
        engine::Prefs::Save();
    }
    // Read after the reset, so on a new day this gives 0.
    const int n = Items::ReadInt(getTimeSave.c_str(), 0, 0, INT_MAX);
    getTime = n;
    const int language = Language();
    if (n >= kDailyVideos) {
        Put(lookAudioDec, language == 0 ? "明天再来\n\t\t看吧！" : ArenaText::Text(35, language));
        // At the daily limit the label asks the player to come back tomorrow, and the count beside
        // it is hidden.
        if (lookAudioLookTimes) ShowGo(lookAudioLookTimes->gameObject(), false);
    } else {
        Put(lookAudioDec, language == 0 ? "观看视频" : ArenaText::English(28));
        Put(lookAudioLookTimes, (language == 0 ? std::string("剩余（") : ArenaText::Text(29, language)) + std::to_string(n) + "/3)");
    }
}

void GUiManager::BuyGhostBooster() {
    // Too few coins: the pop-up opens and neither the coins nor the count changes.
    if (Items::coinCountPlayerHas() < kBoosterPrice) {
        ShowPanel(moreVideoPopUp, true);
        return;
    }
    Items::AddCoins(-kBoosterPrice);
    // A saturating sum, so that a count at its limit does not wrap to a negative number.
    Items::setGhostBoosterYouHave(Items::SaturatingAdd(Items::ghostBoosterYouHave(), 1));
    WriteBoosterCounts(false);
    AnalyticLogManager::GhostBoosterBuy();
    // Comes last because it reads the new count: going from two to three hides the offer.
    SetBoostersBtn();
}

// The same path and price as the ghost booster, on the grow booster's count.
void GUiManager::BuyDoubleGrowBooster() {
    if (Items::coinCountPlayerHas() < kBoosterPrice) {
        ShowPanel(moreVideoPopUp, true);
        return;
    }
    Items::AddCoins(-kBoosterPrice);
    Items::setDoubleGrowBoosterYouHave(Items::SaturatingAdd(Items::doubleGrowBoosterYouHave(), 1));
    WriteBoosterCounts(false);
    AnalyticLogManager::GrowBoosterBuy();
    SetBoostersBtn();
}

// Only asks for the video; the booster itself is added in GetGhostDeal.
void GUiManager::OnLookAudioGetGhost() {
    if (MyAdsManager* m = MyAdsManager::instance()) m->SetRewardAdsVideo(5);
}

void GUiManager::OnLookAudioGetGrow() {
    if (MyAdsManager* m = MyAdsManager::instance()) m->SetRewardAdsVideo(6);
}

// Adds one booster without touching the coins, then refreshes as a purchase does.
void GUiManager::GetGhostDeal() {
    Items::setGhostBoosterYouHave(Items::SaturatingAdd(Items::ghostBoosterYouHave(), 1));
    WriteBoosterCounts(false);
    AnalyticLogManager::GhostBoosterBuy();
    SetBoostersBtn();
}

void GUiManager::GetGrowDeal() {
    Items::setDoubleGrowBoosterYouHave(Items::SaturatingAdd(Items::doubleGrowBoosterYouHave(), 1));
    WriteBoosterCounts(false);
    AnalyticLogManager::GrowBoosterBuy();
    SetBoostersBtn();
}

// Boosters serve a live snake in a match only: none is spent on a dead one.
void GUiManager::UseGhostBooster() {
    GameManager* gm = GameManager::instance;
    Player* me = gm ? gm->GetPlayerWithID(1) : nullptr;
    // Without a game manager me is null as well. Only this booster's own flag is tested, so the
    // other booster may be running at the same time.
    if (Items::ghostBoosterYouHave() <= 0 || !gm || gm->gameState != GameState::InGame || !me || me->isDead ||
        me->isUsingGhostBooster)
        return;
    me->UseGhostBooster();
    // The guard above made sure of at least one, so the count cannot go below 0. The menu labels
    // catch up in SetEndGameUI.
    Items::setGhostBoosterYouHave(Items::ghostBoosterYouHave() - 1);
    Put(ghostBoosterCountTxtInGame, std::to_string(Items::ghostBoosterYouHave()));
}

void GUiManager::UseDoubleGrowBooster() {
    GameManager* gm = GameManager::instance;
    Player* me = gm ? gm->GetPlayerWithID(1) : nullptr;
    if (Items::doubleGrowBoosterYouHave() <= 0 || !gm || gm->gameState != GameState::InGame || !me || me->isDead ||
        me->isUsingDoubleGrowBooster)
        return;
    me->UseDoubleGrowBooster();
    Items::setDoubleGrowBoosterYouHave(Items::doubleGrowBoosterYouHave() - 1);
    Put(growBoosterCountTxtInGame, std::to_string(Items::doubleGrowBoosterYouHave()));
}

void GUiManager::SetStartGameUI() {
    // Purchases write only the menu labels, so the match labels are filled here.
    WriteBoosterCounts(true);
    ShowBoosterTime(true, 0);
    ShowBoosterTime(false, 0);
    ShowPanel(coinInterface, false);
    ShowPanel(mainMenuPanel, false);
    ShowPanel(InGameMenuPanel, true);
}

void GUiManager::SetEndGameUI() {
    // Out of the InGame state, the two Use methods refuse to spend a booster.
    if (GameManager* gm = GameManager::instance) gm->gameState = GameState::MainMenu;
    WriteBoosterCounts(false);
    SkinManager* skins = SkinManager::instance();
    ShowPanel(coinInterface, !skins || skins->useSkinManager);
    ShowPanel(mainMenuPanel, true);
    ShowPanel(InGameMenuPanel, false);
}

void GUiManager::SetDoubleXpPopUp(bool open, int earnedXP) {
    ShowPanel(doubleXpPopup, open);
    // Closing ends here: the texts stay, and no video is asked for.
    if (!open) return;
    PreLoad();
    Put(earnedXPTxtOnDoublePopup, fmt::format("+{}{}", earnedXP, XpSuffix(Language())));
    // For 50 earned, yes shows +100 and no shows +50.
    Put(yesDoubleXpTxt, fmt::format("+{}", Items::SaturatingAdd(earnedXP, earnedXP)));
    Put(noDoubleXpTxt, fmt::format("+{}", earnedXP));
}

void GUiManager::PlayEarnedXPAnim(const std::string& earnedXP) {
    // A flight still under way is stopped, so two never move the same object. The text is captured
    // by value because the routine runs after this call returns.
    StopCoroutine("EarnedXpFlight");
    RegisterRoutine("EarnedXpFlight", [this, earnedXP] { return EarnedXpFlight(earnedXP); });
    if (gameObject()->activeInHierarchy()) StartCoroutine("EarnedXpFlight");
}

// Takes the text by value: a coroutine copies its parameters into its own frame, where a reference
// could outlive the string.
engine::Routine GUiManager::EarnedXpFlight(std::string earnedXP) {
    if (earnedXpAnimGo) {
        engine::Transform* t = earnedXpAnimGo->transform();
        t->setLocalScale({0, 0, 0});
        // The last flight left the object at the bar, so it starts again from the centre.
        t->setLocalPosition({0, 0, 0});
        Put(earnedXpAnimText, "+ " + earnedXP + XpSuffix(Language()));
        earnedXpAnimGo->SetActive(true);
        // It grows into view, then goes down to the XP bar of the menu.
        engine::tween::ScaleTo(t, 1.0f, 0.45f).SetEase(engine::tween::Ease::OutBack);
        engine::tween::LocalMoveTo(t, {-260, -260, 0}, 0.9f).SetDelay(1.3f).SetEase(engine::tween::Ease::InOutQuad);
    }
    co_await engine::WaitSeconds(1);
    // Together with the first wait this makes 2.2 s, the 1.3 s delay plus the 0.9 s move, so the
    // XP bar is redrawn as the text arrives. The object is hidden at 3.7 s.
    co_await engine::WaitSeconds(1.2f);
    if (XpManager* xp = XpManager::instance()) xp->PrintXpProgressValues();
    co_await engine::WaitSeconds(1.5f);
    if (earnedXpAnimGo) earnedXpAnimGo->SetActive(false);
}

void GUiManager::ShowXpLevelReachedPopUp(int reachedXpLevel, bool withNewSkin) {
    const int level = reachedXpLevel;
    ShowPanel(xpLevelStarImage, !withNewSkin);
    ShowPanel(earnedSkinGo, withNewSkin);
    Put(reachedXpLevelText, std::to_string(level));
    Put(rewordForNewXpLevelText, std::to_string(kLevelReward));
    // The reward is paid here, at every call, so the pop-up must be opened once per level reached.
    Items::AddCoins(kLevelReward);
    // The next multiple of five above the level: 7 gives 10, and 10 gives 15.
    Put(nextXPSkinText, std::to_string(level - level % 5 + 5));
    // Lights one picture per level since the last multiple of five: two at level 7, none at level
    // 10.
    for (size_t i = 0; i < newSkinProgresImages.size(); ++i)
        if (newSkinProgresImages[i])
            newSkinProgresImages[i]->setColor(static_cast<int>(i) < level % 5 ? newSkinProgresActiveColor
                                                                             : newSkinProgresPassiveColor);
    SkinManager* skins = SkinManager::instance();
    const auto& veteran = skins ? skins->skinsVeteran : skins::Veteran();
    // Counts from the stored level, not from the argument. Level 7 gives tier 1, the second skin;
    // a tier past the end of the list leaves the picture as it is.
    const int tier = Items::currentXpLevel() / 5;
    if (tier >= 0 && static_cast<size_t>(tier) < veteran.size()) Paint(newxtXpSkinImage, veteran[static_cast<size_t>(tier)].Kafa);
    if (withNewSkin) {
        // Level 5 earned the first skin, so level 10 gives index 1. Levels below 5 show the first,
        // and those past the list the last.
        const size_t earned = static_cast<size_t>(std::clamp(level / 5 - 1, 0, static_cast<int>(veteran.size()) - 1));
        if (!veteran.empty()) Paint(earnedSkinImage, veteran[earned].Kafa);
    }
    // Hidden once no skin is left to earn: with six skins, from level 30 on.
    ShowPanel(nextSkinGos, level < 5 * static_cast<int>(veteran.size()));
    // The close button waits for PlayCoinParticle a second later, so the pop-up cannot be closed
    // before the coins fly.
    ShowPanel(closeBtnLevelReached, false);
    ShowPanel(popUpxpLevelReached, true);
    Invoke("PlayCoinParticle", 1);
}

void GUiManager::PlayCoinParticle() {
    if (coinParticleNewXpLevel) coinParticleNewXpLevel->Play();
    // Shown even when no burst is assigned, as the pop-up could not be closed otherwise.
    ShowPanel(closeBtnLevelReached, true);
}

void GUiManager::SetSkinButtonUI(const Skin& skin) {
    Paint(kafaUI, skin.Kafa);
    Paint(boynuz1UI, skin.Boynuz);
    Paint(boynuz2UI, skin.Boynuz);
    const size_t n = govdeUI.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = skin.Govde;
        // Belt colours every second piece, Bands the last of every three. Any other pattern splits
        // the body: with six pieces, i = 2 to 5 take the belt colour.
        if (skin.pattern == SkinPattern::Belt) c = i % 2 ? skin.belt : skin.Govde;
        else if (skin.pattern == SkinPattern::Bands) c = i % 3 == 2 ? skin.belt : skin.Govde;
        else if (i + 1 >= n / 2) c = skin.belt;
        Paint(govdeUI[i], c);
    }
    Paint(kuyrukUI, skin.Kuyruk);
}

void GUiManager::AfterEarnCoinWithVideo() {
    ShowPanel(earndCoinPopUp, true);
    // Asks for the next video while the player is still looking at the pop-up.
    PreLoad();
}

void GUiManager::SetVideoButton(bool isOpen) { ShowPanel(videoButton, isOpen); }

void GUiManager::CloseLoadingPanel() {
    ShowPanel(healthHit, false);
    // The panel stays up on purpose: only healthHit goes now, and the loading picture follows in 3
    // s.
    ShowPanel(loadingPanel, true);
    Invoke("CloseLoadingPanel1", 3);
}

void GUiManager::CloseLoadingPanel1() { ShowPanel(loadingPanel, false); }

void GUiManager::OpenFace() { AdvertisementManager::OpenUrl(AdvertisementManager::kFacePage); }

// The player's meals ask for the eating sound (the arena's sound manager plays it).
void GUiManager::PlayEatAudio() { Player::isCanPlayEatSou = true; }

void GUiManager::OpenBoosterPopUp(bool open) {
    ShowPanel(boosterPopUp, open);
    // Refreshed on opening only, since the counts may have changed while the pop-up was closed.
    if (open) SetBoostersBtn();
}

void GUiManager::OpenExitPopUp(bool open) { ShowPanel(exitPopUp, open); }

void GUiManager::ReadJson() { languagefiles::ReadJson(); }
void GUiManager::AndroidLoadJSON() { languagefiles::AndroidLoadJSON(engine::files::DataDir(), *json); }

void GUiManager::OpenCoinPanel(bool open) { ShowPanel(coinBuyPanel, open); }
// Goes through ShowPanel so that the dim layer goes too, unless the double XP pop-up is still
// open.
void GUiManager::CloseStatistics() { ShowPanel(statisticsPopUp, false); }
void GUiManager::CloseLevelReached() { ShowPanel(popUpxpLevelReached, false); }
void GUiManager::CloseEarnedCoin() { ShowPanel(earndCoinPopUp, false); }

}  // namespace Brevan::Kesmiro
