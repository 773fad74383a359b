// The real binary: the ball-and-bricks game from its hall card through a loss, a coin revive, a
// video revive, a new game and home; the turret game by its scene name through a loss, a new
// game and home. Then the trace and the stored settings.
#include <gtest/gtest.h>

#include <cmath>

#include "Binary.h"
#include "FromTheHall.h"

namespace {

using testing_support::At;

// A pull down from the top band every 50 frames from `from` to `to`: a volley nearly straight
// up whenever the game lets the player aim.
std::string Volleys(int from, int to) {
    std::string s;
    for (int f = from; f < to; f += 50) {
        const int x = 330 + (f / 50) % 5 * 15;
        s += At(f, "\"down\":[360,1150]") + At(f + 3, "\"up\":[" + std::to_string(x) + ",1000]");
    }
    return s;
}

TEST(ClearTheBlocksFromTheHall, LoseReviveByCoinsAndVideoPlayAgainAndGoHome) {
    // With seed 1 the games are lost at turns 8, 15 and 22 (frames 1258, 2194, 3147).
    auto script = testing_support::FromTheHall()
                      .SignIn()  // the first day's 20 coins
                      .OpenGrid("ButtonMoru")
                      .Add(Volleys(300, 1251))
                      .Click(1292, "Canvas/UIPlayAgain/BallMoru_ButtonRelive")
                      .Click(1302, "Canvas/TipUI/Panel/ButtonPositive")
                      .Add(Volleys(1350, 2151))
                      .Click(2230, "Canvas/UIPlayAgain/BallMoru_ButtonFreeRevive")
                      .Add(Volleys(2400, 3101))
                      .Click(3188, "Canvas/UIPlayAgain/ButtonPlayAgain")
                      .Click(3298, "Canvas/HUD/ButtonHome");
    auto r = testing_support::RunBinary("template_ball_moru", script,
                                        "--frames 3450 --video-seconds 1 --advert-seconds 0");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"_Start", "Hall", "BallMoru", "Hall"}));

    auto overs = r.Events("moru_game_over");
    ASSERT_EQ(overs.size(), 3u);
    auto games = r.Events("moru_new_game");
    ASSERT_EQ(games.size(), 4u);
    // Each revive goes on from the turn it was lost at; play again starts from turn 1.
    EXPECT_EQ(games[1]["revive"], true);
    EXPECT_EQ(games[1]["turn"], overs[0]["turn"]);
    EXPECT_EQ(games[2]["revive"], true);
    EXPECT_EQ(games[2]["turn"], overs[1]["turn"]);
    EXPECT_EQ(games[3]["revive"], false);
    EXPECT_EQ(games[3]["turn"], 1);
    EXPECT_GT(overs[2]["turn"].get<int>(), overs[1]["turn"].get<int>());
    EXPECT_EQ(overs[2]["best"], overs[2]["turn"]);
    // A revive starts on an empty board with one ball.
    const int revived = games[1]["frame"].get<int>();
    for (auto& t : r.Events("moru_turn")) {
        const int at = t["frame"].get<int>();
        if (at > revived && at < revived + 60) {
            EXPECT_EQ(t["balls"], 1);
        }
    }
    EXPECT_EQ(r.HostCallCount("showRewardVideoAd"), 1);
    EXPECT_EQ(r.HostCallCount("showInterstitialAd"), 3);  // the video button asks each time the panel shows

    EXPECT_EQ(r.Stored("Coin"), "0");  // the coin revive paid the 20
    EXPECT_EQ(r.Stored("Moru_BEST_SCORE"), overs[2]["turn"].dump());
    EXPECT_EQ(r.Stored("Moru_COINS"), "null");  // only shown: nothing adds to it
}

TEST(TurretGameByItsSceneName, LosePlayAgainAndGoHome) {
    // The pointer circles the turret; a brick reaches it at frames 602 and 1310.
    std::string script;
    for (int f = 5; f < 1500; f += 5) {
        const double a = f * 0.02;
        script += At(f, "\"move\":[" + std::to_string(static_cast<int>(360 + 300 * std::cos(a))) + "," +
                            std::to_string(static_cast<int>(640 + 500 * std::sin(a))) + "]");
    }
    script += testing_support::Click(640, "Canvas/GameOver/Card/ButtonPlayAgain");
    script += testing_support::Click(1400, "Canvas/GameOver/Card/ButtonHome");
    auto r = testing_support::RunBinary("template_ball_velk", script, "--frames 1500 --advert-seconds 0 --scene BallVelk");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"BallVelk", "Hall"}));
    auto overs = r.Events("velk_game_over");
    ASSERT_EQ(overs.size(), 2u);
    ASSERT_EQ(r.Events("velk_new_game").size(), 2u);
    int starts = 0;
    for (auto& a : r.Events("analytics")) starts += a["name"] == "PassLevel_BallZov";
    EXPECT_EQ(starts, 2);  // each game start
    EXPECT_LT(overs[0]["frame"].get<int>(), 640);
    EXPECT_GT(overs[1]["frame"].get<int>(), 640);
    int best = 0;
    for (auto& o : overs) best = std::max(best, o["score"].get<int>());
    EXPECT_EQ(overs[1]["best"], best);
    EXPECT_EQ(r.Stored("Velk_BEST_SCORE"), std::to_string(best));
}

}  // namespace
