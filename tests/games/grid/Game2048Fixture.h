#pragma once
// The 2048 scene with its new tiles drawn from a source the test sets: 2s on the first empty cell
// (column by column) unless told otherwise.
#include <string>

#include "GridFixture.h"
#include "core/data/ReliveData.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "games/grid/game2048/GameMgr2048.h"
#include "games/grid/game2048/PlayerState.h"
#include "games/grid/game2048/TileBehavior.h"
#include "games/grid/kit/UIScreenDisplay.h"

namespace grid_test {

class Game2048Test : public GridTest {
protected:
    void Open() {
        ASSERT_TRUE(world().LoadScene("Game2048"));
        gm = GameMgr2048::instance.get();
        ASSERT_NE(gm, nullptr);
        gm->randomValue = [this] { return nextValue; };
        gm->randomRange = [](int lo, int) { return lo; };
        Frames(2);  // the start's two tiles, waiting for a swipe
        ASSERT_TRUE(InState(GameManagerState::WAITING));
    }
    bool InState(GameManagerState s) const { return gm->stateMachine.InState(s); }
    // A swipe of the mouse across the middle of the screen, then frames until the game waits again
    // (or has ended).
    void Swipe(engine::Vec2 by) {
        const engine::Vec2 from{360, 640};
        engine::input::InjectPointerDown(0, from);
        Frames(1);
        engine::input::InjectPointerMove(0, from + by);
        Frames(1);
        engine::input::InjectPointerUp(0, from + by);
        FramesUntil([this] { return InState(GameManagerState::WAITING) || Ended(); }, 120);
    }
    bool Ended() const { return InState(GameManagerState::GAMEOVER) || InState(GameManagerState::WIN); }
    int Value(int col, int row) const {
        TileBehavior* t = gm->GetTile(col, row);
        return t ? t->tileAmount : 0;
    }
    static std::string Label(const char* name) {
        auto* t = Get<engine::ui::Text>(name);
        return t ? t->text() : "(none)";
    }
    static float Alpha(engine::GameObject* panel) { return panel->GetComponent<engine::ui::CanvasGroup>()->alpha; }
    GameMgr2048* gm = nullptr;
    float nextValue = 0.5f;  // 2
};

}  // namespace grid_test
