#include "host/numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <algorithm>

namespace host {

std::optional<uint64_t> ParseWhole(std::string_view text, uint64_t min, uint64_t max) {
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;  // past 2^64 - 1
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<double> ParseReal(std::string_view text, double min, double max) {
  // strtod rather than from_chars: not every standard library the game builds with has the
  // floating-point from_chars. What strtod takes beyond decimals is refused by hand.
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    const bool decimal = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E';
    if (!decimal) return std::nullopt;  // spaces, "+", "x", "nan", "inf"
  }
  const std::string s(text);
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(s.c_str(), &end);
  if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(value)) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::string Clipped(std::string_view text, size_t width) {
  std::string out;
  size_t at = 0;
  for (size_t chars = 0; at < text.size() && chars < width; ++chars) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t step = std::min(text.size() - at, lead < 0xC0 ? size_t{1} : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4);
    // Control bytes (a terminal's escapes among them) are shown, not obeyed.
    if (lead < 0x20 || lead == 0x7F) out += '?';
    else out.append(text.substr(at, step));
    at += step;
  }
  if (at < text.size()) out += "…";
  return out;
}

}  // namespace host
