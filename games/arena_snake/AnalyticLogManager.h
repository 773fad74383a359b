#pragma once
// The arena's design events for the analytics package: each a name and a number (1 unless given).
#include <functional>
#include <string>

#include "engine/runtime/Component.h"

namespace Brevan::Kesmiro {

class AnalyticLogManager : public engine::Component {
public:
    // Every event goes to the analytics package, and to `sink` when one is set (tests).
    static void DesignEvent(const std::string& name, float value = 1);
    static inline std::function<void(const std::string&, float)> sink;

    static void ClassicSurviveTime(int surviveTime);
    static void ClassicScore(int score);
    static void ClassicKillCount(int killCount);
    static void ClassicModeStartCount();
    static void ClassicModeRewardedStartCount();
    static void GhostBoosterBuy();
    static void GrowBoosterBuy();
    static void GhostBoosterUse();
    static void GrowBoosterUse();
    static void VideoForCoin();
    static void VideoForXPbooster();
    static void VideoForDoubleMassStart();
    static void VideoRequestTotal();
    static void UnlockPremiumSkin(int id);
    static void UnlockVeteranSkin(int id);
    static void UserLevels(int levelNumber);
    // The coin panel and the skin shop opened from their icons.
    void ShowCoinPanel();
    void ShowSkinsPanel();

    // The arena scene starts: "SessionCount".
    void Start() override;
};

}  // namespace Brevan::Kesmiro
