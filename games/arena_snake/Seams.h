#pragma once
// What the match calls in the arena's later pieces (skins, XP levels, the menus' labels,
// analytics, adverts, the wallet's values, the text table), as small interfaces with quiet
// defaults, so the simulation runs and is tested on its own.
#include <cstdint>
#include <string>

namespace Brevan::Kesmiro {

// A snake's look: the four sprites of a skin, drawn here as two colours and a pattern.
struct Skin {
    int id = 0;
    uint32_t body = 0x7BD84E;   // 0xRRGGBB
    uint32_t belt = 0xFFFFFF;   // every other part
    uint32_t horn = 0xFFD23F;
};

class SkinSource {
public:
    virtual ~SkinSource() = default;
    virtual Skin selectedSkin();
    virtual Skin GetRandomSkin(class RandomSource& random);
};

// The match's XP statistics (kills, eaten masses) and their turn into XP at the end.
class XpSink {
public:
    virtual ~XpSink() = default;
    virtual void ResetValuesForStart() {}
    virtual void AddKill() {}
    virtual void AddEatableMass() {}
    virtual void CalculateXPtoAdd() {}
};

// The menus' labels and screens that the match writes to.
class ArenaMenus {
public:
    virtual ~ArenaMenus() = default;
    virtual void scoreInGameTxt(int) {}
    virtual void maxScoreInGameTxt(int) {}
    virtual void yourScore(int) {}
    virtual void higheScoreEndGameTxt(int) {}
    virtual void growBoosterTimeImage(float) {}
    virtual void ghostBoosterTimeImage(float) {}
    virtual void PlayEatAudio() {}
    virtual void SetStartGameUI() {}
    // Back to the main menu (the controller sets the state to MainMenu right after).
    virtual void SetEndGameUI() {}
    virtual void HideInGameMenuPanel() {}
    // The revive offer and its refuse button.
    virtual void ShowResurgencePopUp(bool) {}
    virtual void ShowNoBut(bool) {}
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void ClassicModeStartCount() {}
    virtual void ClassicModeRewardedStartCount() {}
    virtual void ClassicScore(int) {}
    virtual void GhostBoosterUse() {}
    virtual void GrowBoosterUse() {}
};

// Rewarded videos and interstitials. Off by default: a death goes straight to the game-over
// sequence until the arena's videos are built.
class AdsSeam {
public:
    virtual ~AdsSeam() = default;
    virtual bool isAds_GG0() const { return true; }  // true: adverts are off
    virtual void PreLoadVideo() {}
    virtual void SetRewardAdsVideo(int) {}
    virtual void showAd() {}
};

// The arena wallet's values that the match reads and writes.
struct Items {
    static inline int IDs = 1;  // run-wide snake id counter; bots take the next value
    int currentXpLevel = 1;
    int bestScore = 0;
};

// Entry 0 (Chinese) of the arena text row lan_36: the default player name.
const std::string& lan_36();

}  // namespace Brevan::Kesmiro
