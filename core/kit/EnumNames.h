#pragma once
// One name table per enum: the name of a member, and the member of a name, from a single list.
//
//   constexpr auto kStarNames = Kit::NameTable<E_StarType>({
//       {E_StarType::Red, "Red"}, {E_StarType::Yellow, "Yellow"}, ...});
//   kStarNames.Name(E_StarType::Red);        // "Red"; a value not listed gives its number, "7"
//   kStarNames.NameOr(value, "?");           // or the given fallback
//   kStarNames.Find(value);                  // or null
//   kStarNames.Parse("Red");                 // E_StarType::Red; a name not listed gives nullopt
//
// Names are compared exactly (case matters); the first row of a value or a name wins.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Kit {

template <class E, std::size_t N>
class EnumNames {
public:
    using Row = std::pair<E, const char*>;

    constexpr explicit EnumNames(const Row (&rows)[N]) {
        for (std::size_t i = 0; i < N; ++i) rows_[i] = rows[i];
    }

    // The name listed for `value`, or null.
    constexpr const char* Find(E value) const {
        for (const Row& r : rows_)
            if (r.first == value) return r.second;
        return nullptr;
    }
    // The name listed for `value`, or `fallback`.
    constexpr const char* NameOr(E value, const char* fallback) const {
        const char* n = Find(value);
        return n ? n : fallback;
    }
    // The name listed for `value`, or the value's number.
    std::string Name(E value) const {
        if (const char* n = Find(value)) return n;
        return std::to_string(static_cast<std::underlying_type_t<E>>(value));
    }
    // The member listed with exactly this name.
    constexpr std::optional<E> Parse(std::string_view name) const {
        for (const Row& r : rows_)
            if (name == r.second) return r.first;
        return std::nullopt;
    }
    constexpr const std::array<Row, N>& rows() const { return rows_; }
    static constexpr std::size_t size() { return N; }

private:
    std::array<Row, N> rows_{};
};

// Makes a table, its size taken from the list: Kit::NameTable<E>({{E::A, "A"}, {E::B, "B"}}).
template <class E, std::size_t N>
constexpr EnumNames<E, N> NameTable(const std::pair<E, const char*> (&rows)[N]) {
    return EnumNames<E, N>(rows);
}

}  // namespace Kit
