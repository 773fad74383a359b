// The back key (Escape) on a game's dialog, with the desktop's host: the first press closes the
// top dialog and brings up the host's quit question, as every press of it does in any scene; the
// second closes the question, and no dialog is left on the screen.
#include <gtest/gtest.h>

#include "TapTable.h"
#include "engine/host/DesktopHost.h"
#include "games/puzzle_ball/Dialog.h"
#include "games/puzzle_ball/MainController.h"

namespace taps {
namespace {

namespace pb = MiniGames::PuzzleBall;

class BackKey : public OnePress {
public:
    engine::DesktopHost* host = nullptr;
    void WithDesktopHost() {
        engine::DesktopHost::Options o;
        o.advertSeconds = 0;  // interstitials close at once, as the tests' runs of the app have them
        auto h = std::make_unique<engine::DesktopHost>(o);
        host = h.get();
        engine::host::Install(std::move(h));
    }
    void Escape() {
        engine::input::InjectKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::input::InjectKey(engine::KeyCode::Escape, false);
        Frames(1);
    }
};

TEST_F(BackKey, TheFirstPressClosesTheTopDialogAndTheHostAsksToQuit) {
    const struct {
        const char* what;
        std::function<void(BackKey&)> open;
    } cases[] = {
        {"the skip dialog", [](BackKey& t) { t.Tap("Canvas/ButtonSkip"); }},
        {"the win dialog",
         [](BackKey& t) {
             pb::MainController::instance->OnComplete();
             pb::MainController::instance->OnBallToGoal();
             t.Frames(90);
         }},
        {"a yes/no dialog over the skip dialog",
         [](BackKey& t) {
             t.Tap("Canvas/ButtonSkip");
             pb::DialogController::instance->ShowYesNoDialog("", "", nullptr, nullptr, pb::DialogShow::STACK);
             t.Frames(30);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        WithDesktopHost();
        Open("PuzzleBall_Main", 30);
        c.open(*this);
        pb::DialogController* dc = pb::DialogController::instance.get();
        ASSERT_TRUE(dc->IsDialogShowing());
        const size_t stacked = dc->dialogs.size();
        Escape();
        EXPECT_EQ(host->overlay(), engine::DesktopHost::Overlay::Quit);
        EXPECT_EQ(dc->dialogs.size(), stacked - 1) << "one dialog a press";
        Escape();
        EXPECT_EQ(host->overlay(), engine::DesktopHost::Overlay::None);
        EXPECT_FALSE(world().paused());
        Frames(30);
        EXPECT_EQ(dc->dialogs.size(), stacked - 1);
        EXPECT_EQ(dc->IsDialogShowing(), stacked > 1);
    }
}

}  // namespace
}  // namespace taps
