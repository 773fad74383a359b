#pragma once
// A game's scenes, headless at 1/60 s a frame, on a fresh data folder and stored settings, in
// English, without a phone host, with the catalogue emptied for the game to register its entry
// as the app does (the derived fixture registers it after GameTest::SetUp).
#include <string>
#include <utility>

#include "EngineFixture.h"
#include "FreshRun.h"
#include "TempDir.h"
#include "engine/data/Files.h"
#include "hall/catalogue/GameCatalogue.h"

namespace testing_support {

class GameTest : public EngineTest {
protected:
    // `key`: the game's catalogue key, removed again at the end of each test.
    explicit GameTest(std::string key) : key_(std::move(key)) {}

    void SetUp() override {
        EngineTest::SetUp();
        FreshRun(dir.path, "English");
    }
    void TearDown() override {
        EngineTest::TearDown();
        MiniGamesHall::GameCatalogue::Get().Remove(key_);
        MiniGamesHall::GameCatalogue::ResetRunForTests();
        engine::files::SetDataDir({});
    }
    MiniGamesHall::GameCatalogue& catalogue() { return MiniGamesHall::GameCatalogue::Get(); }

    TempDir dir;

private:
    std::string key_;
};

}  // namespace testing_support
