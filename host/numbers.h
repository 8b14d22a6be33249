#pragma once
// Numbers typed by a person (the command line, scripts), read strictly: a number either is
// what it looks like, in range, or is refused; nothing is rounded, clamped or cut silently.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// Plain decimal digits only (no sign, point, exponent or spaces), from `min` to `max`.
std::optional<uint64_t> ParseWhole(std::string_view text, uint64_t min, uint64_t max);

// A finite decimal number ("1.5", "-2", "3e2"), from `min` to `max`; no "+", hexadecimal,
// "nan" or "inf", no leading or trailing spaces.
std::optional<double> ParseReal(std::string_view text, double min, double max);

// Text from outside shown back in a message: cut to `width` characters (never inside a
// UTF-8 sequence), with "…" when cut, so one bad line cannot swamp a terminal or a box.
std::string Clipped(std::string_view text, size_t width = 60);

}  // namespace host
