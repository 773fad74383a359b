/*
 * Finds and shares level records, picks the background track, loads scenes and counts their
 * entries. GetLevel tries the cache, then the saved file, then the packed asset, and caches only a
 * record of the mode asked for, so a failed load is tried again at the next call. PutLevel writes
 * to the same cache under the same key. The cache and the music choice are static and outlive a
 * scene.
 */
#include "games/puzzle_ball/Utils.h"

#include <filesystem>

#include "core/scenes/ScreenFader.h"
#include "engine/data/Files.h"
#include "engine/log/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "games/puzzle_ball/ScrambledPrefs.h"
#include "games/puzzle_ball/Sound.h"
#include "games/puzzle_ball/levels/LevelFile.h"

namespace MiniGames::PuzzleBall {

namespace {
// Null stands for a damaged level; the error is logged here with the place the text came from.
std::shared_ptr<Level> Parse(const std::string& text, const std::string& where) {
    std::string error;
    std::optional<Level> l = ReadLevel(text, &error);
    if (!l) {
        engine::LogError("puzzle ball: the level " + where + " is damaged: " + error);
        return nullptr;
    }
    return std::make_shared<Level>(std::move(*l));
}
}  // namespace

std::string Utils::SavedLevelFile(LevelMode mode, int world, int level) {
    return (engine::files::DataDir() / "levels" / LevelFileName(mode, world, level)).string();
}

std::shared_ptr<Level> Utils::GetLevel(LevelMode mode, int world, int level) {
    if (!ValidWorld(world) || !ValidLevelIndex(level)) {
        engine::LogError("puzzle ball: no level " + std::to_string(level) + " of world " + std::to_string(world));
        return nullptr;
    }
    const auto key = std::make_tuple(static_cast<int>(mode), world, level);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    const std::string name = LevelFileName(mode, world, level);
    std::shared_ptr<Level> record;
    const std::filesystem::path saved = SavedLevelFile(mode, world, level);
    std::error_code ec;
    // The error code overload does not throw; a path that cannot be checked counts as absent, and
    // the packed level is used.
    if (std::filesystem::exists(saved, ec)) {
        engine::files::ReadResult r = engine::files::Read(saved, kMaxLevelFileBytes);
        if (r.ok())
            record = Parse(r.bytes, saved.string());
        else
            engine::LogError("puzzle ball: " + (r.error.empty() ? saved.string() + " cannot be read" : r.error));
        if (!record) engine::LogWarning("puzzle ball: playing the packed " + name + " instead");
    }
    if (!record) {
        std::optional<std::string> text = engine::files::ReadAsset(name);
        if (!text) {
            engine::LogError("puzzle ball: no level file " + name);
            return nullptr;
        }
        record = Parse(*text, name);
    }
    // Checks a record from either source. A saved file of the other mode ends in null, with no
    // second try at the packed one.
    if (record && record->mode != mode) {
        engine::LogError(std::string("puzzle ball: ") + name + " holds a level of the other mode");
        record = nullptr;
    }
    if (record) cache_[key] = record;
    return record;
}

void Utils::PutLevel(LevelMode mode, int world, int level, std::shared_ptr<Level> record) {
    // Whoever already holds the old record keeps it; only later GetLevel calls see the new one.
    cache_[std::make_tuple(static_cast<int>(mode), world, level)] = std::move(record);
}

void Utils::SetMusic(bool force) {
    // Becomes a Music::Type below, where 0 is None, so it has to end up as 1 or 2.
    int choice;
    if (lastMusicIndex == 0 || force) {
        choice = engine::Random::Range(1, 3);
    } else if (engine::Time::time() - lastMusicTime <= 30) {
        // The stored time stays as it was, so repeated calls do not prolong the wait: a track
        // chosen at 100 s is kept at 130 s and gives way to the other at 131 s.
        return;
    } else {
        choice = lastMusicIndex == 1 ? 2 : 1;
    }
    lastMusicIndex = choice;
    lastMusicTime = engine::Time::time();
    if (Music* m = Music::instance.get()) m->Play(static_cast<Music::Type>(choice));
}

void Utils::ResetForTests() {
    cache_.clear();
    lastMusicTime = 0;
    lastMusicIndex = 0;
    pendingSelectMessage.clear();
}

void CUtils::LoadScene(E_SceneType scene, bool fade) {
    if (fade)
        if (ScreenFader* f = ScreenFader::instance()) {
            f->GotoScene(scene);
            return;
        }
    engine::World::Get().LoadScene(ToString(scene));
}

int CUtils::IncreaseNumofEnterScene(const std::string& sceneName) {
    const std::string key = "numof_enter_scene_" + sceneName;
    const int n = ScrambledPrefs::GetInt(key, 0);
    // A first entry gives 0 + 1 = 1. A negative count, or one that would overflow, starts again at
    // 1.
    const int next = n < 0 || n == INT32_MAX ? 1 : n + 1;
    ScrambledPrefs::SetInt(key, next);
    return next;
}

}  // namespace MiniGames::PuzzleBall
