/*
 * Looks up texts by term in the current language, from JSON files read through a replaceable
 * reader. All state sits in one State that the public calls reach through Ready, so the first of
 * them loads the language list. Init fills the list and picks the current language by name;
 * TryTranslate turns that name back into a Language and reads its term table when first needed.
 * Nothing is locked, so calls must not overlap between threads.
 */
#include "engine/l10n/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/data/Files.h"
#include "engine/log/Log.h"

namespace engine::l10n {

namespace {
using Table = std::vector<std::pair<std::string, std::string>>;  // term, text; in file order

struct State {
    bool initialized = false;
    TextReader reader;
    std::vector<Language> languages;
    std::string current;
    std::map<std::string, Table> tables;  // by language code
    std::set<std::string> reportedMissing;
};
State& S() {
    static State* s = new State();
    return *s;
}
State& Ready() {
    if (!S().initialized) Init();
    return S();
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// "English (United States)" -> "english"; "zh-CN" / "zh_CN.UTF-8" -> "zh".
std::string WithoutRegion(const std::string& s) {
    // find gives npos, the largest value, when nothing matches, so min picks the bracket form that
    // occurs and the whole text stays when neither does.
    std::string out = s.substr(0, std::min(s.find(" ("), s.find('(')));
    out = out.substr(0, out.find_first_of("-_."));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return Lower(out);
}

const Language* Listed(const std::string& name) {
    for (auto& l : S().languages)
        if (l.name == name) return &l;
    return nullptr;
}

const Table& TableOf(const Language& lang) {
    auto& s = S();
    if (auto it = s.tables.find(lang.code); it != s.tables.end()) return it->second;
    // The empty entry is made before reading, so a missing or damaged table is tried and logged
    // once, not at each lookup. Map nodes stay put, so the returned reference holds until Init
    // clears the tables.
    Table& t = s.tables[lang.code];
    std::string path = "l10n/" + lang.code + ".json";
    auto text = s.reader(path);
    if (!text) {
        LogWarning("l10n: no term table " + path);
        return t;
    }
    // ordered_json keeps the file's order, which decides key-only lookups in TryTranslate. With
    // exceptions off, a syntax error gives a discarded value, which is no object.
    auto j = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        LogError("l10n: " + path + " is not a JSON object of terms; the language has no terms");
        return t;
    }
    for (auto& [term, value] : j.items())
        if (value.is_string()) t.emplace_back(term, value.get<std::string>());
        else LogWarning("l10n: " + path + ": term " + term + " is not a text; skipped");
    return t;
}
}  // namespace

void Init(TextReader reader) {
    auto& s = S();
    s = State{};
    // Set before FindLanguage runs below; otherwise its Ready call would enter Init again without
    // end.
    s.initialized = true;
    s.reader = reader ? std::move(reader) : TextReader([](const std::string& p) { return files::ReadAsset(p); });
    auto text = s.reader("l10n/languages.json");
    if (!text) {
        LogError("l10n: l10n/languages.json is missing; no languages");
        return;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("languages") || !j["languages"].is_array()) {
        LogError("l10n: l10n/languages.json is damaged; no languages");
        return;
    }
    for (auto& e : j["languages"]) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("code") || !e["code"].is_string()) {
            LogWarning("l10n: a language entry without a name and a code; skipped");
            continue;
        }
        Language l{e["name"].get<std::string>(), e["code"].get<std::string>(), true};
        if (e.contains("enabled") && e["enabled"].is_boolean()) l.enabled = e["enabled"].get<bool>();
        // The code becomes part of a file path in TableOf, so separators and parent steps are
        // refused.
        if (l.code.find('/') != std::string::npos || l.code.find("..") != std::string::npos) {
            LogWarning("l10n: language code " + l.code + " is not a plain code; skipped");
            continue;
        }
        s.languages.push_back(std::move(l));
    }
    // The first variable that is set and not empty decides alone: with LC_ALL=C and
    // LANG=zh_CN.UTF-8 only "C" is looked up, and without a match the first enabled language is
    // taken.
    std::string desktop;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) {
            desktop = v;
            break;
        }
    if (auto found = desktop.empty() ? std::nullopt : FindLanguage(desktop)) {
        s.current = *found;
    } else {
        for (auto& l : s.languages)
            if (l.enabled) {
                s.current = l.name;
                break;
            }
    }
}

const std::vector<Language>& Languages() { return Ready().languages; }

std::optional<std::string> FindLanguage(const std::string& name) {
    auto& s = Ready();
    std::string lower = Lower(name);
    for (auto& l : s.languages)
        if (l.enabled && (Lower(l.name) == lower || Lower(l.code) == lower)) return l.name;
    // With zh-CN listed before zh-TW, "zh-TW" has already matched its own code above; a bare "zh"
    // gets here and takes zh-CN, the first in list order.
    std::string base = WithoutRegion(name);
    if (base.empty()) return std::nullopt;
    for (auto& l : s.languages)
        if (l.enabled && (WithoutRegion(l.name) == base || WithoutRegion(l.code) == base)) return l.name;
    return std::nullopt;
}

const std::string& CurrentLanguage() { return Ready().current; }

std::string CurrentLanguageCode() {
    const Language* l = Listed(CurrentLanguage());
    return l ? l->code : std::string();
}

bool SetCurrentLanguage(const std::string& name) {
    auto found = FindLanguage(name);
    if (!found) {
        LogInfo("l10n: no language " + name + "; current language stays " + Ready().current);
        return false;
    }
    S().current = *found;
    return true;
}

std::optional<std::string> TryTranslate(const std::string& term) {
    Ready();
    const Language* lang = Listed(S().current);
    if (!lang) return std::nullopt;
    const Table& t = TableOf(*lang);
    for (auto& [k, v] : t)
        if (k == term) return v;
    if (term.find('/') == std::string::npos) {
        // For a key "Tower/Start" the part after the first slash, "Start", is compared. A key with
        // two slashes is not found this way, as its remainder still holds a slash and the term has
        // none.
        for (auto& [k, v] : t)
            if (auto slash = k.find('/'); slash != std::string::npos && k.compare(slash + 1, std::string::npos, term) == 0)
                return v;
    }
    return std::nullopt;
}

std::string Translate(const std::string& term) {
    if (auto v = TryTranslate(term)) return *v;
    auto& s = S();
    // insert reports true only for a new pair, so repeated misses stay quiet until Init empties
    // the set.
    if (s.reportedMissing.insert(s.current + "\n" + term).second)
        LogWarning("l10n: no translation of " + term + " in " + s.current);
    return term;
}

}  // namespace engine::l10n
