#pragma once
// Input scripts for the real binary that start as a player does on a first start: the hall
// opens with the sign-in panel, the player collects the first day's prize (or only closes the
// panel), then taps a game's card. Run them with RunBinary (Binary.h).
//
//   auto script = testing_support::FromTheHall().SignIn().OpenGrid("ButtonTower")
//                     .Tap(250, 360, 640).Click(340, "Canvas/UIPlayAgain/Tower_ButtonRelive");
//   auto r = testing_support::RunBinary("tower", script, "--frames 800");
//   EXPECT_EQ(r.Stored("Coin"), "0");
//   EXPECT_EQ(r.HostCallCount("showRewardVideoAd"), 1);
//
// The hall's frames: the sign-in panel takes taps from frame 130 on, its close button at 140,
// the hall's cards at 160. A game's own steps come after, at frames of the caller's choosing.
#include <string>

#include "Binary.h"

namespace testing_support {

class FromTheHall {
public:
    static constexpr int kSignFrame = 130, kCloseFrame = 140, kCardFrame = 160;
    static constexpr const char* kSignButton = "Canvas/SignUI/Panel/ButtonSign";
    static constexpr const char* kSignClose = "Canvas/SignUI/Panel/ButtonClose";
    static constexpr const char* kGrid = "Canvas/Scroll View/Viewport/Content/";
    static constexpr const char* kMoreButton = "Canvas/JumpAndJump/ButtonMore";
    static constexpr const char* kMoreList = "Canvas/JumpAndJump/MoreGame/Panel/";

    // Collects the first day's 20 coins, then closes the panel.
    FromTheHall& SignIn() {
        script_ += testing_support::Click(kSignFrame, kSignButton);
        return Close();
    }
    // Closes the sign-in panel, the prize left.
    FromTheHall& Close() {
        script_ += testing_support::Click(kCloseFrame, kSignClose);
        return *this;
    }
    // Taps the game's card in the hall's grid ("ButtonTower").
    FromTheHall& OpenGrid(const std::string& button, int frame = kCardFrame) {
        script_ += testing_support::Click(frame, kGrid + button);
        return *this;
    }
    // Opens the "more games" list and taps the game's row ("SnakeMain") ten frames later.
    FromTheHall& OpenList(const std::string& row, int frame = kCardFrame) {
        script_ += testing_support::Click(frame, kMoreButton);
        script_ += testing_support::Click(frame + 10, kMoreList + row);
        return *this;
    }
    // The game's own steps.
    FromTheHall& Click(int frame, const std::string& path) {
        script_ += testing_support::Click(frame, path);
        return *this;
    }
    FromTheHall& Tap(int frame, int x, int y) {
        return At(frame, "\"tap\":[" + std::to_string(x) + "," + std::to_string(y) + "]");
    }
    // Any script action as its JSON members ("\"key\":\"Escape\"").
    FromTheHall& At(int frame, const std::string& action) {
        script_ += testing_support::At(frame, action);
        return *this;
    }
    FromTheHall& Add(const std::string& lines) {
        script_ += lines;
        return *this;
    }

    const std::string& str() const { return script_; }
    operator const std::string&() const { return script_; }

private:
    std::string script_;
};

}  // namespace testing_support
