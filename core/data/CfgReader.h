#pragma once
// Comma-separated tables packed with the app under "Cfg/". Line 0 names the columns, line 1 is a
// comment, line 2 holds each column's default (used for empty cells), then one row per line; the
// text after the last line feed is not a row, so a table ends with a line feed. Cells are
// trimmed; there is no quoting. One column is "ID", the key of its row. A row with too few cells
// and a table without an "ID" column are skipped with a log line.
#include <map>
#include <string>
#include <string_view>

namespace CfgData {

// Column name -> row id -> cell text.
using DicContent = std::map<std::string, std::map<std::string, std::string>>;

class CfgReader {
public:
    // Reads "Cfg/" + cfgName; an empty table (and a log line) when the asset is missing.
    static DicContent LoadCfgDataFormCSV(const std::string& cfgName);
    // The cell of column `keyName` in the row whose id is `id` in decimal. Throws
    // std::out_of_range for a column or id the table lacks.
    static const std::string& ReadCfg(const std::string& keyName, int id, const DicContent& dicCfgData);
    // Parses a table's text; `cfgName` only names the table in log lines.
    static DicContent Parse(std::string_view content, const std::string& cfgName);
};

}  // namespace CfgData
