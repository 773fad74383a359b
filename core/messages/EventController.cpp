/*
 * Supplies the readable names in the bus's error texts. Message ids become member names or
 * numbers, while type names go through Demangle to form a full signature, which ShortOf trims for
 * the message about a mismatched add.
 */
#include "core/messages/EventController.h"

#include <cxxabi.h>

#include <cstdlib>

#include "core/kit/EnumNames.h"

namespace GameCore {
namespace {
constexpr auto kMessageNames = Kit::NameTable<EMessageType>({
    {EMessageType::None, "None"},
    {EMessageType::ShowPassTip, "ShowPassTip"},
    {EMessageType::ShowErrorTip, "ShowErrorTip"},
    {EMessageType::InitCoin, "InitCoin"},
    {EMessageType::UnLockedGame, "UnLockedGame"},
    {EMessageType::LockedGame, "LockedGame"},
    {EMessageType::ShowTip, "ShowTip"},
    {EMessageType::CloseTip, "CloseTip"},
    {EMessageType::InitSignUI, "InitSignUI"},
    {EMessageType::InitShopCoin, "InitShopCoin"},
    {EMessageType::InitLookAdCount, "InitLookAdCount"},
    {EMessageType::InitShareCount, "InitShareCount"},
    {EMessageType::InitTipButtonText, "InitTipButtonText"},
    {EMessageType::ShowDialog, "ShowDialog"},
    {EMessageType::UpdateSettingUI, "UpdateSettingUI"},
    {EMessageType::TipSetactive, "TipSetactive"},
});
}  // namespace

const char* ToString(EMessageType id) {
    if (const char* n = kMessageNames.Find(id)) return n;
    // The text needs storage that outlives the call. The pointer stays good until the same thread
    // converts another id that has no name.
    static thread_local std::string number;
    number = kMessageNames.Name(id);
    return number.c_str();
}
}  // namespace GameCore


namespace bus_detail {
std::string Demangle(const char* mangled) {
    int status = 0;
    // The result is allocated with malloc, hence the free below. On failure the mangled name is
    // used as it is.
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string s = status == 0 && out ? out : mangled;
    std::free(out);
    // The standard library's long spellings read badly in an error text.
    const std::string longString = "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
    for (size_t p; (p = s.find(longString)) != std::string::npos;) s.replace(p, longString.size(), "std::string");
    return s;
}

std::string ShortOf(const std::string& full) {
    // "Callback<std::string, std::function<void ()> >" -> "Callback<string, function>"
    std::string out;
    size_t open = full.find('<');
    if (open == std::string::npos) return full;
    out = full.substr(0, open) + "<";
    // The last '>' closes the outer list, so nested brackets stay inside inner.
    std::string inner = full.substr(open + 1, full.rfind('>') - open - 1);
    int depth = 0;
    std::string part;
    bool first = true;
    auto flush = [&] {
        size_t b = part.find_first_not_of(' ');
        // A blank part adds nothing, so "Callback<>" comes out unchanged.
        if (b == std::string::npos) { part.clear(); return; }
        part = part.substr(b);
        size_t lt = part.find('<');
        // Template arguments are cut before the search for "::". For "std::function<void
        // (std::string)>" this leaves "std::function" and then "function"; searching the whole
        // part would give "string)>".
        std::string head = part.substr(0, lt);
        size_t colon = head.rfind("::");
        if (colon != std::string::npos) head = head.substr(colon + 2);
        while (!head.empty() && head.back() == ' ') head.pop_back();
        out += (first ? "" : ", ") + head;
        first = false;
        part.clear();
    };
    for (char c : inner) {
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        // Only a comma outside all brackets separates arguments; one inside "std::map<int, int>"
        // is met at depth 1 and kept.
        if (c == ',' && depth == 0) flush();
        else part += c;
    }
    flush();
    return out + ">";
}
}  // namespace bus_detail
