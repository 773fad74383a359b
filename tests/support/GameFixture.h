#pragma once
// A game's scenes, headless at 1/60 s a frame, on a fresh data folder and stored settings, in
// English, without a phone host, with the catalogue emptied for the game to register its entry
// as the app does (the derived fixture registers it after GameTest::SetUp).
#include <string>
#include <utility>

#include "EngineFixture.h"
#include "TempDir.h"
#include "core/sound/SoundMgr.h"
#include "engine/data/Files.h"
#include "engine/data/Prefs.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localization.h"
#include "engine/render/Screen.h"
#include "engine/ui/Ui.h"
#include "hall/catalogue/GameCatalogue.h"

namespace testing_support {

class GameTest : public EngineTest {
protected:
    // `key`: the game's catalogue key, removed again at the end of each test.
    explicit GameTest(std::string key) : key_(std::move(key)) {}

    void SetUp() override {
        EngineTest::SetUp();
        engine::files::SetDataDir(dir.path);
        engine::Prefs::DeleteAll();
        TolvaneFrameWork::SoundMgr::ResetStatics();
        engine::host::Install(nullptr);
        engine::l10n::Init();
        engine::l10n::SetCurrentLanguage("English");
        engine::ui::Init();
        engine::input::Init();
        engine::render::Screen::ResetForTests();
        MiniGamesHall::GameCatalogue::ResetRunForTests();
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
