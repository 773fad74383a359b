#pragma once
// One table of revive cases that every game with a catalogue `revive` runs on its own lost-game
// panel: the coin revive at the first price and at a doubled one, short of coins, the video
// revive, and a video the player did not watch. A game's test says how to lose and what "the run
// went on" means; the table does the rest through the hall's revive buttons on that panel.
//
//   class TowerReviveTable : public TowerTest,
//                            public ::testing::WithParamInterface<testing_support::ReviveCase> {};
//   TEST_P(TowerReviveTable, Runs) {
//       Open(); Perfect(2); PlaceAt(0.5f); Miss();           // the game's way to lose
//       testing_support::ReviveGame g;
//       g.key = "tower";
//       g.panel = engine::GameObject::Find("UIPlayAgain");
//       g.stillLost = [] { return GameManager::isGameOver; };
//       g.expectRevived = [&] { EXPECT_EQ(gm->totalScore, 3); };
//       g.frames = [&](int n) { Frames(n); };
//       testing_support::RunReviveCase<Tower_ButtonRelive, Tower_ButtonFreeRevive>(GetParam(), g);
//   }
//   INSTANTIATE_TEST_SUITE_P(Tower, TowerReviveTable, ::testing::ValuesIn(testing_support::ReviveCases()),
//                            testing_support::ReviveCaseName);
//
// The fixture must run without a phone host (engine::host::Install(nullptr)), as the game
// fixtures do: a requested video then counts as watched at once, and the unwatched case puts a
// scripted host in for its own request.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/ReliveData.h"
#include "core/windows/TipUI.h"
#include "engine/host/Host.h"
#include "engine/host/ScriptedHost.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/catalogue/GameCatalogue.h"
#include "hall/economy/CoinSystem.h"
#include "hall/playagain/ReviveButtons.h"
#include "sdk/AdsManager.h"

namespace testing_support {

struct ReviveCase {
    enum class Button { Coins, Video };
    const char* name;
    Button button;
    int coins;           // the balance before the tap
    int reliveTime;      // the price multiplier before the tap
    bool watched = true; // video: the player watched it to the end
    // What follows: the run goes on, the balance after, the multiplier after.
    bool revives;
    int coinsAfter;
    int reliveTimeAfter;
};

inline std::vector<ReviveCase> ReviveCases() {
    using B = ReviveCase::Button;
    return {
        {"CoinsFirstPrice", B::Coins, 50, 1, true, true, 30, 2},
        {"CoinsDoubledPrice", B::Coins, 100, 2, true, true, 60, 4},
        {"CoinsExactPrice", B::Coins, 20, 1, true, true, 0, 2},
        {"CoinsShort", B::Coins, 5, 1, true, false, 5, 1},
        {"CoinsShortOfTheDoubledPrice", B::Coins, 30, 2, true, false, 30, 2},
        {"Video", B::Video, 50, 2, true, true, 50, 2},
        {"VideoNotWatched", B::Video, 50, 1, false, false, 50, 1},
    };
}
inline std::string ReviveCaseName(const ::testing::TestParamInfo<ReviveCase>& info) { return info.param.name; }

struct ReviveGame {
    std::string key;                          // the game's catalogue key
    engine::GameObject* panel = nullptr;      // the lost-game panel, shown
    std::function<bool()> stillLost;          // the run still stands lost (no revive happened)
    std::function<void()> expectRevived;      // the game's own checks after a revive
    std::function<void(int)> frames;          // steps the world that many frames
};

// Runs one case on the shown panel; the buttons are the game's pair found below it.
template <class Relive, class FreeRevive>
void RunReviveCase(const ReviveCase& c, const ReviveGame& g) {
    ASSERT_NE(g.panel, nullptr);
    ASSERT_TRUE(g.panel->activeInHierarchy());
    const MiniGamesHall::GameEntry* entry = MiniGamesHall::GameCatalogue::Get().Find(g.key);
    ASSERT_NE(entry, nullptr) << g.key;
    Pellix::Ads::AdsManager::Instance();
    CoinEntity::Instance().coin = c.coins;
    ReliveData::reliveTime = c.reliveTime;
    const int price = ReliveData::RevivePrice();

    if (c.button == ReviveCase::Button::Coins) {
        auto* coin = g.panel->GetComponentInChildren<Relive>(true);
        ASSERT_NE(coin, nullptr);
        coin->CheckCoin();  // the price as the panel shows it for this balance
        if (coin->textContent) {
            EXPECT_NE(coin->textContent->text().find(std::to_string(price)), std::string::npos)
                << coin->textContent->text();
        }
        if (entry->revive.coinClickable == MiniGamesHall::CoinClickable::WhenAffordable) {
            EXPECT_EQ(coin->buttonRelive->interactable(), c.coins >= price);
            if (!coin->buttonRelive->interactable()) {
                EXPECT_TRUE(g.stillLost());
                return;
            }
        }
        coin->buttonRelive->onClick.Invoke();
        engine::GameObject* tipObject = entry->revive.tipUI ? entry->revive.tipUI() : nullptr;
        ASSERT_NE(tipObject, nullptr) << "the coin offer needs the game's message box";
        EXPECT_TRUE(tipObject->activeSelf());
        auto* box = tipObject->GetComponent<TipUI>();
        ASSERT_NE(box, nullptr);
        const std::string offer = std::to_string(price) + "(" + std::to_string(c.coins) + ")";
        EXPECT_NE(box->textContent()->text().find(offer), std::string::npos) << box->textContent()->text();
        box->buttonPositive()->onClick.Invoke();
        if (c.revives) {
            EXPECT_FALSE(tipObject->activeSelf());
        }
    } else {
        auto* video = g.panel->GetComponentInChildren<FreeRevive>(true);
        ASSERT_NE(video, nullptr);
        video->buttonFreeRevive->setInteractable(true);
        if (c.watched) {
            video->buttonFreeRevive->onClick.Invoke();
        } else {
            // A phone host that is asked for the video and answers that it was not watched.
            engine::host::Install(std::make_unique<engine::ScriptedHost>());
            video->buttonFreeRevive->onClick.Invoke();
            Pellix::Ads::AdsManager::Instance()->callByAndroid("0");
            engine::host::Install(nullptr);
        }
        if (g.frames) g.frames(1);
    }

    EXPECT_EQ(CoinEntity::Instance().coin, c.coinsAfter);
    EXPECT_EQ(ReliveData::reliveTime, c.reliveTimeAfter);
    if (c.revives) {
        EXPECT_FALSE(g.stillLost());
        if (g.expectRevived) g.expectRevived();
    } else {
        EXPECT_TRUE(g.stillLost());
    }
}

}  // namespace testing_support
