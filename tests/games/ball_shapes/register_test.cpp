// The ball-and-shapes game's entry: the game plays without the banner.
#include <gtest/gtest.h>

#include <vector>

#include "framework/AdRequests.h"
#include "core/scenes/SceneHooks.h"
#include "games/ball_shapes/Register.h"
#include "hall/catalogue/GameCatalogue.h"

// Registers the game in the catalogue and runs two scene switches past a recording handler, to see
// which one asks for the banner to be hidden.
TEST(BallShapesEntry, SwitchingToTheGameHidesTheBanner) {
    std::vector<AdRequest> sent;
    auto previous = AdRequests::SetHandler([&](AdRequest r) { sent.push_back(r); });
    MiniGamesBall::Register(MiniGamesHall::GameCatalogue::Get());
    SceneHooks::RunSwitch(E_SceneType::Tower);
    EXPECT_TRUE(sent.empty());
    SceneHooks::RunSwitch(E_SceneType::BallQuib);
    EXPECT_EQ(sent, std::vector<AdRequest>{AdRequest::HideBanner});
    // The catalogue entry and the handler outlive the test, so both are undone.
    MiniGamesHall::GameCatalogue::Get().Remove("quib");
    AdRequests::SetHandler(previous);
}
