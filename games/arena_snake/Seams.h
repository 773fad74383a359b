#pragma once
// What the match calls in the arena's other pieces (skins, XP levels, the menus' labels,
// analytics, adverts), as small interfaces with quiet defaults, so the simulation runs and is
// tested on its own; the arena scene fills them with its managers.
#include <cstdint>
#include <string>

#include "games/arena_snake/ArenaSkins.h"

namespace Brevan::Kesmiro {

// The player's skin and the bots' random ones; without the skin shop, eight fixed looks.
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
    // The player's meals (the eating sound).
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

// Entry 0 (Chinese) of the arena text row lan_36: the default player name.
const std::string& lan_36();

}  // namespace Brevan::Kesmiro
