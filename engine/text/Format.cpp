/*
 * Writes values as text by format strings: FormatList fills the {index,alignment:format} holes of
 * a text, and FormatNumber writes one value. With no format a value goes to Plain, with a letter
 * and an optional precision to Standard, and otherwise to Custom, which parses a pattern into a
 * Section and lays the digits into its slots. Numbers pass through Decimal, so rounding and
 * scaling by percent or thousands work on decimal digits and not on binary values. The writers
 * take their Decimal by value because they round their own copy.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine::text {

namespace {

// A number as decimal digits: value = 0.digits x 10^scale. No leading or trailing zeros in
// `digits`; zero is an empty string.
struct Decimal {
    // 123.45 is digits "12345" with scale 3, 0.05 is "5" with scale -1, and 1200 is "12" with
    // scale 4.
    bool negative = false;
    std::string digits;
    int scale = 0;
    bool nan = false, infinite = false;

    bool zero() const { return digits.empty(); }
    // Restores the rule on zeros after digits change. Trailing zeros go without touching the
    // scale, each leading one lowers it: "0012" with scale 4 becomes "12" with scale 2.
    void Trim() {
        size_t end = digits.find_last_not_of('0');
        digits.erase(end == std::string::npos ? 0 : end + 1);
        size_t lead = digits.find_first_not_of('0');
        if (lead == std::string::npos) digits.clear();
        else if (lead > 0) { digits.erase(0, lead); scale -= static_cast<int>(lead); }
        if (digits.empty()) scale = 0;
    }
    // Keeps `count` significant digits, halves away from zero.
    void RoundDigits(int count) {
        if (static_cast<int>(digits.size()) <= count) return;
        // A negative count means the first digit lies below the place that decides the rounding,
        // so the result is zero: 0.05 to 0 decimals has count -1. Count 0 still looks at the first
        // digit, so 0.5 becomes 1.
        if (count < 0) { digits.clear(); Trim(); return; }
        bool up = digits[count] >= '5';
        digits.resize(count);
        if (up) {
            int i = count - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            // The carry ran through every kept digit: 9.99 kept to two digits turns "99" into
            // "00", then "100" with scale 2, which Trim leaves as "1", meaning 10.
            if (i < 0) { digits.insert(digits.begin(), '1'); ++scale; }
            else ++digits[i];
        }
        Trim();
    }
    // Keeps `decimals` digits after the point.
    void RoundDecimals(int decimals) { RoundDigits(scale + decimals); }
    // The digit at a power of ten (0 = ones, -1 = tenths ...).
    char DigitAt(int power) const {
        // Places outside the stored digits read as '0', so callers can ask for padding on either
        // side. With "12345" and scale 3, power 0 is index 2, the '3', and power -1 is the '4'.
        int i = scale - 1 - power;
        return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0';
    }
};

Decimal FromUnsigned(uint64_t v, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(v);
    d.scale = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

// `precision` significant digits, correctly rounded from the binary value.
Decimal FromReal(double v, int precision) {
    Decimal d;
    if (std::isnan(v)) { d.nan = true; return d; }
    d.negative = std::signbit(v);
    if (std::isinf(v)) { d.infinite = true; return d; }
    if (v == 0) return d;
    char buf[64];
    // The %e form has one digit before the point, hence precision - 1 after it and a scale one
    // above the exponent: 1234.5 at 7 digits prints 1.234500e+03, giving scale 4. The loop below
    // keeps digits only, so the decimal point is skipped whatever character the locale uses.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(v));
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    int exp = *p == 'e' ? std::atoi(p + 1) : 0;
    d.scale = exp + 1;
    d.Trim();
    return d;
}

// The shortest digits that read back as the same value.
Decimal Shortest(double v, bool single) {
    Decimal d;
    if (std::isnan(v)) { d.nan = true; return d; }
    d.negative = std::signbit(v);
    if (std::isinf(v)) { d.infinite = true; return d; }
    if (v == 0) return d;
    char buf[64];
    // A float is narrowed back first: 0.1f needs just 1e-01 to read back as a float, but
    // 0.10000000149011612 as a double.
    auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(std::fabs(v)), std::chars_format::scientific)
                    : std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    *r.ptr = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    d.scale = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    d.Trim();
    return d;
}

bool IsReal(const FormatArg& a) { return a.kind() == FormatArg::Kind::Float || a.kind() == FormatArg::Kind::Double; }

Decimal ToDecimal(const FormatArg& a) {
    switch (a.kind()) {
        case FormatArg::Kind::Int: {
            int64_t v = a.asInt();
            // The magnitude is taken in unsigned arithmetic because the lowest int64_t has no
            // positive counterpart and negating it would overflow.
            uint64_t mag = v < 0 ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
            return FromUnsigned(mag, v < 0);
        }
        case FormatArg::Kind::UInt: return FromUnsigned(a.asUInt(), false);
        case FormatArg::Kind::Bool: return FromUnsigned(a.asInt(), false);
        // Seven digits for a float and fifteen for a double drop the binary tail, so 0.1f goes on
        // as exactly 0.1. Formats that want all the digits call Shortest instead.
        case FormatArg::Kind::Float: return FromReal(a.asReal(), 7);
        case FormatArg::Kind::Double: return FromReal(a.asReal(), 15);
        case FormatArg::Kind::Text: break;
    }
    return {};
}

// Callers test for these values before any layout, since their digits are empty and they would
// otherwise be written as zero.
std::string Special(const Decimal& d) {
    if (d.nan) return "NaN";
    return d.negative ? "-Infinity" : "Infinity";
}

// Integer digits of a rounded number ("" for a zero integer part).
std::string IntegerDigits(const Decimal& d) {
    std::string s;
    for (int p = d.scale - 1; p >= 0; --p) s += d.DigitAt(p);
    return s;
}

std::string Group(const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        // Commas are placed by how many digits are still to come, so 1234567 gets one with 6 left
        // and one with 3 left: 1,234,567.
        size_t left = digits.size() - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string Fixed(Decimal d, int decimals, bool groups) {
    // Rounding comes before the sign is chosen, so -0.001 at two decimals is written 0.00 without
    // a minus.
    d.RoundDecimals(decimals);
    std::string whole = IntegerDigits(d);
    if (whole.empty()) whole = '0';
    std::string out = d.negative && !d.zero() ? "-" : "";
    out += groups ? Group(whole) : whole;
    if (decimals > 0) {
        out += '.';
        for (int i = 1; i <= decimals; ++i) out += d.DigitAt(-i);
    }
    return out;
}

std::string ExponentText(int exp, int minDigits, bool plus) {
    std::string e = std::to_string(std::abs(exp));
    if (static_cast<int>(e.size()) < minDigits) e.insert(0, minDigits - e.size(), '0');
    if (exp < 0) return "-" + e;
    return plus ? "+" + e : e;
}

// d.ddd E+xxx with `decimals` digits after the point.
std::string Scientific(Decimal d, int decimals, char e, int expDigits) {
    // The exponent is read after rounding because a carry can raise it: 9.99 with one decimal
    // becomes "1" with scale 2, written 1.0E+001.
    d.RoundDigits(decimals + 1);
    int exp = d.zero() ? 0 : d.scale - 1;
    std::string out = d.negative && !d.zero() ? "-" : "";
    out += d.zero() ? '0' : d.digits[0];
    if (decimals > 0) {
        out += '.';
        for (int i = 1; i <= decimals; ++i) out += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    }
    return out + e + ExponentText(exp, expDigits, true);
}

// The general format: plain digits, or scientific when the exponent is large or small.
std::string General(Decimal d, int precision, bool single, char e) {
    // Precision 0 keeps all the digits, and the limit for plain notation is then 7 or 15. With
    // precision 3, 1234567 rounds to "123" with exponent 6 and is written 1.23E+06; 0.0001 stays
    // plain while 0.00001 becomes 1E-05.
    if (precision > 0) d.RoundDigits(precision);
    if (d.zero()) return "0";
    int limit = precision > 0 ? precision : (single ? 7 : 15);
    int exp = d.scale - 1;
    std::string out = d.negative ? "-" : "";
    if (exp >= -4 && exp < limit) {
        std::string whole = IntegerDigits(d);
        out += whole.empty() ? "0" : whole;
        int n = static_cast<int>(d.digits.size());
        if (n > d.scale) {
            out += '.';
            // Runs down to the last stored digit: 0.05 has one digit and scale -1, so powers -1
            // and -2 give "05".
            for (int p = -1; p >= d.scale - n; --p) out += d.DigitAt(p);
        }
        return out;
    }
    out += d.digits[0];
    if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
    return out + e + ExponentText(exp, 2, true);
}

std::string Hex(const FormatArg& a, int width, bool upper) {
    uint64_t v = a.kind() == FormatArg::Kind::UInt ? a.asUInt() : static_cast<uint64_t>(a.asInt());
    // Cuts the sign extension of a negative value to the argument's own width: -1 with 32 bits is
    // FFFFFFFF. At 64 bits there is nothing to cut, and a shift by 64 would be undefined.
    if (a.bits() < 64) v &= (uint64_t(1) << a.bits()) - 1;
    char buf[32];
    std::snprintf(buf, sizeof buf, upper ? "%llX" : "%llx", static_cast<unsigned long long>(v));
    std::string s = buf;
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}

// A standard format is one letter and at most a few digits of precision.
bool ParseStandard(std::string_view f, char& letter, int& precision) {
    // The length limit leaves at most three digits, so the precision cannot pass 999. Anything
    // refused here, such as "0.00" or "E+0", is read by FormatNumber as a custom pattern.
    if (f.empty() || f.size() > 4) return false;
    char c = static_cast<char>(f[0] & ~0x20);
    if (std::string_view("CDEFGNPRX").find(c) == std::string_view::npos) return false;
    // -1 means no precision was written, which differs from an explicit 0: "F" gives two decimals,
    // "F0" none.
    precision = -1;
    if (f.size() > 1) {
        precision = 0;
        for (char ch : f.substr(1)) {
            if (ch < '0' || ch > '9') return false;
            precision = precision * 10 + (ch - '0');
        }
    }
    letter = f[0];
    return true;
}

std::string Standard(const FormatArg& a, char letter, int precision) {
    char upper = static_cast<char>(letter & ~0x20);
    bool real = IsReal(a);
    bool single = a.kind() == FormatArg::Kind::Float;
    Decimal d = ToDecimal(a);
    if (d.nan || d.infinite) return Special(d);
    switch (upper) {
        case 'D': {
            if (real) d.RoundDecimals(0);
            std::string s = IntegerDigits(d);
            if (s.empty()) s = '0';
            if (precision > static_cast<int>(s.size())) s.insert(0, precision - s.size(), '0');
            return (d.negative && !d.zero() ? "-" : "") + s;
        }
        case 'X':
            if (!real) return Hex(a, precision, letter == 'X');
            return General(real ? Shortest(a.asReal(), single) : d, 0, single, 'E');
        case 'F': return Fixed(d, precision < 0 ? 2 : precision, false);
        case 'N': return Fixed(d, precision < 0 ? 2 : precision, true);
        case 'C': return "\xC2\xA4" + Fixed(d, precision < 0 ? 2 : precision, true);  // the generic currency sign
        case 'P':
            // Moving the scale by two multiplies by 100 exactly: 0.1234 becomes 12.34 %. Zero must
            // keep scale 0, or IntegerDigits would write it as "00".
            if (!d.zero()) d.scale += 2;
            return Fixed(d, precision < 0 ? 2 : precision, true) + " %";
        case 'E': return Scientific(d, precision < 0 ? 6 : precision, letter, 3);
        case 'G':
        case 'R':
        default:
            // A real without a precision is written with its shortest exact digits, not the
            // fifteen of `d`, so 0.1 + 0.2 shows as 0.30000000000000004. R does this whatever
            // precision is given.
            if (real && (precision <= 0 || upper == 'R')) return General(Shortest(a.asReal(), single), 0, single, letter == 'g' ? 'e' : 'E');
            return General(d, precision, single, letter == 'g' ? 'e' : 'E');
    }
}

// ---------------------------------------------------------------- custom patterns
struct Item {
    // Zero is a slot that forces a digit, Hash one that shows a digit only where the number has
    // one.
    enum Type { Zero, Hash, Point, Text, Exponent } type;
    explicit Item(Type t, std::string s = {}) : type(t), text(std::move(s)) {}
    std::string text;       // Text
    int expDigits = 0;      // Exponent
    bool expPlus = false;
};

// One parsed pattern: its items in writing order, and the scaling and grouping that apply to the
// number as a whole.
struct Section {
    std::vector<Item> items;
    bool groups = false;
    int divideBy1000 = 0;
    int percent = 0;  // times 100 each
    int permille = 0;
    bool scientific = false;
};

// Semicolons inside quotes or after a backslash do not split. There is always at least one
// section, possibly empty, and the views point into `f`, which must outlive them.
std::vector<std::string_view> SplitSections(std::string_view f) {
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (quote) { if (c == quote) quote = 0; continue; }
        if (c == '\\') { ++i; continue; }
        if (c == '\'' || c == '"') { quote = c; continue; }
        if (c == ';') { out.push_back(f.substr(start, i - start)); start = i + 1; }
    }
    out.push_back(f.substr(start));
    return out;
}

Section ParseSection(std::string_view f) {
    Section s;
    auto addText = [&](std::string_view t) {
        if (!s.items.empty() && s.items.back().type == Item::Text) s.items.back().text += t;
        else s.items.push_back(Item(Item::Text, std::string(t)));
    };
    bool seenPoint = false, seenDigit = false;
    int pendingCommas = 0;  // commas after the last integer digit placeholder
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '0' || c == '#') {
            // What a comma means depends on what follows it. A later digit slot makes it grouping,
            // as in "#,##0"; commas right before the point or at the end of the pattern each
            // divide by 1000, so "0,," shows millions.
            if (pendingCommas > 0 && seenDigit && !seenPoint) s.groups = true;
            pendingCommas = 0;
            seenDigit = true;
            s.items.push_back(Item(c == '0' ? Item::Zero : Item::Hash));
        } else if (c == '.') {
            if (!seenPoint) {
                seenPoint = true;
                s.divideBy1000 += pendingCommas;
                pendingCommas = 0;
                s.items.push_back(Item(Item::Point));
            }
        } else if (c == ',') {
            if (seenDigit && !seenPoint) ++pendingCommas;
        } else if (c == '%') {
            ++s.percent;
            addText("%");
        } else if (f.substr(i).starts_with("\xE2\x80\xB0")) {  // per mille sign
            ++s.permille;
            addText(f.substr(i, 3));
            i += 2;
        } else if ((c == 'E' || c == 'e') && !s.scientific && i + 1 < f.size() &&
                   (f[i + 1] == '0' || ((f[i + 1] == '+' || f[i + 1] == '-') && i + 2 < f.size() && f[i + 2] == '0'))) {
            // An E starts an exponent only when a zero follows it, with or without a sign between;
            // otherwise it is plain text. The number of zeros is the least number of exponent
            // digits, and only '+' makes positive exponents show their sign.
            Item e(Item::Exponent);
            size_t j = i + 1;
            if (f[j] == '+' || f[j] == '-') { e.expPlus = f[j] == '+'; ++j; }
            while (j < f.size() && f[j] == '0') { ++e.expDigits; ++j; }
            e.text = std::string(1, c);
            s.items.push_back(e);
            s.scientific = true;
            i = j - 1;
        } else if (c == '\\') {
            if (i + 1 < f.size()) addText(f.substr(++i, 1));
        } else if (c == '\'' || c == '"') {
            size_t end = f.find(c, i + 1);
            if (end == std::string_view::npos) end = f.size();
            addText(f.substr(i + 1, end - i - 1));
            i = end;
        } else {
            // Text is taken byte by byte; addText joins the bytes again, so characters of several
            // bytes come out whole.
            addText(f.substr(i, 1));
        }
    }
    if (!seenPoint) s.divideBy1000 += pendingCommas;
    return s;
}

// Formats a non-negative number (the sign is the caller's) through one section.
std::string ApplySection(const Section& s, Decimal d) {
    // The first pass only counts slots, since the rounding and the place of each digit depend on
    // the totals. Slots after an exponent are neither counted nor written.
    int intSlots = 0, fracSlots = 0, firstZero = -1, lastFracZero = -1;
    bool afterPoint = false, afterExp = false;
    for (const Item& it : s.items) {
        if (it.type == Item::Point) afterPoint = true;
        if (it.type == Item::Exponent) afterExp = true;
        if ((it.type != Item::Zero && it.type != Item::Hash) || afterExp) continue;
        if (!afterPoint) {
            if (it.type == Item::Zero && firstZero < 0) firstZero = intSlots;
            ++intSlots;
        } else {
            if (it.type == Item::Zero) lastFracZero = fracSlots;
            ++fracSlots;
        }
    }
    // 0.256 in "0%" gets scale 2, so it rounds as 25.6 and is written 26%. Zero is left alone to
    // keep its scale at 0.
    if (!d.zero()) d.scale += 2 * s.percent + 3 * s.permille - 3 * s.divideBy1000;
    int exponent = 0;
    if (s.scientific) {
        // The integer slots set how many digits stand before the point: 1234 in "00.0E+0" keeps
        // three digits, "123", and moves its scale from 4 to 2, giving 12.3E+2. Rounding goes
        // first because a carry changes the scale.
        int lead = std::max(intSlots, 1);
        d.RoundDigits(lead + fracSlots);
        if (!d.zero()) {
            exponent = d.scale - lead;
            d.scale = lead;
        }
    } else {
        d.RoundDecimals(fracSlots);
    }
    std::string whole = IntegerDigits(d);
    // Every integer slot from the first '0' on forces a digit: "##00" has four slots and its first
    // zero at 2, so 5 is written 05.
    int minWhole = firstZero < 0 ? 0 : intSlots - firstZero;
    if (static_cast<int>(whole.size()) < minWhole) whole.insert(0, minWhole - whole.size(), '0');
    const int wn = static_cast<int>(whole.size());

    std::string out;
    int slot = 0, frac = 0;
    afterPoint = afterExp = false;
    bool pointPending = false;
    auto putWhole = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            out += whole[i];
            int left = wn - 1 - i;
            if (s.groups && left > 0 && left % 3 == 0) out += ',';
        }
    };
    for (const Item& it : s.items) {
        switch (it.type) {
            case Item::Zero:
            case Item::Hash:
                if (afterExp) break;
                if (!afterPoint) {
                    // Digits beyond the pattern's slots all go to the first slot.
                    int at = wn - intSlots + slot;
                    // `at` is the digit under this slot with number and slots aligned at the
                    // right. 12345 in "0-00" starts with `at` 2, so the first slot writes 123 and
                    // the others 4 and 5: 123-45. It is negative when the number is shorter than
                    // the pattern, and the slot then writes nothing.
                    if (slot == 0) putWhole(0, std::max(at + 1, 0));
                    else if (at >= 0) putWhole(at, at + 1);
                    ++slot;
                } else {
                    char digit = d.DigitAt(-1 - frac);
                    // True while the number still has digits after the point. 1.5 in "0.0##" has
                    // one, so the two later slots write nothing.
                    bool any = frac < static_cast<int>(d.digits.size()) - d.scale;
                    if (any || frac <= lastFracZero) {
                        // The point waits for the first fraction digit, so 3 in "0.##" is written
                        // without one.
                        if (pointPending) { out += '.'; pointPending = false; }
                        out += digit;
                    }
                    ++frac;
                }
                break;
            case Item::Point:
                // With no integer slot to take them, the whole digits are written at the point:
                // 12.5 in ".00" gives 12.50, and 0.5 gives .50.
                if (intSlots == 0) putWhole(0, wn);
                afterPoint = true;
                pointPending = true;
                break;
            case Item::Exponent:
                if (!afterPoint && intSlots == 0) putWhole(0, wn);
                afterPoint = true;
                afterExp = true;
                out += it.text + ExponentText(exponent, it.expDigits, it.expPlus);
                break;
            case Item::Text: out += it.text; break;
        }
    }
    return out;
}

std::string Custom(const FormatArg& a, std::string_view format) {
    Decimal d = ToDecimal(a);
    if (d.nan || d.infinite) return Special(d);
    auto sections = SplitSections(format);
    if (sections.size() > 3) sections.resize(3);
    Section first = ParseSection(sections[0]);
    Decimal magnitude = d;
    // Sections are given the number without its sign; the minus is added below only when the first
    // section also serves negative values.
    magnitude.negative = false;
    // A section is chosen by the value as it would be written by the first section.
    std::string text = ApplySection(first, magnitude);
    Decimal rounded = magnitude;
    // Repeats the scaling and rounding of ApplySection to learn whether the number shows as zero.
    // A scientific pattern keeps significant digits, so a nonzero value is never rounded to zero
    // there.
    if (!rounded.zero()) rounded.scale += 2 * first.percent + 3 * first.permille - 3 * first.divideBy1000;
    if (!first.scientific) {
        int fracSlots = 0;
        bool afterPoint = false;
        for (const Item& it : first.items) {
            if (it.type == Item::Point) afterPoint = true;
            if (afterPoint && (it.type == Item::Zero || it.type == Item::Hash)) ++fracSlots;
        }
        rounded.RoundDecimals(fracSlots);
    }
    // With "0.0;(0.0);zero", 0.01 rounds to zero and gives "zero", while -2 takes the second
    // section and gives (2.0). An empty second or third section falls back to the first.
    if (rounded.zero() && sections.size() == 3 && !sections[2].empty()) return ApplySection(ParseSection(sections[2]), magnitude);
    if (d.negative && !rounded.zero()) {
        if (sections.size() >= 2 && !sections[1].empty()) return ApplySection(ParseSection(sections[1]), magnitude);
        return "-" + text;
    }
    return text;
}

std::string Plain(const FormatArg& a) {
    switch (a.kind()) {
        case FormatArg::Kind::Text: return a.asText();
        case FormatArg::Kind::Bool: return a.asInt() ? "True" : "False";
        case FormatArg::Kind::Int: return std::to_string(a.asInt());
        case FormatArg::Kind::UInt: return std::to_string(a.asUInt());
        case FormatArg::Kind::Float:
        case FormatArg::Kind::Double: {
            // The shortest digits are used here, so the text of a finite real other than negative
            // zero reads back as the same value.
            Decimal d = Shortest(a.asReal(), a.kind() == FormatArg::Kind::Float);
            if (d.nan || d.infinite) return Special(d);
            return General(d, 0, a.kind() == FormatArg::Kind::Float, 'E');
        }
    }
    return {};
}

}  // namespace

std::string FormatNumber(const FormatArg& value, std::string_view format) {
    if (format.empty() || value.kind() == FormatArg::Kind::Text || value.kind() == FormatArg::Kind::Bool) return Plain(value);
    char letter;
    int precision;
    // The standard form is tried first, so "D3" is never read as a pattern. `letter` and
    // `precision` count only when it succeeds.
    if (ParseStandard(format, letter, precision)) return Standard(value, letter, precision);
    return Custom(value, format);
}

std::string FormatList(std::string_view f, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(f.size() + 16);
    size_t i = 0;
    while (i < f.size()) {
        char c = f[i];
        if (c == '}') {
            out += '}';
            // A lone closing brace and a doubled one both write a single brace.
            i += i + 1 < f.size() && f[i + 1] == '}' ? 2 : 1;
            continue;
        }
        if (c != '{') { out += c; ++i; continue; }
        if (i + 1 < f.size() && f[i + 1] == '{') { out += '{'; i += 2; continue; }
        // {index[,alignment][:format]}
        size_t close = f.find('}', i + 1);
        size_t j = i + 1;
        size_t index = 0;
        bool ok = close != std::string_view::npos && j < close && f[j] >= '0' && f[j] <= '9';
        while (ok && j < close && f[j] >= '0' && f[j] <= '9') index = index * 10 + (f[j++] - '0');
        int align = 0;
        if (ok && j < close && f[j] == ',') {
            ++j;
            bool neg = j < close && f[j] == '-';
            if (neg) ++j;
            ok = j < close && f[j] >= '0' && f[j] <= '9';
            while (ok && j < close && f[j] >= '0' && f[j] <= '9') align = align * 10 + (f[j++] - '0');
            if (neg) align = -align;
        }
        std::string_view spec;
        if (ok && j < close) {
            // The format runs to the first closing brace, so it cannot contain one, even in
            // quotes.
            if (f[j] == ':') spec = f.substr(j + 1, close - j - 1);
            else ok = false;
        }
        // A hole that is malformed or names an argument not given is copied as it stands, so "{5}"
        // with two arguments stays in the text. With no closing brace, the rest of the text is
        // copied.
        if (!ok || index >= args.size()) {
            size_t end = close == std::string_view::npos ? f.size() : close + 1;
            out += f.substr(i, end - i);
            i = end;
            continue;
        }
        std::string text = FormatNumber(args[index], spec);
        // A positive alignment pads on the left and a negative one on the right, counted in bytes;
        // longer texts are not cut. 3.14159 in "{0,6:F1}" becomes 3.1 after three spaces.
        size_t width = static_cast<size_t>(std::abs(align));
        if (text.size() < width) {
            if (align > 0) text.insert(0, width - text.size(), ' ');
            else text.append(width - text.size(), ' ');
        }
        out += text;
        i = close + 1;
    }
    return out;
}

}  // namespace engine::text
