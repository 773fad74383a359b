// Arbitrary bytes as 2048's stored best-score record (the text under "playerData2048"), and as the
// stored-settings file that holds it: never a crash; a record read is one the schema writes back
// the same, with every amount finite and within bounds.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "engine/data/Prefs.h"
#include "games/grid/game2048/PlayerState.h"
#include "games/grid/kit/GameSerializer.h"

namespace {

void Check(const PlayerData& d) {
    if (d.scores.size() > PlayerData::kMaxEntries) std::abort();
    for (size_t i = 0; i < d.scores.size(); ++i) {
        const ScoreAmount& s = d.scores[i];
        if (s.index != static_cast<int32_t>(i) || !std::isfinite(s.amount) || s.amount < 0 || s.amount > PlayerData::kMaxAmount)
            std::abort();
    }
    auto again = PlayerData::FromText(d.ToText());
    if (!again || again->ToText() != d.ToText()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto d = PlayerData::FromText(text)) Check(*d);

    auto values = engine::Prefs::Parse(text);
    if (!values) return 0;
    engine::Prefs::DeleteAll();
    for (const auto& [key, value] : *values) {
        if (const int* i = std::get_if<int>(&value)) engine::Prefs::SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value)) engine::Prefs::SetFloat(key, *f);
        else engine::Prefs::SetString(key, std::get<std::string>(value));
    }
    if (auto d = LudraGame::GameSerializer::Instance().GetElement<PlayerData>(PlayerData::kKey)) Check(*d);
    return 0;
}
