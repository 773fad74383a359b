#pragma once
// The grid games' stored records: each record is written as text in the stored settings under
// its name, in a fixed text schema of the record's own (T::ToText, read back by T::FromText,
// which accepts exactly that schema, or else by T::ReadablePart, what can be read of it). No
// general object reader runs on stored text.
#include <optional>
#include <string>
#include <string_view>

namespace LudraGame {

class GameSerializer {
public:
    static GameSerializer& Instance();

    // The text under a key of the stored settings; the empty text when none is stored.
    void SaveString(const std::string& key, const std::string& value);
    std::string GetString(const std::string& key) const;

    // Writes the record's text under `name`; the settings reach the disk with the next save.
    template <class T>
    void SaveElement(const T& element, const std::string& name) {
        SaveString(name, element.ToText());
    }
    // The record stored under `name`; nothing when none is stored. A stored text that is not
    // exactly such a record reads as far as it can (T::ReadablePart), with a warning, and the
    // text is kept aside with the settings file before the record replaces it.
    template <class T>
    std::optional<T> GetElement(const std::string& name) const {
        std::string text = GetString(name);
        if (text.empty()) {
            if (HasText(name)) Refused(name, "no text");
            return std::nullopt;
        }
        if (std::optional<T> r = T::FromText(text)) return r;
        T part = T::ReadablePart(text);
        Flawed(name, text, part.ToText());
        return part;
    }

private:
    bool HasText(const std::string& name) const;
    static void Refused(const std::string& name, std::string_view text);
    static void Flawed(const std::string& name, std::string_view text, const std::string& kept);
};

}  // namespace LudraGame
