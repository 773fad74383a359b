// Any bytes as the language list and as every term table: the localisation package reads what
// it can, never crashes, and a language it lists can be made current and asked for terms.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/l10n/Localization.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::SetStderrLevel(static_cast<engine::LogLevel>(4)), true);
    (void)quiet;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::l10n::Init([&bytes](const std::string&) { return std::optional<std::string>(bytes); });
    for (const auto& language : engine::l10n::Languages()) {
        if (!engine::l10n::SetCurrentLanguage(language.name)) continue;
        (void)engine::l10n::TryTranslate("Tower/关卡 {0}");
        (void)engine::l10n::Translate(bytes.substr(0, 16));
    }
    return 0;
}
