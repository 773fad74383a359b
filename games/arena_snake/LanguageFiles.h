#pragma once
// The menu manager's language-file tools, which nothing in the arena calls: the packed assets
// folder said in the log, and the language document read from the data folder (or, the first
// time, from the packed copy) and written back out as "newjson.txt".
#include <filesystem>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Brevan::Kesmiro::languagefiles {

// The document's place under the data folder, its packed copy and the copy written out.
inline constexpr const char* kDocument = "JSON/languageData.json";
inline constexpr const char* kWrittenOut = "newjson.txt";

// A language document's text as a document: a leading byte-order mark is skipped; a text that
// is no JSON reads as an empty document, with a warning.
nlohmann::json ReadDocument(std::string_view text);

// Logs the packed assets folder.
void ReadJson();
// Reads the document under `dataDir` into `json` when it is there; else leaves an empty file in
// its place and reads the packed copy. Then writes `json` to "newjson.txt" in `dataDir`.
void AndroidLoadJSON(const std::filesystem::path& dataDir, nlohmann::json& json);

}  // namespace Brevan::Kesmiro::languagefiles
