// The few range algorithms the lesson uses, for the web build's C++ library, which predates them.
//
// Included ahead of every source of the page by web/CMakeLists.txt; with a
// library that has them (libc++ 15 and later, libstdc++) it adds nothing.
#pragma once

#include <algorithm>
#include <ranges>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {

inline constexpr auto find = [](auto&& range, const auto& value) {
    return std::find(std::ranges::begin(range), std::ranges::end(range), value);
};
inline constexpr auto find_if = [](auto&& range, auto predicate) {
    return std::find_if(std::ranges::begin(range), std::ranges::end(range), predicate);
};
inline constexpr auto count = [](auto&& range, const auto& value) {
    return std::count(std::ranges::begin(range), std::ranges::end(range), value);
};
inline constexpr auto any_of = [](auto&& range, auto predicate) {
    return std::any_of(std::ranges::begin(range), std::ranges::end(range), predicate);
};
inline constexpr auto all_of = [](auto&& range, auto predicate) {
    return std::all_of(std::ranges::begin(range), std::ranges::end(range), predicate);
};
inline constexpr auto none_of = [](auto&& range, auto predicate) {
    return std::none_of(std::ranges::begin(range), std::ranges::end(range), predicate);
};

}  // namespace std::ranges
#endif
