// The real binary from the hall: open the arena from the second game list, buy a booster with
// coins, play, die and revive by video, die again, double the XP by video into a new level and
// its reward, buy a skin, leave it and choose it again, go back to the hall; then the trace and
// the stored settings, and the same values in the arena after a restart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "Binary.h"
#include "FromTheHall.h"

namespace {

using testing_support::At;
using testing_support::Click;

// The first node at a path of the last tree dump.
const nlohmann::json* Node(const testing_support::Run& r, const std::string& path) {
    auto trees = r.Events("tree");
    if (trees.empty()) return nullptr;
    static nlohmann::json last;
    last = trees.back();
    const nlohmann::json* level = &last["roots"];
    const nlohmann::json* node = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string name = path.substr(start, end - start);
        node = nullptr;
        for (const auto& n : *level)
            if (n.value("name", "") == name) {
                node = &n;
                break;
            }
        if (!node) return nullptr;
        if (node->contains("children")) level = &(*node)["children"];
        start = end + 1;
    }
    return node;
}

std::string TextAt(const testing_support::Run& r, const std::string& path) {
    const nlohmann::json* n = Node(r, path);
    return n ? n->value("text", "<no text>") : "<no node>";
}

constexpr const char* kPremium1 = "Canvas/skinSelect_Panel/Card/premiumSkinGrid/Grid/Premium1/";

TEST(ArenaFromTheHall, BoosterReviveLevelUpSkinAndHomeThenTheValuesAfterARestart) {
    testing_support::FromTheHall s;
    s.Close().OpenList("SnakeMain");  // the arena opens at frame 171; its opening screen lasts 5 s
    s.Click(480, "Canvas/mainMenuPanel/Boosters");
    s.Click(490, "Canvas/boosterPopUp/Card/Ghost/ghostBuyBtn");  // 50 coins
    s.Click(500, "Canvas/boosterPopUp/Card/ButtonClose");
    s.Click(520, "Canvas/mainMenuPanel/ButtonStart");
    s.At(540, "\"down\":[320,250]").At(542, "\"up\":[320,250]");  // steer right on the stick
    s.At(580, "\"key\":\"Q\"");                                   // the snake dies: the revive offer
    s.Click(600, "Canvas/resurgencePopUp/Card/ButtonResurgence");  // a video of 1 s
    s.Click(680, "Canvas/InGameMenuPanel/ButtonGhost");            // the booster bought: no cuts for 30 s
    s.At(1400, "\"key\":\"Q\"");                                   // dies again: no second offer
    s.Click(1480, "Canvas/doubleXpPopup/Card/doubleXP_But");       // double XP by video: a new level
    s.Click(1620, "Canvas/popUpxpLevelReached/Card/closeBtnLevelReached");
    s.Click(1630, "Canvas/statisticsPopUp/Card/ButtonClose");
    s.Click(1640, "Canvas/mainMenuPanel/SkinCard/ButtonSkin");     // the shop, behind an interstitial
    s.At(1650, "\"key\":\"Escape\"");
    s.Click(1660, std::string(kPremium1) + "buyBtn");  // the level's 50 coins
    s.Click(1670, std::string(kPremium1) + "cancelBtn");
    s.Click(1680, std::string(kPremium1) + "useBtn");
    s.Click(1690, "Canvas/skinSelect_Panel/Card/ButtonClose");     // another interstitial
    s.At(1700, "\"key\":\"Escape\"");
    s.Click(1710, "Canvas/mainMenuPanel/ButtonHome");
    // Q is a developer key: the snake dies on cue.
    auto r = testing_support::RunBinary("arena", s, "--frames 1760 --video-seconds 1 --developer-keys");
    ASSERT_EQ(r.exitCode, 0);

    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"_Start", "Hall", "SnakeMain", "Hall"}));
    auto starts = r.Events("arena_match_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["length"], 80);
    ASSERT_EQ(r.Events("arena_revive").size(), 1u);
    EXPECT_EQ(r.Events("arena_revive")[0]["rewarded"], true);
    auto deaths = r.Events("arena_death");
    auto overs = r.Events("arena_game_over");
    ASSERT_EQ(deaths.size(), 2u);
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_EQ(overs[0]["frame"], deaths[1]["frame"]);  // the revive was used: straight to the end
    EXPECT_EQ(r.HostCallCount("showRewardVideoAd"), 2);
    // The design events of the run, in the trace.
    std::multiset<std::string> events;
    for (auto& e : r.Events("analytics")) events.insert(e.value("name", ""));
    for (const char* name : {"SessionCount", "Purchase:InGameItem:GhostBoosterBuy", "ClassicMode:RewardedStartTime", "Purchase:InGameItem:GhostBoosterUse", "ClassicMode:Score",
                             "ClassicMode:SurviveTime", "ClassicMode:KillCount", "Rewards:VideoForXPbooster",
                             "PanelShowCount:FirstShowSkinPanelCount", "Purchase:InGameItem:UnlockedPremiumSkinsIDs:1"})
        EXPECT_EQ(events.count(name), 1u) << name;
    EXPECT_EQ(events.count("ClassicMode:StartTime"), 2u) << "the start and the revive";
    EXPECT_EQ(events.count("ReachedLevels:" + std::to_string(r.Prefs().value("currentXpLevel", 0))), 1u);
    EXPECT_GE(r.HostCallCount("showInterstitialAd"), 2);

    // The wallet: 50 - 50 (booster) + 50 (level) - 50 (skin 1).
    ASSERT_FALSE(r.Prefs().is_discarded());
    EXPECT_EQ(r.Stored("SnakeCoinCountPlayerHas"), "0") << r.Prefs().dump();
    EXPECT_EQ(r.Stored("ghostBoosterYouHave"), "1");  // one bought, one used
    EXPECT_EQ(r.Stored("unlockedPrimativeSkins"), "\"_0_1_\"");
    EXPECT_EQ(r.Stored("SnakelastSelectedSkin"), "1");
    EXPECT_EQ(r.Stored("lastSelectedSkinTypeIndex"), "0");
    EXPECT_EQ(r.Stored("LookAudioTimesSave"), "2");
    EXPECT_EQ(r.Stored("firstSkinPanelOpen"), "1");
    const int level = r.Prefs().value("currentXpLevel", 0);
    EXPECT_GE(level, 2);
    EXPECT_EQ(r.Stored("Coin"), "0") << "the hall's coins are not the arena's";

    // A restart on those settings: the arena shows them.
    testing_support::FromTheHall again;
    again.Close().OpenList("SnakeMain").At(500, "\"dump\":true");
    auto r2 = testing_support::RunBinary("arena-restart", again, "--frames 510", r.File("prefs.json").value_or(""));
    ASSERT_EQ(r2.exitCode, 0);
    EXPECT_EQ(TextAt(r2, "Canvas/mainMenuPanel/coinInterface/coinCountTxt"), "0");
    EXPECT_EQ(TextAt(r2, "Canvas/mainMenuPanel/XpBar/Star/currentXpLevelText"), std::to_string(level));
    EXPECT_EQ(TextAt(r2, "Canvas/mainMenuPanel/Boosters/ghostBoosterCountTxtInMain"), "1");
    const nlohmann::json* chosen = Node(r2, std::string(kPremium1) + "cancelBtn");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->value("active", false), true) << "skin 1 still the chosen one";
    EXPECT_EQ(r2.Stored("gameOpenCount"), "2");
}

}  // namespace
