/*
 * Turns comma-separated text into a map of column name to row id to cell text. LoadCfgDataFormCSV
 * reads the asset and passes its text to Parse, which splits it into lines and cells, finds the ID
 * column, collects the defaults and then fills the rows; ReadCfg looks cells up in the result.
 * Problems with the text are logged and give an empty or shorter table, while a failed lookup
 * throws.
 */
#include "core/data/CfgReader.h"

#include <vector>

#include "core/helpers/DebugUtil.h"
#include "engine/data/Files.h"

namespace CfgData {
namespace {

// The result is a view into `s`, so it is valid only as long as the underlying text; Parse copies
// it into strings before storing.
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// Empty pieces are kept: "a,,b" gives three pieces, "a," gives two, and an empty text gives one
// empty piece.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t p = s.find(sep, start);
        if (p == std::string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, p - start));
        start = p + 1;
    }
}

}  // namespace

DicContent CfgReader::Parse(std::string_view content, const std::string& cfgName) {
    DicContent table;
    std::vector<std::string_view> lines = Split(content, '\n');
    const size_t n = lines.size();
    // Fewer than two pieces means the text holds no line feed at all.
    if (n < 2) {
        DebugUtil::Error("Cfg/" + cfgName + ": no header line");
        return table;
    }
    std::vector<std::string_view> header = Split(lines[0], ',');
    const size_t c = header.size();
    // Column name -> cell index; a repeated name takes the later column.
    std::map<std::string, size_t> columns;
    for (size_t j = 0; j < c; ++j) columns[std::string(Trim(header[j]))] = j;
    auto idColumn = columns.find("ID");
    if (idColumn == columns.end()) {
        DebugUtil::Error("Cfg/" + cfgName + ": the table has no ID column");
        return table;
    }
    std::vector<std::string> defaults(c);
    if (n >= 4) {  // line 2 exists and is not the piece after the last line feed
        std::vector<std::string_view> cells = Split(lines[2], ',');
        if (cells.size() < c) DebugUtil::Error("Cfg/" + cfgName + ": line 2 has fewer defaults than columns");
        for (size_t j = 0; j < c && j < cells.size(); ++j) defaults[j] = std::string(Trim(cells[j]));
    }
    // Every column gets an entry even when no row follows, so ReadCfg then fails on the id and not
    // on the column.
    for (auto& [name, j] : columns) table[name];
    // Rows are lines 3 to n - 2: the piece after the last line feed is never a row.
    for (size_t i = 3; i + 1 < n; ++i) {
        std::vector<std::string_view> cells = Split(lines[i], ',');
        if (cells.size() < c) {
            DebugUtil::Error("Cfg/" + cfgName + ": line " + std::to_string(i) + " has " + std::to_string(cells.size()) +
                             " cells, expected " + std::to_string(c) + "; skipped");
            continue;
        }
        // Cells beyond the header's width are never asked for, so a longer row is accepted and its
        // surplus ignored.
        auto cell = [&](size_t j) {
            std::string v(Trim(cells[j]));
            return v.empty() ? defaults[j] : v;
        };
        // The id also falls back to its column's default when empty. A later row with the same id
        // overwrites the earlier one.
        std::string id = cell(idColumn->second);
        for (auto& [name, j] : columns) table[name][id] = cell(j);
    }
    return table;
}

DicContent CfgReader::LoadCfgDataFormCSV(const std::string& cfgName) {
    std::optional<std::string> text = engine::files::ReadAsset("Cfg/" + cfgName);
    if (!text) {
        DebugUtil::Error("Cfg/" + cfgName + " not found");
        return {};
    }
    return Parse(*text, cfgName);
}

// The returned reference points into `dicCfgData`, so the table must outlive it. Ids match as
// text: id 7 finds the row "7" but not "007".
const std::string& CfgReader::ReadCfg(const std::string& keyName, int id, const DicContent& dicCfgData) {
    return dicCfgData.at(keyName).at(std::to_string(id));
}

}  // namespace CfgData
