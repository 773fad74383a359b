#pragma once
// The localisation package: a list of languages and, per language, a table of terms
// ("Category/Key" -> text) packed with the app under l10n/.
//
// l10n/languages.json lists the languages:
//   {"languages": [{"name": "English (United States)", "code": "en-US", "enabled": true}, ...]}
// and l10n/<code>.json holds one language's terms as a flat object:
//   {"Tower/关卡 {0}": "Stage {0}", "超越了小伙伴": "Ahead of {0} of players", ...}
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::l10n {

struct Language {
    std::string name;  // "English (United States)"
    std::string code;  // "en-US"
    bool enabled = true;
};

// Reads a packed text file by relative path; nothing when it is missing.
using TextReader = std::function<std::optional<std::string>(const std::string& path)>;

// Loads the language list (through `reader`, by default the packed assets) and makes the
// desktop's language current when the list has it, else the first enabled one. Term tables load
// when first needed. Runs by itself on first use; a later call starts over.
void Init(TextReader reader = {});

const std::vector<Language>& Languages();
// The listed name of the enabled language that `name` means: an equal name or code first
// (ignoring case), then one equal once the region is dropped from both sides, so "English"
// finds "English (United States)" and "zh" finds "zh-CN". Disabled languages are skipped.
std::optional<std::string> FindLanguage(const std::string& name);
inline bool HasLanguage(const std::string& name) { return FindLanguage(name).has_value(); }

const std::string& CurrentLanguage();   // a listed name; empty when no language is enabled
std::string CurrentLanguageCode();
// Makes the language FindLanguage finds current; false (and no change) when it finds none.
bool SetCurrentLanguage(const std::string& name);

// The current language's text for a term. A term without a category that is not in the table
// as it stands is looked up by key in every category (first in the table's order).
std::optional<std::string> TryTranslate(const std::string& term);
// The same, or the term itself when the table lacks it (logged once per term and language).
std::string Translate(const std::string& term);

}  // namespace engine::l10n
