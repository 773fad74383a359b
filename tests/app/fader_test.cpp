// The screen fader takes every press from the start of its fade-out until its fade-in ends: what
// lies under it (a revive offer, another game's card) is not pressed, and nothing is paid.
#include <gtest/gtest.h>

#include "TapTable.h"
#include "core/data/ReliveData.h"
#include "core/scenes/ScreenFader.h"
#include "games/snake_blocks/GameController.h"
#include "hall/economy/CoinSystem.h"

namespace taps {
namespace {

class Fader : public OnePress {
public:
    // Where an inactive box's button will be once it shows.
    engine::Vec2 CentreWhenShown(const std::string& box, const std::string& button) {
        engine::Transform* t = engine::GameObject::Find("Canvas")->transform()->Find(box);
        t->gameObject()->SetActive(true);
        Frames(1);
        const engine::Vec2 at = Centre(button);
        t->gameObject()->SetActive(false);
        Frames(1);
        return at;
    }
};

TEST_F(Fader, NothingUnderItIsPressed) {
    const struct {
        const char* what;
        // Brings the screen up; gives the points to press and the frames after the first.
        std::function<std::vector<std::pair<int, engine::Vec2>>(Fader&)> open;
        std::vector<std::string> scenes;
        int coins;
    } cases[] = {
        {"a revive offered and confirmed in the fade after Home",
         [](Fader& t) {
             t.Coins(100);
             t.Open("Snake", 10);
             MiniGames::Snake2::GameController::Instance()->StartGame();
             t.Frames(10);
             MiniGames::Snake2::GameController::Instance()->GameOver(12);
             t.Frames(90);
             const engine::Vec2 confirm = t.CentreWhenShown("TipUI", "Canvas/TipUI/Panel/ButtonPositive");
             return std::vector<std::pair<int, engine::Vec2>>{{0, t.Centre("Canvas/UIPlayAgain/ButtonHome")},
                                                              {3, t.Centre("Canvas/UIPlayAgain/Snake_ButtonRelive")},
                                                              {7, confirm}};
         },
         {"Hall"},
         100},
        {"two game cards six frames apart",
         [](Fader& t) {
             t.HallClear();
             return std::vector<std::pair<int, engine::Vec2>>{
                 {0, t.Centre("Canvas/Scroll View/Viewport/Content/ButtonTower")},
                 {6, t.Centre("Canvas/Scroll View/Viewport/Content/ButtonSnake")}};
         },
         {"Tower"},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        const auto presses = c.open(*this);
        const int64_t first = engine::Time::frameCount();
        for (size_t i = 0; i < presses.size(); ++i) {
            while (engine::Time::frameCount() < first + presses[i].first) Frames(1);
            if (i == 0) TapAt(presses[0].second, 1, 0);
            else engine::input::Tap(presses[i].second);
            EXPECT_TRUE(ScreenFader::instance()->imageEnabled());
        }
        const Outcome o = Settle();
        EXPECT_EQ(o.scenes, c.scenes);
        EXPECT_EQ(CoinEntity::Instance().coin, c.coins);
        EXPECT_EQ(o.stored.value("Coin", 0), c.coins);
        EXPECT_EQ(ReliveData::reliveTime, 1);
        EXPECT_FALSE(ScreenFader::instance()->imageEnabled());
    }
}

}  // namespace
}  // namespace taps

