/*
 * Turns an XML document of named strings into a key-to-text map and answers lookups from it.
 * LoadAsset reads a packed file and hands it to Parse, which logs problems and still returns a
 * table; Get is Find with a fallback.
 */
#include "engine/l10n/StringTable.h"

#include <pugixml.hpp>

#include "engine/data/Files.h"
#include "engine/log/Log.h"

namespace engine::l10n {

StringTable StringTable::Parse(std::string_view xml, const std::string& where) {
    StringTable t;
    pugi::xml_document doc;
    // No entity expansion beyond the XML built-ins; pugixml reads no external files.
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) {
        LogError(where + ": damaged XML (" + r.description() + " at byte " + std::to_string(r.offset) +
                 "); no strings");
        return t;
    }
    pugi::xml_node root = doc.child("resources");
    if (!root) {
        LogError(where + ": no <resources> element; no strings");
        return t;
    }
    for (pugi::xml_node s : root.children("string")) {
        pugi::xml_attribute name = s.attribute("name");
        if (!name || !*name.value()) {
            LogWarning(where + ": a <string> without a name; skipped");
            continue;
        }
        // emplace leaves an existing key alone, so the first of two equal names wins. An element
        // without text is stored as an empty string.
        if (!t.strings_.emplace(name.value(), s.text().get()).second)
            LogWarning(where + ": string " + std::string(name.value()) + " given twice; the first is kept");
    }
    return t;
}

std::optional<StringTable> StringTable::LoadAsset(const std::string& path) {
    auto text = files::ReadAsset(path + ".xml");
    // Nothing means a missing file only; a damaged one comes back from Parse as an empty table.
    if (!text) return std::nullopt;
    return Parse(*text, path);
}

const std::string* StringTable::Find(const std::string& key) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? nullptr : &it->second;
}

std::string StringTable::Get(const std::string& key, const std::string& fallback) const {
    const std::string* v = Find(key);
    // A key stored with an empty text counts as found, so the fallback is not used.
    return v ? *v : fallback;
}

}  // namespace engine::l10n
