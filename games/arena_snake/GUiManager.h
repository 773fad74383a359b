#pragma once
// The arena's menu manager: its panels and pop-ups (opening screen, main menu, in game, the end
// figures), the two boosters with their purchase, video and daily video limit, the XP pop-ups
// after a match, the skin preview of the main menu and the captions in the phone's language.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/DateTime.h"
#include "engine/math/Math.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"
#include "games/arena_snake/ArenaLabels.h"
#include "games/arena_snake/ArenaSkins.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Brevan::Kesmiro {

class CoinBurst;

class GUiManager : public engine::Component {
public:
    static GUiManager* instance() { return instance_.get(); }
    using Go = engine::Handle<engine::GameObject>;
    using Label = engine::Handle<engine::ui::Text>;
    using Picture = engine::Handle<engine::ui::Image>;
    using Btn = engine::Handle<engine::ui::Button>;

    // Panels and pop-ups.
    Go loadingPanel, healthHit, mainMenuPanel, InGameMenuPanel, coinInterface, coinBuyPanel, videoButton;
    Go earndCoinPopUp, moreVideoPopUp, statisticsPopUp, doubleXpPopup, earnedXpAnimGo, popUpxpLevelReached;
    Go boosterPopUp, skinSelect_Panel, exitPopUp;
    // The dim under the end-of-match figures and the double-XP offer beside them: up while either
    // is, so the menu takes no press until the offer is answered (its XP is then stored).
    Go endPopUpsDim;
    // Labels written by the match, the XP levels and the wallet.
    Label scoreInGameTxt, maxScoreInGameTxt, higheScoreEndGameTxt, coinCountTxt;
    Label eatenMass, eatenEnemy, survivalTime, yourScore;
    Label earnedXPTxtOnDoublePopup, yesDoubleXpTxt, noDoubleXpTxt;
    Label currentInterXpText, nextXpLevelText, currentXpLevelText;
    Label earnedXpAnimText, reachedXpLevelText, rewordForNewXpLevelText, nextXPSkinText;
    // The level pop-up.
    Go xpLevelStarImage, earnedSkinGo, nextSkinGos, closeBtnLevelReached;
    Picture earnedSkinImage, newxtXpSkinImage;
    std::vector<Picture> newSkinProgresImages;
    engine::Color newSkinProgresActiveColor = engine::Color::Rgb(0xFFD34D);
    engine::Color newSkinProgresPassiveColor = engine::Color(1, 1, 1, 0.18f);
    engine::Handle<CoinBurst> coinParticleNewXpLevel, coinParticleEarndVideo;
    Picture currentInterXpProgresImage;
    // The skin preview of the main menu: head, body parts, the two horns, tail.
    Picture kafaUI, boynuz1UI, boynuz2UI, kuyrukUI;
    std::vector<Picture> govdeUI;
    // Boosters: counts in game, in the main menu and in the booster pop-up; timer fills in game.
    Label ghostBoosterCountTxtInGame, growBoosterCountTxtInGame, ghostBoosterCountTxtInMain, growBoosterCountTxtInMain;
    Label ghostBoosterCountTxtInPopUp, growBoosterCountTxtInpoUp;
    Picture ghostBoosterTimeImage, growBoosterTimeImage;
    Btn ghostBuyBtn, growBuyBtn, lookAudio_GhostBut, lookAudio_GrowBut;
    Label lookAudio_BoosterDec, lookAudio_GrowDec, lookAudioTimes_Ghost, lookAudioTimes_Grow;
    // Logos: two holders whose children are alternative logos, and the two logo titles drawn in
    // Chinese (picture 0) or for every other language (picture 1).
    std::array<Go, 2> Logos;
    Label logo_1, logo_2;
    std::array<std::string, 2> logoArr{"蛇群竞技场", "Serpent Arena"};
    ArenaLabels labels;

    // The daily booster video limit.
    int getTime_Ghost = 0, getTime_Grow = 0;
    const std::string getTimes_GhostSave = "GetTimes_GhostSave";
    const std::string getTimes_GrowSave = "GetTimes_GrowSave";
    const std::string signDataSave = "SignDataSave";
    engine::datetime::DateTime today, signData;
    bool loadResVideo = false;
    // The document of the language-file tools.
    std::unique_ptr<nlohmann::json> json;

    void SetStartGameUI();
    void SetEndGameUI();
    void SetBoostersBtn();
    void DealOpenBoostersBuyPop(int& getTime, const std::string& getTimeSave, Label& lookAudioDec, Label& lookAudioLookTimes);
    static bool IsSameDay(const engine::datetime::DateTime& t1, const engine::datetime::DateTime& t2);
    void BuyGhostBooster();
    void BuyDoubleGrowBooster();
    void OnLookAudioGetGhost();
    void OnLookAudioGetGrow();
    void GetGhostDeal();
    void GetGrowDeal();
    void UseGhostBooster();
    void UseDoubleGrowBooster();
    void SetDoubleXpPopUp(bool open, int earnedXP);
    void PlayEarnedXPAnim(const std::string& earnedXP);
    void ShowXpLevelReachedPopUp(int reachedXpLevel, bool withNewSkin);
    void PlayCoinParticle();
    void SetSkinButtonUI(const Skin& skin);
    void AfterEarnCoinWithVideo();
    void SetVideoButton(bool isOpen);
    void CloseLoadingPanel();
    void CloseLoadingPanel1();
    void ChangeText();
    void OpenFace();
    void PlayEatAudio();
    // The language-file tools (nothing calls them).
    void ReadJson();
    void AndroidLoadJSON();

    // What the match and the wallet write.
    void ShowCoinCount(int coins);
    void ShowLength(int length);
    // The best of this life and the kept best score, whichever is higher.
    void ShowBest(int lifeBest);
    void ShowBoosterTime(bool ghost, float fill);
    void ShowPanel(Go& panel, bool on);
    // Menu buttons that open and close the pop-ups.
    void OpenBoosterPopUp(bool open);
    void OpenCoinPanel(bool open);
    void CloseStatistics();
    void CloseLevelReached();
    void CloseEarnedCoin();
    // The exit button's question, answered by the reward glue's SureExitGame.
    void OpenExitPopUp(bool open);

    // The suffix of the XP figures: " 经验" in Chinese, the row in every other language.
    static std::string XpSuffix(int language);
    static constexpr int kBoosterPrice = 50;
    static constexpr int kDailyVideos = 3;
    static constexpr int kLevelReward = 50;

    GUiManager();
    ~GUiManager() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine EarnedXpFlight(std::string earnedXP);
    void WriteBoosterCounts(bool inGame);
    void ApplyLanguage();
    static int Language();
    static inline engine::Handle<GUiManager> instance_;
    int textLanguage_ = -1;  // the language of the last caption change logged
};

}  // namespace Brevan::Kesmiro
