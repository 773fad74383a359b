/*
 * Supplies snake names, the human's from the stored settings and a bot's from a fixed table of
 * phrases. Typed text passes through CleanName before setPlayerName stores it, and again when
 * getPlayerName reads it back, so a setting altered elsewhere is still filtered. Start replaces
 * the built-in default name with lan_36(), so a fallback taken earlier gives the built-in one.
 */
#include "games/arena_snake/NameScript.h"

#include <cstdint>

#include "engine/data/Prefs.h"
#include "engine/log/Log.h"
#include "games/arena_snake/RandomSource.h"
#include "games/arena_snake/Seams.h"

namespace Brevan::Kesmiro {

namespace {
constexpr const char* kKey = "playerName";
// Counted in code points, not bytes: sixteen three-byte Chinese characters take 48 bytes and still
// fit.
constexpr size_t kMaxChars = 16;

std::vector<std::string> Combine(const std::vector<std::string>& a, const std::vector<std::string>& b, const char* glue) {
    std::vector<std::string> out;
    out.reserve(a.size() * b.size());
    for (const auto& x : a)
        for (const auto& y : b) out.push_back(x + glue + y);
    return out;
}
}  // namespace

const std::vector<std::string>& nameScript::textList_1() {
    // 19 x 6 = 114 phrases.
    static const std::vector<std::string> list = Combine(
        {"小蛇", "胖蛇", "懒蛇", "馋蛇", "呆蛇", "乖蛇", "花蛇", "酷蛇", "萌蛇", "皮蛇", "憨蛇", "飞蛇", "笨蛇", "暖蛇", "乐蛇", "闹蛇",
         "慢蛇", "快蛇", "甜蛇"},
        {"爱吃西瓜", "不想长大", "在绕圈圈", "追着尾巴", "偷偷打盹", "数着豆子"}, "");
    return list;
}

const std::vector<std::string>& nameScript::textList() {
    // 24 x 21 = 504 handles.
    static const std::vector<std::string> list = Combine(
        {"Swift", "Lucky", "Sneaky", "Happy", "Silent", "Cosmic", "Rapid", "Fuzzy", "Mighty", "Sleepy", "Brave", "Jolly", "Crispy",
         "Lazy", "Noisy", "Shiny", "Grumpy", "Frosty", "Spicy", "Dizzy", "Clever", "Wobbly", "Zesty", "Gentle"},
        {"Noodle", "Viper", "Pixel", "Comet", "Pickle", "Biscuit", "Rocket", "Mango", "Otter", "Wizard", "Pepper", "Tiger", "Donut",
         "Panda", "Falcon", "Muffin", "Ninja", "Walrus", "Cactus", "Turnip", "Badger"},
        "");
    return list;
}

std::string CleanName(const std::string& name) {
    std::string out;
    size_t chars = 0;
    const auto* s = reinterpret_cast<const unsigned char*>(name.data());
    const size_t n = name.size();
    for (size_t i = 0; i < n && chars < kMaxChars;) {
        unsigned char c = s[i];
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length test comes first, so a sequence cut off by the end of the string is refused
        // before its absent bytes are read.
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xC0) == 0x80;
        if (ok && len > 1) {
            // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
            uint32_t cp = len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
            // Each continuation byte adds six bits: E5 B0 8F starts at 5, becomes 0x170, then
            // 0x5C0F, which is 小. C0 AF would give 0x2F from two bytes, so it is refused as
            // overlong.
            for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (s[i + k] & 0x3Fu);
            ok = !(len == 2 && cp < 0x80) && !(len == 3 && cp < 0x800) && !(len == 4 && cp < 0x10000) &&
                 !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF;
        }
        if (!ok) {
            // Only one byte is skipped, so a good character right after a broken lead byte is
            // still found.
            ++i;
            continue;
        }
        if (len == 1 && (c < 0x20 || c == 0x7F || c == '<' || c == '>')) {
            ++i;
            continue;
        }
        out.append(name, i, len);
        ++chars;
        i += len;
    }
    // Trimming follows the cap, so leading spaces use up places: three spaces and sixteen letters
    // leave thirteen letters.
    size_t b = out.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    size_t e = out.find_last_not_of(' ');
    return out.substr(b, e - b + 1);
}

void nameScript::Start() {
    playerDefaultName = lan_36();
    if (fillNameText) {
        std::string stored = getPlayerName();
        // A name equal to the default leaves the field empty, and setPlayerName ignores blank
        // text, so the default is not saved by accident.
        fillNameText(stored == playerDefaultName ? std::string() : stored);
    }
}

std::string nameScript::getPlayerName() const {
    if (!engine::Prefs::HasKey(kKey)) return playerDefaultName;
    const std::string stored = engine::Prefs::GetString(kKey, "");
    std::string clean = CleanName(stored);
    // The stored value is left as it is, so the warning comes again at each read until a new name
    // is saved.
    if (clean != stored) {
        engine::LogWarning("stored playerName is not a plain name; " +
                           std::string(clean.empty() ? "the default name is used" : "it is shown cleaned"));
    }
    return clean.empty() ? playerDefaultName : clean;
}

void nameScript::setPlayerName() {
    if (!nameText) return;
    std::string typed = CleanName(nameText());
    if (typed.empty()) return;
    engine::Prefs::SetString(kKey, typed);
    engine::Prefs::Save();
}

std::string nameScript::getRandomName(bool isPlayer, RandomSource& random) const {
    if (isPlayer) return getPlayerName();
    return randomBotName(random);
}

const std::string& nameScript::randomBotName(RandomSource& random) const {
    static const std::string none;
    const auto& list = textList_1();
    int i = random.Range(0, static_cast<int>(list.size()));
    // A draw outside the table gives an empty name. Both results are statics, so the returned
    // reference stays valid.
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : none;
}

}  // namespace Brevan::Kesmiro
