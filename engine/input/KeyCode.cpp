/*
 * Turns key names into KeyCode values and back. KeyFromName tries the patterns it can compute
 * first (one character, Alpha with a digit, F with a number) and then searches a table, ignoring
 * case; KeyName computes letters, digits and function keys and takes the rest from the same table.
 * Both rely on letters and digits carrying their ASCII values and on F1 to F12 being consecutive.
 * What neither knows comes back as None.
 */
#include "engine/input/KeyCode.h"

#include <cctype>
#include <utility>

#include <fmt/format.h>

namespace engine {
namespace {
struct Named { const char* name; KeyCode key; };
// Order matters where a key has two names: KeyName returns the first match, so Return stands
// before Enter and UpArrow before Up.
constexpr Named kNames[] = {
    {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab}, {"Return", KeyCode::Return},
    {"Enter", KeyCode::Return}, {"Escape", KeyCode::Escape}, {"Back", KeyCode::Escape},
    {"Space", KeyCode::Space}, {"Delete", KeyCode::Delete},
    {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow},
    {"Up", KeyCode::UpArrow}, {"Down", KeyCode::DownArrow}, {"Right", KeyCode::RightArrow},
    {"Left", KeyCode::LeftArrow}, {"Home", KeyCode::Home}, {"End", KeyCode::End},
    {"PageUp", KeyCode::PageUp}, {"PageDown", KeyCode::PageDown},
    {"LeftShift", KeyCode::LeftShift}, {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl}, {"RightControl", KeyCode::RightControl},
    {"LeftAlt", KeyCode::LeftAlt}, {"RightAlt", KeyCode::RightAlt},
};

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}
}  // namespace

KeyCode KeyFromName(std::string_view name) {
    if (name.size() == 1) {
        // The cast keeps a negative char, as in UTF-8 text, from reaching tolower, which is
        // undefined for it.
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(c);
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(c);
        if (c == ' ') return KeyCode::Space;
        return KeyCode::None;
    }
    // "Alpha7" gives the character '7', code 55, which is KeyCode::Alpha7.
    if (name.size() == 6 && SameNoCase(name.substr(0, 5), "alpha") && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(name[5]);
    // "F12" builds n as 1, then 12, and gives 282 + 12 - 1 = 293. "F0" and "F13" end as None; no
    // table name of this length starts with F, so none is cut off.
    if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return KeyCode::None;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
        return KeyCode::None;
    }
    for (const auto& n : kNames)
        if (SameNoCase(name, n.name)) return n.key;
    return KeyCode::None;
}

std::string KeyName(KeyCode key) {
    int k = static_cast<int>(key);
    if (k >= 'a' && k <= 'z') return std::string(1, static_cast<char>(k - 'a' + 'A'));
    // Gives the "Alpha7" form, which KeyFromName reads back to the same key.
    if (k >= '0' && k <= '9') return "Alpha" + std::string(1, static_cast<char>(k));
    if (k >= static_cast<int>(KeyCode::F1) && k <= static_cast<int>(KeyCode::F12))
        return fmt::format("F{}", k - static_cast<int>(KeyCode::F1) + 1);
    for (const auto& n : kNames)
        if (n.key == key) return n.name;
    return "None";
}

}  // namespace engine
