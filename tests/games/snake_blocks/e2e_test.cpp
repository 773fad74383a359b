// The real binary from the hall: open the game from its card, start, lose, revive by coins and by
// video (each reloads the scene with the score), lose, play again, lose, go home; then the trace
// and the stored settings.
#include <gtest/gtest.h>

#include "Binary.h"
#include "FromTheHall.h"

namespace {

TEST(BeadChainFromTheHall, LoseReviveByCoinsAndVideoPlayAgainAndGoHome) {
    // With seed 1 and the chain left to climb straight up, the runs are lost at frames 888, 1632,
    // 2455 and 3832. Each showing of the panel brings an interstitial, closed by its corner button.
    const std::string closeAdvert = "\"tap\":[650,1210]";
    const std::string panel = "Canvas/UIPlayAgain/";
    auto script = testing_support::FromTheHall()
                      .SignIn()  // the first day's 20 coins
                      .OpenGrid("ButtonSnake")
                      .Click(230, "Canvas/StartGameUI/Card/ButtonStart")
                      .At(904, closeAdvert)
                      .Click(919, panel + "Snake_ButtonRelive")
                      .Click(929, "Canvas/TipUI/Panel/ButtonPositive")
                      .At(1648, closeAdvert)
                      .Click(1663, panel + "Snake_ButtonFreeRevive")
                      .At(2471, closeAdvert)
                      .Click(2486, panel + "ButtonPlayAgain")
                      .At(3848, closeAdvert)
                      .Click(3863, panel + "ButtonHome");
    auto r = testing_support::RunBinary("snake_blocks", script, "--frames 3950 --video-seconds 1");
    ASSERT_EQ(r.exitCode, 0);

    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"_Start", "Hall", "Snake", "Snake", "Snake", "Snake", "Hall"}));
    auto overs = r.Events("snake_game_over");
    ASSERT_EQ(overs.size(), 4u);
    auto revives = r.Events("snake_revive");
    ASSERT_EQ(revives.size(), 2u);
    // Each revive starts the new scene with the score of the run it continues, which then grows.
    EXPECT_EQ(revives[0]["score"], overs[0]["score"]);
    EXPECT_EQ(revives[1]["score"], overs[1]["score"]);
    EXPECT_GT(overs[1]["score"].get<int>(), overs[0]["score"].get<int>());
    EXPECT_GT(overs[2]["score"].get<int>(), overs[1]["score"].get<int>());
    // Played again from 0: a lower score leaves the best as it was.
    auto starts = r.Events("snake_start");
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[3]["score"], 0);
    EXPECT_LT(overs[3]["score"].get<int>(), overs[2]["score"].get<int>());
    EXPECT_EQ(overs[3]["best"], overs[2]["score"]);
    int begins = 0;
    for (auto& a : r.Events("analytics")) begins += a["name"] == "Begin_Snake";
    EXPECT_EQ(begins, 4);  // every load of the scene
    EXPECT_EQ(r.HostCallCount("showRewardVideoAd"), 1);
    EXPECT_FALSE(r.Events("snake_wall").empty());

    EXPECT_EQ(r.Stored("Coin"), "0");  // the coin revive paid the 20
    EXPECT_EQ(r.Stored("Snake_BestScore"), overs[2]["score"].dump());
}

}  // namespace
