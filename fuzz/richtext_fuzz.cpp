// Label markup and layout on arbitrary bytes: never crashes, spans never repeat a colour, the
// visible text never grows beyond the input (replacement marks aside), and each line's pieces in
// display order cover the line's text exactly once, whatever its directions.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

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
        style.natural = size % 2 == 0;
        auto layout = engine::text::Measure(input, style);
        if (layout.plain.size() > 3 * input.size()) std::abort();
        for (auto& line : layout.lines) {
            if (line.begin > line.end || line.end > layout.plain.size()) std::abort();
            std::vector<std::pair<size_t, size_t>> pieces;
            for (auto& p : line.pieces) pieces.emplace_back(p.begin, p.end);
            std::sort(pieces.begin(), pieces.end());
            size_t at = line.begin;
            for (auto& [b, e] : pieces) {
                if (b != at || e < b) std::abort();
                at = e;
            }
            if (!pieces.empty() && at != line.end) std::abort();
        }
    }
    return 0;
}
