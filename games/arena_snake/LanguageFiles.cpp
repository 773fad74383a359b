/*
 * Loads the language document from the data folder or the packed assets and writes the result back
 * out. Both sources pass through ReadDocument, so bad text ends as an empty object instead of an
 * exception.
 */
#include "games/arena_snake/LanguageFiles.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/data/Files.h"
#include "engine/log/Log.h"

namespace Brevan::Kesmiro::languagefiles {

namespace fs = std::filesystem;

nlohmann::json ReadDocument(std::string_view text) {
    // The packed copy starts with a byte-order mark; only that mark is skipped, never a document's
    // own first bytes.
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.substr(0, kMark.size()) == kMark) text.remove_prefix(kMark.size());
    // The last argument turns exceptions off; bad text comes back as a discarded value, tested
    // next.
    auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        engine::LogWarning("arena: the language document is not JSON; reading an empty document");
        return nlohmann::json::object();
    }
    return doc;
}

void ReadJson() { engine::LogInfo(engine::files::AssetsDir().string()); }

void AndroidLoadJSON(const fs::path& dataDir, nlohmann::json& json) {
    const fs::path file = dataDir / kDocument;
    std::error_code ec;
    // With the error code given, a failed check does not throw and counts as no file.
    if (fs::exists(file, ec)) {
        // An unreadable file becomes empty text, which is not JSON, so the caller's old content is
        // still replaced.
        json = ReadDocument(engine::files::ReadFile(file).value_or(std::string()));
    } else {
        fs::create_directories(file.parent_path(), ec);
        engine::files::WriteAtomic(file, "");
        auto packed = engine::files::ReadAsset(kDocument);
        if (packed) {
            json = ReadDocument(*packed);
        } else {
            engine::LogWarning(std::string("arena: no packed \"") + kDocument + "\"; reading an empty document");
            json = nlohmann::json::object();
        }
    }
    engine::files::WriteAtomic(dataDir / kWrittenOut, json.dump());
}

}  // namespace Brevan::Kesmiro::languagefiles
