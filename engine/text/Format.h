#pragma once
// Numbers and texts in composite formats, the way every label, panel and timer writes them:
//
//   engine::text::Format("{0:0.0}", 37.34f)        // "37.3"
//   engine::text::Format("{0:00}:{1:00}", 3.0, 7.6) // "03:08"
//   engine::text::Format("{0:D2}/{1}", 5, "x")      // "05/x"
//   engine::text::FormatNumber(1234567, "N0")       // "1,234,567"
//
// Always the invariant culture: '.' for decimals, ',' for groups, "-" for negatives. Reals are
// first taken to 15 significant digits (7 for a float), then rounded at the pattern's last digit
// with halves away from zero: 0.25 gives "0.3", 2.5 gives "3", -2.5 gives "-3" (printf's "%.1f"
// gives "0.2"). A value that rounds to zero has no minus sign.
//
// Item syntax: {index[,alignment][:format]}; "{{" and "}}" are braces. An item that does not
// parse, or names an argument that was not passed, stays in the text as written.
//
// Formats: standard ones are a letter and an optional precision: D (whole digits, zero-padded),
// F (fixed decimals, default 2), N (fixed with groups, default 2), P (percent, "12.50 %"),
// E (scientific, "1.234560E+003"), X (hexadecimal), G and R (shortest text that reads back the
// same; G with a precision keeps that many significant digits). Anything else is a custom
// pattern: 0 (digit or zero), # (digit if any), . (decimal point), , (groups when between
// digits; just before the point or the end it divides by 1000), % (times 100), E0 / E+0 / e-0
// (exponent), 'text' or "text" or \c (literal), and up to three sections "pos;neg;zero". A text
// argument ignores the format.
#include <cstdint>
#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// One argument: a whole number, a real number (single or double precision), a truth value or a
// text. Built implicitly from the value.
class FormatArg {
public:
    enum class Kind { Int, UInt, Float, Double, Bool, Text };

    template <std::integral T>
    FormatArg(T v) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::same_as<T, bool>) {
            kind_ = Kind::Bool;
            i_ = v ? 1 : 0;
        } else if constexpr (std::same_as<T, char>) {
            kind_ = Kind::Text;
            s_ = std::string(1, v);
        } else if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Int;
            i_ = v;
            bits_ = sizeof(T) * 8;
        } else {
            kind_ = Kind::UInt;
            u_ = v;
            bits_ = sizeof(T) * 8;
        }
    }
    FormatArg(float v) : kind_(Kind::Float), d_(v) {}                     // NOLINT
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}                   // NOLINT
    FormatArg(const char* v) : kind_(Kind::Text), s_(v ? v : "") {}       // NOLINT
    FormatArg(std::string v) : kind_(Kind::Text), s_(std::move(v)) {}     // NOLINT
    FormatArg(std::string_view v) : kind_(Kind::Text), s_(v) {}           // NOLINT

    Kind kind() const { return kind_; }
    int64_t asInt() const { return i_; }
    uint64_t asUInt() const { return u_; }
    double asReal() const { return d_; }
    const std::string& asText() const { return s_; }
    int bits() const { return bits_; }

private:
    Kind kind_;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    double d_ = 0;
    std::string s_;
    int bits_ = 64;
};

// One value in one format ("" = the general format).
std::string FormatNumber(const FormatArg& value, std::string_view format);

// A composite format filled from a list of arguments.
std::string FormatList(std::string_view composite, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view composite, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};  // the extra one keeps the array non-empty
    return FormatList(composite, std::span<const FormatArg>(list, sizeof...(A)));
}

}  // namespace engine::text
