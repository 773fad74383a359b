/*
 * Turns UTF-8 text into upper case with ICU by the rules of the given language, so that Turkish
 * "i" becomes a dotted capital. When ICU fails, the text comes back unchanged.
 */
#include "engine/text/Case.h"

#include <unicode/ucasemap.h>
#include <unicode/utypes.h>

#include <climits>
#include <memory>

namespace engine::text {

std::string ToUpper(std::string_view utf8, const std::string& language) {
    // ICU counts in 32-bit integers, and the limit leaves room for the result to grow.
    if (utf8.empty() || utf8.size() > INT32_MAX / 4) return std::string(utf8);
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<UCaseMap, void (*)(UCaseMap*)> map(ucasemap_open(language.c_str(), 0, &err), ucasemap_close);
    if (U_FAILURE(err) || !map) return std::string(utf8);
    std::string out(utf8.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        err = U_ZERO_ERROR;
        int32_t n = ucasemap_utf8ToUpper(map.get(), out.data(), static_cast<int32_t>(out.size()), utf8.data(),
                                         static_cast<int32_t>(utf8.size()), &err);
        // On overflow n is the length needed, so the second attempt has room. Growth is real: "ŉ"
        // goes from two bytes to three.
        if (err == U_BUFFER_OVERFLOW_ERROR) {
            out.assign(static_cast<size_t>(n) + 1, '\0');
            continue;
        }
        if (U_FAILURE(err)) return std::string(utf8);
        out.resize(static_cast<size_t>(n));
        return out;
    }
    return std::string(utf8);
}

}  // namespace engine::text
