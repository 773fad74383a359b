/*
 * Keeps the grid games' records as text in the engine's preferences, through one shared instance.
 * The templates in the header read and write by way of SaveString and GetString, and turn to
 * Refused or Flawed when a stored text is not a whole record.
 */
#include "games/grid/kit/GameSerializer.h"

#include "core/helpers/DebugUtil.h"
#include "engine/data/Prefs.h"

namespace LudraGame {

GameSerializer& GameSerializer::Instance() {
    static GameSerializer serializer;
    return serializer;
}

void GameSerializer::SaveString(const std::string& key, const std::string& value) { engine::Prefs::SetString(key, value); }

std::string GameSerializer::GetString(const std::string& key) const { return engine::Prefs::GetString(key, ""); }

// Tells a key stored with an empty text from a key never stored, since GetString gives the empty
// text for both.
bool GameSerializer::HasText(const std::string& name) const { return engine::Prefs::HasKey(name); }

namespace {
std::string Shown(std::string_view text) {
    constexpr size_t kShown = 60;
    // Keeps the log line short: a text of 61 bytes is logged as its first 60 and three dots.
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    return shown;
}
}  // namespace

void GameSerializer::Refused(const std::string& name, std::string_view text) {
    DebugUtil::Warning("GameSerializer: \"" + name + "\" holds no readable record (" + Shown(text) + "); starting afresh");
}

void GameSerializer::Flawed(const std::string& name, std::string_view text, const std::string& kept) {
    DebugUtil::Warning("GameSerializer: \"" + name + "\" holds a record that cannot be read in full (" + Shown(text) +
                       "); reading \"" + kept + "\", and the settings file as it is is kept aside before it is stored again");
    engine::Prefs::KeepAsideBeforeReplacing(name);
}

}  // namespace LudraGame
