#pragma once
// The arena's own texts in eight languages, apart from the hall's message table: 48 rows,
// "lan_0" to "lan_47", of eight entries each in the order of the language numbers (0 Chinese,
// 1 English, 2 Russian, 3 French, 4 German, 5 Arabic, 6 Indonesian, 7 Spanish), read once from
// the packed "ArenaTexts.json". An entry that is missing, not a text, too long or holding tag
// brackets or control characters reads as the row's English entry (the Chinese one when the
// English entry is bad too), with one warning naming the rows mended.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Brevan::Kesmiro {

using TextRow = std::array<std::string, 8>;

class ArenaText {
public:
    static constexpr int kRows = 48;
    static constexpr int kLanguages = 8;
    static constexpr size_t kMaxEntryBytes = 400;

    // Row `row` of the packed table; an empty row for a number outside 0..47.
    static const TextRow& lan(int row);
    // The entry of a row in a language, or in English for a language outside 0..7.
    static const std::string& Text(int row, int language);
    static const std::string& English(int row) { return Text(row, 1); }

    // The 48 rows of a table file; every row of a text that is not a table is empty.
    static std::vector<TextRow> Parse(std::string_view json);
    // How many times the packed table was read (it is read on first use): what was built from its
    // texts stands while this stays the same.
    static uint64_t Loads();
    // Reads the packed table again on next use (tests).
    static void ResetForTests();
};

// The host's phone-language answer as a language number: "0" to "7" give 0 to 7, any other text
// English (1).
int LanguageOfHostAnswer(const std::string& langNum);

}  // namespace Brevan::Kesmiro
