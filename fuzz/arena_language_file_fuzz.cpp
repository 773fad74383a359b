// Arbitrary bytes as the arena's language document (the language-file tools' copy in the data
// folder or the packed one): it always reads as a document, and what is written out of it reads
// again.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "games/arena_snake/LanguageFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json doc = Brevan::Kesmiro::languagefiles::ReadDocument(text);
    if (doc.is_discarded()) std::abort();
    const std::string out = doc.dump();
    if (nlohmann::json::parse(out, nullptr, false).is_discarded()) std::abort();
    return 0;
}
