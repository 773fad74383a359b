// Label markup and layout on arbitrary bytes: never crashes, spans never repeat a colour, and
// the visible text never grows beyond the input (replacement marks aside).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "engine/text/RichText.h"
#include "engine/text/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::SetStderrLevel(engine::LogLevel::Error), true);
    (void)quiet;
    std::string input(reinterpret_cast<const char*>(data), size);
    auto spans = engine::text::ParseRichText(input, engine::Color::White());
    size_t total = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].text.empty()) std::abort();
        if (i > 0 && spans[i].color == spans[i - 1].color) std::abort();
        total += spans[i].text.size();
    }
    if (total > input.size()) std::abort();
    if (size <= 512) {
        engine::text::TextStyle style;
        style.size = 12 + (size % 5) * 4;
        style.width = size % 3 == 0 ? 0.0f : 60.0f + size % 97;
        style.align = static_cast<engine::text::Align>(size % 9);
        auto layout = engine::text::Measure(input, style);
        if (layout.plain.size() > 3 * input.size()) std::abort();
        for (auto& line : layout.lines)
            if (line.begin > line.end || line.end > layout.plain.size()) std::abort();
    }
    return 0;
}
