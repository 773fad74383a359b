// A person with a mouse in the scene "Snake": the bot (ChainBot.h) drags the head from lane to
// lane, takes the pickups in reach and gets the chain to no-limit mode within the first minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Binary.h"
#include "ChainBot.h"
#include "SnakeFixture.h"

namespace snake_test {

// One run of the bot from the start panel, for at most `frames` frames after the start button.
struct BotRun {
    int started = 0;   // the frame the start button was let go in
    int noLimit = 0;   // the first frame in no-limit mode, 0 when it never came
    int lost = 0;      // the frame the last ball went, 0 when it did not
    std::string script;
};

class SnakeBot : public SnakeTest {
protected:
    BotRun PlayFromTheStartPanel(unsigned seed, int frames) {
        engine::Random::InitState(seed);
        BotRun run;
        EXPECT_TRUE(world().LoadScene("Snake"));
        ChainBot bot;
        int frame = 0;
        auto step = [&] {
            ++frame;
            if (run.started) bot.Before(frame);
            world().Step(testing_support::kFrame);
        };
        for (int i = 0; i < 9; ++i) step();
        // The start panel's button, pressed and let go.
        bot.script = "{\"frame\":10,\"down\":[360,382]}\n{\"frame\":11,\"up\":[360,382]}\n";
        engine::input::InjectPointerMove(0, {360, 382});
        engine::input::InjectPointerDown(0, {360, 382});
        step();
        engine::input::InjectPointerUp(0, {360, 382});
        step();
        EXPECT_FALSE(GameController::IsPauseGame);
        run.started = frame;
        while (frame < run.started + frames) {
            step();
            if (!run.noLimit && GameController::Instance()->IsNoLimitMode()) run.noLimit = frame;
            if (BallSnake::Instance()->BallCount() == 0) {
                run.lost = frame;
                break;
            }
            if (run.noLimit) break;
        }
        run.script = bot.script;
        return run;
    }
};

TEST_F(SnakeBot, ReachesNoLimitModeWithinTheFirstMinuteOnMostCourses) {
    std::vector<float> seconds;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        if (seed > 1) {  // each run as in a test of its own
            TearDown();
            SetUp();
        }
        const BotRun run = PlayFromTheStartPanel(seed, 3600);
        EXPECT_EQ(run.lost, 0) << "seed " << seed;
        if (run.noLimit) seconds.push_back(static_cast<float>(run.noLimit - run.started) / 60);
    }
    std::sort(seconds.begin(), seconds.end());
    ASSERT_GE(seconds.size(), 16u);  // 18 of these 20
    EXPECT_LT(seconds[seconds.size() / 2], 40) << "the median, in seconds";  // 29 s
}

TEST_F(SnakeBot, TheBinaryPlaysTheBotsRunFromItsScript) {
    const BotRun run = PlayFromTheStartPanel(1, 3600);
    ASSERT_GT(run.noLimit, 0);
    auto r = testing_support::RunBinary("snake_bot", run.script,
                                        "--scene Snake --frames " + std::to_string(run.noLimit + 60));
    ASSERT_EQ(r.exitCode, 0);
    auto on = r.Events("snake_no_limit");
    ASSERT_FALSE(on.empty());
    // The same run, frame for frame: the no-limit mode comes in the same frame, within the minute.
    EXPECT_EQ(on[0]["frame"], run.noLimit);
    EXPECT_EQ(on[0]["on"], true);
    EXPECT_LT(run.noLimit - run.started, 3600);
    EXPECT_TRUE(r.Events("snake_game_over").empty());
    if (const char* keep = std::getenv("GB_SHOTS_DIR")) std::ofstream(std::string(keep) + "/snake_bot_seed1.jsonl") << run.script;
}

}  // namespace snake_test
