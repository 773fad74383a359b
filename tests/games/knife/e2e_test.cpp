// The real binary from the hall: open the knife game from its card, play to a strike, revive by
// coins, by video and by the ad continue, lose to the result popup, play again, go home; then the
// trace and the stored settings.
#include <gtest/gtest.h>


#include "Binary.h"
#include "FromTheHall.h"

namespace {

using testing_support::At;
using testing_support::Click;
std::string Tap(int frame) { return At(frame, "\"tap\":[360,900]"); }

TEST(KnifeFromTheHall, StrikeReviveByCoinsVideoAndAdThenPlayAgainAndGoHome) {
    // The first stage's target turns at a steady 75 degrees a second, a full turn every 288
    // frames of game time: a knife thrown a whole turn after the first meets it. Each revive
    // panel brings an interstitial advert, closed by its corner button; game time stands still
    // while it and the video show (22 to 26 frames, and 60), so later throws come that much later.
    const std::string closeAdvert = "\"tap\":[650,1210]";
    const std::string panel = "Canvas/AdsShowView/Card/";
    std::string script = testing_support::FromTheHall().SignIn().OpenGrid("ButtonKnife");  // the first day's 20 coins
    script += Click(230, "Canvas/MainMenu/ButtonPlay");
    script += Tap(330);
    script += Tap(618) + At(680, closeAdvert);
    script += Click(700, panel + "ButtonRelive") + Click(715, "Canvas/TipUI/Panel/ButtonPositive");
    script += Tap(618 + 288 + 26) + At(990, closeAdvert) + Click(1000, panel + "ButtonFreeRevive");
    script += Tap(932 + 288 + 22 + 60) + At(1360, closeAdvert) + Click(1375, panel + "ButtonAdContinue");
    script += Tap(1302 + 288 + 22);
    script += Click(1690, "Canvas/GameOverView/Card/ButtonRestart");
    script += Click(1780, "Canvas/ButtonHome");
    script += Click(1850, "Canvas/MainMenu/ButtonHall");
    auto r = testing_support::RunBinary("knife", script, "--frames 1930 --video-seconds 1");
    ASSERT_EQ(r.exitCode, 0);

    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"_Start", "Hall", "KnifeHome", "KnifeGame", "KnifeGame", "KnifeHome", "Hall"}));

    auto strikes = r.Events("knife_strike");
    ASSERT_EQ(strikes.size(), 4u);
    auto overs = r.Events("knife_game_over");
    ASSERT_EQ(overs.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(overs[i]["panel"], true) << i;
    EXPECT_EQ(overs[3]["panel"], false);  // after the ad continue: the result at once
    std::vector<std::string> by;
    for (auto& e : r.Events("knife_revive")) by.push_back(e["by"]);
    EXPECT_EQ(by, (std::vector<std::string>{"coins", "video", "ad"}));
    EXPECT_EQ(r.Events("knife_revive")[0]["price"], 20);
    auto results = r.Events("knife_result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["score"], 1);  // the run kept its first knife's point through the revives
    EXPECT_EQ(r.Events("knife_stage").size(), 2u);  // stage 1, then stage 1 of the new run
    EXPECT_EQ(r.HostCallCount("showRewardVideoAd"), 1);

    const nlohmann::json stored = r.Prefs();
    ASSERT_FALSE(stored.is_discarded());
    EXPECT_EQ(stored.value("Coin", -1), 0) << stored.dump();  // the coin revive paid the 20
    EXPECT_EQ(stored.value("Knife_PlayerHighScore", -1), 1) << stored.dump();
    EXPECT_EQ(stored.value("Knife_SelectedKnifeIdex", -1), 0) << stored.dump();
}

}  // namespace
