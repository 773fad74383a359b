#pragma once
// Changing a text's case by Unicode's rules (ICU's case mapping): every script's letters, with
// their accents ("xây" -> "XÂY", "ß" -> "SS"), not only ASCII's.
#include <string>
#include <string_view>

namespace engine::text {

// The text in upper case; `language` ("vi", "tr") picks that language's own rules where it has
// any (Turkish dotted i), empty for the common ones. Malformed bytes pass through as they are.
std::string ToUpper(std::string_view utf8, const std::string& language = "");

}  // namespace engine::text
