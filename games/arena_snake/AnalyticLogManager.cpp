/*
 * Turns things that happen in the arena into named events with a number, all sent through
 * DesignEvent, which hands each to the analytics package and then to the sink if one is set. Names
 * are paths split by colons; a score or time travels as the number, while a skin id or level
 * becomes the end of the name. Opening the skin shop also asks the adverts manager for work and
 * keeps a stored flag.
 */
#include "games/arena_snake/AnalyticLogManager.h"

#include "engine/data/Prefs.h"
#include "games/arena_snake/Items.h"
#include "games/arena_snake/MyAdsManager.h"
#include "sdk/Analytics.h"

namespace Brevan::Kesmiro {

void AnalyticLogManager::DesignEvent(const std::string& name, float value) {
    analytics::DesignEvent(name, value);
    if (sink) sink(name, value);
}

void AnalyticLogManager::Start() { DesignEvent("SessionCount"); }

void AnalyticLogManager::ClassicSurviveTime(int t) { DesignEvent("ClassicMode:SurviveTime", static_cast<float>(t)); }
void AnalyticLogManager::ClassicScore(int s) { DesignEvent("ClassicMode:Score", static_cast<float>(s)); }
void AnalyticLogManager::ClassicKillCount(int k) { DesignEvent("ClassicMode:KillCount", static_cast<float>(k)); }
void AnalyticLogManager::ClassicModeStartCount() { DesignEvent("ClassicMode:StartTime"); }
void AnalyticLogManager::ClassicModeRewardedStartCount() { DesignEvent("ClassicMode:RewardedStartTime"); }
void AnalyticLogManager::GhostBoosterBuy() { DesignEvent("Purchase:InGameItem:GhostBoosterBuy"); }
void AnalyticLogManager::GrowBoosterBuy() { DesignEvent("Purchase:InGameItem:GrowBoosterBuy"); }
void AnalyticLogManager::GhostBoosterUse() { DesignEvent("Purchase:InGameItem:GhostBoosterUse"); }
void AnalyticLogManager::GrowBoosterUse() { DesignEvent("Purchase:InGameItem:GrowBoosterUse"); }

void AnalyticLogManager::VideoForCoin() {
    DesignEvent("Rewards:VideoForCoin");
    // One video reward gives two events: its own and the total shared by the three kinds.
    VideoRequestTotal();
}
void AnalyticLogManager::VideoForXPbooster() {
    DesignEvent("Rewards:VideoForXPbooster");
    VideoRequestTotal();
}
void AnalyticLogManager::VideoForDoubleMassStart() {
    DesignEvent("Rewards:VideoForDoubleMassStart");
    VideoRequestTotal();
}
void AnalyticLogManager::VideoRequestTotal() { DesignEvent("Rewards:VideoRequestTotal"); }

void AnalyticLogManager::UnlockPremiumSkin(int id) {
    DesignEvent("Purchase:InGameItem:TotalUnlockedPremiumSkinCount");
    // The id is part of the name, so each skin is counted apart: id 7 ends the name in ":7" and
    // the number stays 1.
    DesignEvent("Purchase:InGameItem:UnlockedPremiumSkinsIDs:" + std::to_string(id));
}
void AnalyticLogManager::UnlockVeteranSkin(int id) {
    DesignEvent("Purchase:InGameItem:TotalUnlockedVeteranSkinCount");
    DesignEvent("Purchase:InGameItem:UnlockedVeteranSkinsIDs:" + std::to_string(id));
}
void AnalyticLogManager::UserLevels(int level) { DesignEvent("ReachedLevels:" + std::to_string(level)); }

void AnalyticLogManager::ShowCoinPanel() { DesignEvent("PanelShowCount:ShowCoinPanelFromIcon"); }

void AnalyticLogManager::ShowSkinsPanel() {
    MyAdsManager* ads = MyAdsManager::instance();
    if (ads) {
        ads->PlayCommonInsert();
        // With isAds_GG0 set no video is preloaded, though the call above is still made.
        if (!ads->isAds_GG0) ads->PreLoadVideo();
    }
    DesignEvent("PanelShowCount:ShowSkinPanelFromIcon");
    // A read of 0 stores 1 and sends the first-open event; later opens that read 1 send only the
    // event above.
    if (Items::ReadInt("firstSkinPanelOpen", 0, 0, 1) == 0) {
        engine::Prefs::SetInt("firstSkinPanelOpen", 1);
        DesignEvent("PanelShowCount:FirstShowSkinPanelCount");
    }
}

}  // namespace Brevan::Kesmiro
