/*
 * Loads a JSON text table on first use and answers lookups by row and language with references
 * into it. Parse gives the full number of rows whatever the input, filling bad entries from the
 * same row, so lookups only have to check their row and language numbers. The references last
 * until ResetForTests drops the rows.
 */
#include "games/arena_snake/ArenaText.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/data/Files.h"
#include "engine/log/Log.h"

namespace Brevan::Kesmiro {

namespace {
std::unique_ptr<std::vector<TextRow>>& Slot() {
    static std::unique_ptr<std::vector<TextRow>> rows;
    return rows;
}
uint64_t g_loads = 0;

bool Plain(const nlohmann::json& v) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty() || s.size() > ArenaText::kMaxEntryBytes) return false;
    // The bytes are read as unsigned because UTF-8 bytes from 0x80 up could otherwise be negative
    // and fail the test against 0x20.
    for (unsigned char c : s)
        if (c == '<' || c == '>' || c == 0x7F || (c < 0x20 && c != '\n' && c != '\t')) return false;
    return true;
}

const std::vector<TextRow>& Rows() {
    auto& slot = Slot();
    if (!slot) {
        auto text = engine::files::ReadAsset("ArenaTexts.json");
        if (!text) engine::LogError("arena: the text table \"ArenaTexts.json\" is missing");
        // A missing asset is parsed as empty text and still fills the slot, so the error is logged
        // once rather than at every lookup.
        slot = std::make_unique<std::vector<TextRow>>(ArenaText::Parse(text ? *text : std::string_view()));
        ++g_loads;
    }
    return *slot;
}
}  // namespace

std::vector<TextRow> ArenaText::Parse(std::string_view json) {
    std::vector<TextRow> rows(kRows);
    if (json.empty()) return rows;
    // With exceptions turned off, broken JSON gives a discarded value, which the object check
    // below also catches.
    auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (!doc.is_object()) {
        engine::LogError("arena: the text table is not a table of rows");
        return rows;
    }
    std::string mended;
    for (int r = 0; r < kRows; ++r) {
        const std::string key = "lan_" + std::to_string(r);
        auto it = doc.find(key);
        // A row that is absent or not an array stays null, so entry finds nothing and its strings
        // stay empty.
        const nlohmann::json* row = it != doc.end() && it->is_array() ? &*it : nullptr;
        auto entry = [&](int i) -> const nlohmann::json* {
            return row && static_cast<size_t>(i) < row->size() && Plain((*row)[static_cast<size_t>(i)])
                       ? &(*row)[static_cast<size_t>(i)]
                       : nullptr;
        };
        const nlohmann::json* zh = entry(0);
        const nlohmann::json* en = entry(1);
        const nlohmann::json* fallback = en ? en : zh;
        bool bad = false;
        for (int i = 0; i < kLanguages; ++i) {
            const nlohmann::json* e = entry(i);
            if (!e) {
                bad = true;
                e = fallback;
            }
            // When English and Chinese are both bad, the other languages keep their own good
            // entries and the bad ones stay empty.
            if (e) rows[static_cast<size_t>(r)][static_cast<size_t>(i)] = e->get<std::string>();
        }
        if (bad) mended += (mended.empty() ? "" : ", ") + key;
    }
    if (!mended.empty()) engine::LogWarning("arena: text table rows with missing or damaged entries: " + mended);
    return rows;
}

const TextRow& ArenaText::lan(int row) {
    // Static, so the returned reference outlives the call.
    static const TextRow empty{};
    const auto& rows = Rows();
    return row >= 0 && row < kRows ? rows[static_cast<size_t>(row)] : empty;
}

const std::string& ArenaText::Text(int row, int language) {
    const TextRow& r = lan(row);
    return r[static_cast<size_t>(language >= 0 && language < kLanguages ? language : 1)];
}

uint64_t ArenaText::Loads() {
    // Loads first, so a first call returns 1 and not 0.
    Rows();
    return g_loads;
}

void ArenaText::ResetForTests() { Slot().reset(); }

int LanguageOfHostAnswer(const std::string& langNum) {
    // "7" gives 7, while "8", "07" and an empty text give English.
    if (langNum.size() == 1 && langNum[0] >= '0' && langNum[0] <= '7') return langNum[0] - '0';
    return 1;
}

}  // namespace Brevan::Kesmiro
