// The real binary from the hall: open the arena from the second game list, play a match to the
// game-over sequence, play again, go back to the hall; then the trace and the stored settings.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Binary.h"

namespace {

using testing_support::At;
using testing_support::Click;
// Screenshots go into the run's own folder (the one RunBinary makes).
std::string Shot(int frame, const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("gamebox-e2e-arena-" + std::to_string(::getpid()));
    return At(frame, "\"screenshot\":\"" + (dir / name).string() + "\"");
}

TEST(ArenaFromTheHall, PlayToGameOverPlayAgainAndGoHome) {
    std::string script;
    script += Click(130, "Canvas/SignUI/Panel/ButtonSign");
    script += Click(140, "Canvas/SignUI/Panel/ButtonClose");
    script += Click(160, "Canvas/JumpAndJump/ButtonMore");
    script += Click(170, "Canvas/JumpAndJump/MoreGame/Panel/SnakeMain");
    script += Shot(250, "cover.png");
    script += Click(320, "Canvas/MainMenu/Card/ButtonStart");  // the cover is gone 2 s after the start
    script += At(340, "\"down\":[320,250]");                      // steer right on the stick
    script += At(342, "\"up\":[320,250]");
    script += At(400, "\"key\":\"H\"");  // a dash
    script += Shot(460, "arena.png");
    script += At(500, "\"key\":\"Q\"");  // the human's snake dies
    script += Click(600, "Canvas/MainMenu/Card/ButtonStart");
    script += At(700, "\"key\":\"Q\"");
    script += Click(800, "Canvas/MainMenu/Card/ButtonHome");
    script += Shot(850, "hall.png");
    auto r = testing_support::RunBinary("arena", script, "--frames 860");
    ASSERT_EQ(r.exitCode, 0);

    EXPECT_EQ(r.Scenes(), (std::vector<std::string>{"_Start", "Hall", "SnakeMain", "Hall"}));

    auto starts = r.Events("arena_match_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0]["length"], 80);
    EXPECT_EQ(starts[0]["rewarded"], false);
    auto deaths = r.Events("arena_death");
    auto overs = r.Events("arena_game_over");
    ASSERT_EQ(deaths.size(), 2u);
    ASSERT_EQ(overs.size(), 2u);
    EXPECT_EQ(overs[0]["frame"], deaths[0]["frame"]);  // adverts are off: straight to the sequence
    auto menus = r.Events("arena_main_menu");
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0]["frame"].get<int>() - overs[0]["frame"].get<int>(), 60);  // back to the menu 1 s later
    EXPECT_LT(menus[0]["frame"].get<int>(), 600);

    // Landscape in the arena, portrait again in the hall.
    auto shots = r.Events("screenshot");
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[1]["width"], 1280);
    EXPECT_EQ(shots[1]["height"], 720);
    EXPECT_EQ(shots[2]["width"], 720);

    // The hall's coins are untouched by the arena (it keeps its own wallet); no name was typed.
    std::ifstream prefs(r.dir / "data" / "prefs.json");
    auto stored = nlohmann::json::parse(prefs, nullptr, false);
    ASSERT_FALSE(stored.is_discarded());
    EXPECT_EQ(stored.value("Coin", nlohmann::json()).dump(), "20") << stored.dump();
    EXPECT_FALSE(stored.contains("playerName"));
}

}  // namespace
