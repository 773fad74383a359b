// The real binary starts through "_Start" and the fader into the hall.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "Binary.h"

using testing_support::RunBinary;

namespace {

// The node at a path of names below the dumped roots, or null.
const nlohmann::json* Node(const nlohmann::json& tree, const std::string& path) {
    // Each name in the path is looked up one level deeper: for "Canvas/TipUI", "Canvas" is sought
    // among the roots, then "TipUI" among its children. The tree is const, so `[]` cannot add a
    // missing key; "roots" has to be there.
    const nlohmann::json* level = &tree["roots"];
    const nlohmann::json* found = nullptr;
    std::stringstream parts(path);
    std::string name;
    while (std::getline(parts, name, '/')) {
        // Cleared for each part, or a name that matches nothing would leave its parent as the
        // answer.
        found = nullptr;
        // Among siblings of the same name the first one wins; a node without a name counts as "".
        for (auto& n : *level)
            if (n.value("name", "") == name) {
                found = &n;
                break;
            }
        if (!found) return nullptr;
        // Taken for the last name too, so each matched node needs a "children" key, even a leaf.
        level = &(*found)["children"];
    }
    // Still null for an empty path, as the loop never runs.
    return found;
}

// A missing node counts as inactive, so a false result alone does not prove that the node exists.
bool Active(const nlohmann::json& tree, const std::string& path) {
    const nlohmann::json* n = Node(tree, path);
    return n && n->value("active", false);
}

// What the run printed, for the failure messages; empty if the file cannot be opened.
std::string Output(const testing_support::Run& r) {
    std::ifstream in(r.dir / "out.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(HallStart, TheAppStartsIntoTheHallWithItsGamesAndButtons) {
    // First run, a new day: the sign-in opens by itself in the game-box edition; signing in
    // flies the prize to the coin label.
    auto r = RunBinary("hall", "{\"frame\":125,\"dump\":true}\n"
                               "{\"frame\":130,\"click\":\"Canvas/SignUI/Panel/ButtonSign\"}\n"
                               "{\"frame\":140,\"click\":\"Canvas/SignUI/Panel/ButtonClose\"}\n"
                               "{\"frame\":145,\"click\":\"Canvas/ButtonSetting\"}\n"
                               "{\"frame\":150,\"dump\":true}\n"
                               "{\"frame\":420,\"dump\":true}\n",
                       "--frames 430");
    ASSERT_EQ(r.exitCode, 0) << Output(r);
    auto loaded = r.Events("scene_loaded");
    // Only the first and last scenes are checked, so others may load in between.
    ASSERT_GE(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]["scene"], "_Start");
    EXPECT_EQ(loaded.back()["scene"], "Hall");

    auto trees = r.Events("tree");
    // One tree per scripted dump, in order: frame 125 before the sign-in, 150 after the clicks,
    // 420 at the end.
    ASSERT_EQ(trees.size(), 3u);
    const auto& tree = trees[0];
    for (const char* button : {"ButtonJump", "ButtonKnife", "ButtonMoru", "ButtonQuib", "Button2048", "ButtonStar",
                               "ButtonTower", "ButtonSnake", "ButtonPuzzleBall"})
        EXPECT_TRUE(Active(tree, std::string("Canvas/Scroll View/Viewport/Content/") + button)) << button;
    for (const char* child : {"ButtonSetting", "ButtonStore", "ButtonClaim", "CoinGroup/ImageCoin", "CoinGroup/TextCoin",
                              "QuitBtn", "CoinsEffect", "Image", "JumpAndJump", "SignUI"})
        EXPECT_TRUE(Active(tree, std::string("Canvas/") + child)) << child;
    EXPECT_NE(Node(tree, "Canvas/JumpAndJump/MoreGame/Panel/SnakeMain"), nullptr);
    EXPECT_NE(Node(tree, "Canvas/SettingUI/Content/Dropdown"), nullptr);
    // Checked for presence first, since the inactive check below would also pass without the node.
    EXPECT_NE(Node(tree, "Canvas/TipUI"), nullptr);
    EXPECT_FALSE(Active(tree, "Canvas/TipUI"));
    EXPECT_FALSE(Active(tree, "Canvas/SettingUI"));
    EXPECT_EQ(Node(tree, "Canvas/CoinGroup/TextCoin")->value("text", ""), "0");

    EXPECT_TRUE(Active(trees[1], "Canvas/SettingUI"));
    EXPECT_FALSE(Active(trees[1], "Canvas/SignUI"));
    // Read 290 frames after the sign-in click at frame 130, which leaves the prize time to reach
    // the label.
    EXPECT_EQ(Node(trees[2], "Canvas/CoinGroup/TextCoin")->value("text", ""), "20");
}

TEST(HallStart, TheSingleGameEditionOpensTheHopGameFromItsOneButton) {
    auto r = RunBinary("hall-single", "{\"frame\":150,\"dump\":true}\n"
                                      "{\"frame\":160,\"click\":\"Canvas/JumpHall/ButtonJump\"}\n",
                       "--frames 260 --game-box no");
    ASSERT_EQ(r.exitCode, 0) << Output(r);
    auto trees = r.Events("tree");
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_TRUE(Active(trees[0], "Canvas/JumpHall"));
    EXPECT_FALSE(Active(trees[0], "Canvas/SignUI"));
    // The dump at frame 150 precedes the click at 160, so the hop game shows only in the events,
    // within the 100 frames left.
    EXPECT_EQ(r.Events("scene_loaded").back()["scene"], "JumpNew");
    EXPECT_EQ(r.Events("hop_start").size(), 1u);
}
