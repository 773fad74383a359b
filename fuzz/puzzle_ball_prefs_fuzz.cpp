// Arbitrary bytes as the stored settings the pipe puzzle reads (its progress, stars and best
// moves, the gate mark, the gem-gift time, the scrambled gem balance, switches and counts, and
// the level editor's choices):
// whatever the file holds, every value read back is in its range, and a gift time is a real
// file time or the current time.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "engine/data/DateTime.h"
#include "engine/data/Prefs.h"
#include "games/puzzle_ball/BoardEditor.h"
#include "games/puzzle_ball/CurrencyController.h"
#include "games/puzzle_ball/Prefs.h"
#include "games/puzzle_ball/ScrambledPrefs.h"
#include "games/puzzle_ball/Sound.h"
#include "games/puzzle_ball/Utils.h"

using namespace MiniGames::PuzzleBall;
using Store = engine::Prefs;

// A broken range ends in std::abort, which the fuzzer reports as a crash; returning 0 means the
// input held up or was refused by the parser.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto values = Store::Parse(text);
    if (!values) return 0;
    // The store is shared by all runs in the process, so keys left by an earlier input would make
    // a failure impossible to reproduce from its own bytes.
    Store::DeleteAll();
    for (auto& [key, value] : *values) {
        // Each value keeps the type it was parsed with, so a key the game reads as a number may
        // well hold text here.
        if (auto* i = std::get_if<int>(&value)) Store::SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value)) Store::SetFloat(key, *f);
        else Store::SetString(key, std::get<std::string>(value));
    }
    // A fixed clock lets the gift time below be compared with the current time exactly.
    constexpr int64_t now = 132539328000000000;
    engine::datetime::SetClockForTests([] { return now; });
    for (LevelMode m : {Prefs::currentMode(), Prefs::continuePlayMode()})
        if (m != LevelMode::Classic && m != LevelMode::Star) std::abort();
    // World may equal NUMWORLD, one past the last index, while level must stay below NUMLEVEL.
    const int world = Prefs::currentWorld(), level = Prefs::currentLevel();
    if (world < 0 || world > Const::NUMWORLD || level < 0 || level >= Const::NUMLEVEL) std::abort();
    if (Prefs::continuePlayWorld() < 0 || Prefs::continuePlayWorld() > Const::NUMWORLD) std::abort();
    if (Prefs::continuePlayLevel() < 0 || Prefs::continuePlayLevel() >= Const::NUMLEVEL) std::abort();
    for (LevelMode m : {LevelMode::Classic, LevelMode::Star})
        for (int w = 0; w <= Const::NUMWORLD; ++w) {
            // NUMLEVEL itself is a valid result here, unlike for a level index.
            const int f = Prefs::GetUnlockedLevel(m, w);
            if (f < 0 || f > Const::NUMLEVEL) std::abort();
            (void)Prefs::IsWorldUnlocked(m, w);
        }
    // Stepping by 7 samples levels 0, 7, 14 and so on, which keeps each run short.
    for (int w = 0; w < Const::NUMWORLD; ++w)
        for (int l = 0; l < Const::NUMLEVEL; l += 7) {
            const int s = Prefs::GetNumStar(w, l);
            if (s < 0 || s > 3) std::abort();
        }
    const int best = Prefs::bestMove();
    // -1 is the one value allowed below 1, so 0 fails while -1 and 1 pass.
    if (best != -1 && best < 1) std::abort();
    const int mark = Prefs::gateMark();
    if (mark < 0 || mark >= Const::NUMLEVEL) std::abort();
    const int64_t next = Prefs::nextGiftTime();
    if (next != now && (next < 0 || next > engine::datetime::kMaxFileTime)) std::abort();
    if (CurrencyController::GetBalance() < 0) std::abort();
    (void)Sound::IsEnabled();
    (void)Music::IsEnabled();
    (void)ScrambledPrefs::GetInt("numof_enter_scene_PuzzleBall_Main", 0);
    (void)ScrambledPrefs::GetBool("rate_game", false);
    // The editor's world has to be a real index, so NUMWORLD, accepted for the current world
    // above, fails here.
    const LevelEditorSettings editor = ReadLevelEditorSettings();
    if (editor.world < 0 || editor.world >= Const::NUMWORLD || editor.level < 0 || editor.level >= Const::NUMLEVEL ||
        editor.boardSize < LevelLimits::kMinSize || editor.boardSize > LevelLimits::kMaxSize ||
        (editor.mode != LevelMode::Classic && editor.mode != LevelMode::Star))
        std::abort();
    // An empty function removes the fixed clock; the early return above comes before it is set, so
    // no normal exit leaves it installed.
    engine::datetime::SetClockForTests({});
    return 0;
}
