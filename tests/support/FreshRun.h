#pragma once
// What a headless run of the games resets before it starts, whoever runs it (a test fixture or a
// bench): the data folder (stored settings emptied), the sound statics, the phone host (none),
// the languages (set to `language` when one is given), the UI, the input, the logical screen and
// the catalogue's run state.
#include <filesystem>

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

inline void FreshRun(const std::filesystem::path& dataDir, const char* language = nullptr) {
    engine::files::SetDataDir(dataDir);
    engine::Prefs::DeleteAll();
    TolvaneFrameWork::SoundMgr::ResetStatics();
    engine::host::Install(nullptr);
    engine::l10n::Init();
    if (language) engine::l10n::SetCurrentLanguage(language);
    engine::ui::Init();
    engine::input::Init();
    engine::render::Screen::ResetForTests();
    MiniGamesHall::GameCatalogue::ResetRunForTests();
}

}  // namespace testing_support
