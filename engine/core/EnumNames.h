#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace unstack::engine {

// One row of an enumeration's name table.
template <class E>
struct EnumName {
    E value;
    std::string_view text;
};

// The names of an enumeration's members, both ways, from one constexpr table: the table is the
// only place a name is written, and every conversion to or from text reads it.
//
// Rows are searched in order: a value's first row gives its name and a text's first row gives its
// value, so a second spelling of a value, placed after the first, is read but never written.
// Matching is exact: case, spaces and length all count.
//
// Declared once beside its enumeration:
//   inline constexpr auto kHapticTypeNames = engine::MakeEnumNames<HapticType>({
//       {HapticType::PICK, "PICK"},
//       {HapticType::CLICK, "CLICK"},
//   });
template <class E, std::size_t N>
class EnumNames {
public:
    constexpr explicit EnumNames(const EnumName<E> (&rows)[N]) noexcept : rows_(std::to_array(rows)) {}

    // The name of `value`, or `fallback` for a value without a row (one cast from a number).
    constexpr std::string_view Name(E value, std::string_view fallback = {}) const noexcept {
        for (const EnumName<E>& row : rows_) {
            if (row.value == value) return row.text;
        }
        return fallback;
    }

    // The value named `text`, or none when no row has exactly that text.
    constexpr std::optional<E> Parse(std::string_view text) const noexcept {
        for (const EnumName<E>& row : rows_) {
            if (row.text == text) return row.value;
        }
        return std::nullopt;
    }

    constexpr const EnumName<E>* begin() const noexcept { return rows_.data(); }
    constexpr const EnumName<E>* end() const noexcept { return rows_.data() + N; }
    static constexpr std::size_t size() noexcept { return N; }

private:
    std::array<EnumName<E>, N> rows_;
};

// Builds a table from its rows; the enumeration is named, the row count is counted.
template <class E, std::size_t N>
constexpr EnumNames<E, N> MakeEnumNames(const EnumName<E> (&rows)[N]) noexcept {
    return EnumNames<E, N>(rows);
}

}  // namespace unstack::engine
