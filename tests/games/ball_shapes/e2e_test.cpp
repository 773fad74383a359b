// The real binary from the hall: open the game from its card, lose, revive by coins and by video,
// lose again, play again, go home; then the trace and the stored settings.
#include <gtest/gtest.h>


#include "Binary.h"
#include "FromTheHall.h"

namespace {

using testing_support::At;
using testing_support::Click;
// A press and release every 40 frames from `from` to `to` aimed at a screen point (x, y from the
// lower left): a volley whenever the game is aiming.
std::string Shots(int from, int to, const char* point) {
    std::string s;
    for (int f = from; f < to; f += 40)
        s += At(f, std::string("\"down\":[") + point + "]") + At(f + 2, std::string("\"up\":[") + point + "]");
    return s;
}

TEST(BallShapesFromTheHall, LoseReviveByCoinsAndVideoPlayAgainAndGoHome) {
    // With seed 1 the games are lost at frames 1804, 3041 and 4613: sideways shots first, then
    // shots down to the right. Each showing of the panel brings an interstitial, closed by its
    // corner button.
    const std::string closeAdvert = "\"tap\":[650,1210]";
    std::string script = testing_support::FromTheHall().SignIn().OpenGrid("ButtonQuib");  // the first day's 20 coins
    script += Shots(300, 1801, "430,1150");
    script += At(1819, closeAdvert);
    script += Click(1834, "Canvas/UIPlayAgain/BallQuib_ButtonRelive");
    script += Click(1844, "Canvas/TipUI/Panel/ButtonPositive");
    script += Shots(1864, 3038, "650,700");
    script += At(3056, closeAdvert);
    script += Click(3071, "Canvas/UIPlayAgain/BallQuib_ButtonFreeRevive");
    script += Shots(3171, 4610, "650,700");
    script += At(4628, closeAdvert);
    script += Click(4643, "Canvas/UIPlayAgain/ButtonPlayAgain");
    script += Click(4710, "Canvas/HUD/ButtonHome");
    auto r = testing_support::RunBinary("ball_shapes", script, "--frames 4810 --video-seconds 1");
    ASSERT_EQ(r.exitCode, 0);

    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"_Start", "Hall", "BallQuib", "Hall"}));

    auto overs = r.Events("quib_game_over");
    ASSERT_EQ(overs.size(), 3u);
    auto revives = r.Events("quib_revive");
    ASSERT_EQ(revives.size(), 2u);
    // Each revive goes on from the score of the game it continues.
    EXPECT_EQ(revives[0]["score"], overs[0]["score"]);
    EXPECT_EQ(revives[1]["score"], overs[1]["score"]);
    EXPECT_GT(overs[1]["score"].get<int>(), overs[0]["score"].get<int>());
    EXPECT_GT(overs[2]["score"].get<int>(), overs[1]["score"].get<int>());
    EXPECT_EQ(overs[2]["best"], overs[2]["score"]);
    auto games = r.Events("quib_new_game");
    ASSERT_EQ(games.size(), 2u);  // the first and the one played again
    EXPECT_EQ(games[1]["best"], overs[2]["score"]);
    EXPECT_EQ(r.HostCallCount("showRewardVideoAd"), 1);

    const nlohmann::json stored = r.Prefs();
    ASSERT_FALSE(stored.is_discarded());
    EXPECT_EQ(r.Stored("Coin"), "0") << stored.dump();  // the coin revive paid 20
    EXPECT_EQ(stored.value("Quib_BEST_SCORE", nlohmann::json()), overs[2]["score"]) << stored.dump();
}

}  // namespace
