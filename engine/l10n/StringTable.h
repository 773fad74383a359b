#pragma once
// The window toolkit's string source: one language's texts by key, read from an XML table packed
// under "Languages/":
//   <resources>
//     <string name="UIMain.LabelTip">Tap to start</string>
//   </resources>
// Anything else in the file is ignored. A damaged file is logged and gives an empty table.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::l10n {

class StringTable {
public:
    // `where` names the source in log lines.
    static StringTable Parse(std::string_view xml, const std::string& where = "string table");
    // Reads the packed asset `path` + ".xml" (e.g. "Languages/English"); nothing when it does
    // not exist, so the caller can keep its current source and look again later.
    static std::optional<StringTable> LoadAsset(const std::string& path);

    // The text for a key, or null.
    const std::string* Find(const std::string& key) const;
    std::string Get(const std::string& key, const std::string& fallback = {}) const;
    size_t size() const { return strings_.size(); }
    bool empty() const { return strings_.empty(); }
    const std::map<std::string, std::string>& strings() const { return strings_; }

private:
    std::map<std::string, std::string> strings_;
};

}  // namespace engine::l10n
