#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "host/log.h"
#include "host/prefs.h"
#include "rules/ZeDiData02.h"

namespace {

constexpr const char* kFishKey = "MyFish";
constexpr int32_t kMostOfAKind = 9999;
constexpr size_t kLoggedChars = 200;  // a stored text can be any length; the log gets a prefix

std::string ForLog(std::string_view text) {
  if (text.size() <= kLoggedChars) return std::string(text);
  return std::string(text.substr(0, kLoggedChars)) + "...(" + std::to_string(text.size()) + " chars)";
}

// A count is plain decimal digits only, 0 to 9999 (leading zeros allowed).
std::optional<int32_t> ParseCount(std::string_view part) {
  if (part.empty() || part.size() > 16) return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
  if (part.front() == '-' || value < 0 || value > kMostOfAKind) return std::nullopt;
  return value;
}

}  // namespace

void ZeDiData02::SaveMyFish(host::Prefs& prefs, host::Log& log, const std::vector<int32_t>& _fish) {
  std::string text;
  for (int i = 0; i < kFishKinds; ++i) {
    if (i > 0) text += ',';
    text += std::to_string(static_cast<size_t>(i) < _fish.size() ? _fish[i] : 0);
  }
  log.Info("SaveMyFish: " + text);
  prefs.SetString(kFishKey, text);
  prefs.Save();
}

void ZeDiData02::LoadMyFish(host::Prefs& prefs, host::Log& log, std::vector<int32_t>& _fish) {
  const std::optional<std::string> stored = prefs.GetString(kFishKey);
  if (!stored) {
    SaveMyFish(prefs, log, _fish);
    return;
  }
  log.Info("LoadMyFish: " + ForLog(*stored));
  if (_fish.size() < static_cast<size_t>(kFishKinds)) _fish.resize(kFishKinds, 0);

  // Walk the parts in place: a stored text of a million parts costs no more than sixteen.
  std::string_view rest = *stored;
  for (int kind = 0; kind < kFishKinds; ++kind) {
    const size_t comma = rest.find(',');
    const std::string_view part = rest.substr(0, comma);
    if (const std::optional<int32_t> count = ParseCount(part)) {
      _fish[kind] = *count;
    } else {
      _fish[kind] = 0;
      log.Warn("MyFish part " + std::to_string(kind + 1) + " is not a count from 0 to 9999: \"" +
               ForLog(part) + "\"; counted as 0");
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
}
