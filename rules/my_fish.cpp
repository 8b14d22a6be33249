#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "host/log.h"
#include "host/prefs.h"
#include "rules/ZeDiData02.h"

namespace {

constexpr const char* kFishKey = "MyFish";
constexpr size_t kLoggedChars = 200;  // a stored text can be any length; the log gets a prefix

std::string ForLog(std::string_view text) {
  if (text.size() <= kLoggedChars) return std::string(text);
  return std::string(text.substr(0, kLoggedChars)) + "...(" + std::to_string(text.size()) + " chars)";
}

// A count is plain decimal digits only (leading zeros allowed). A kind holds at most 9999
// fish, so a larger count (however many digits) reads as a full kind rather than none.
struct Count {
  int32_t value;
  bool capped;
};
std::optional<Count> ParseCount(std::string_view part) {
  if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const std::string_view significant = part.substr(std::min(part.find_first_not_of('0'), part.size()));
  if (significant.size() > 4) return Count{ZeDiData02::kMostFishOfAKind, true};  // 10000 or more
  int32_t value = 0;
  std::from_chars(significant.data(), significant.data() + significant.size(), value);
  return Count{value, false};
}

}  // namespace

void ZeDiData02::SaveMyFish(host::Prefs& prefs, host::Log& log, const std::vector<int32_t>& _fish) {
  WriteMyFish(prefs, log, _fish);
  prefs.Save();
}

void ZeDiData02::WriteMyFish(host::Prefs& prefs, host::Log& log, const std::vector<int32_t>& _fish) {
  std::string text;
  for (int i = 0; i < kFishKinds; ++i) {
    if (i > 0) text += ',';
    text += std::to_string(static_cast<size_t>(i) < _fish.size() ? _fish[i] : 0);
  }
  log.Info("SaveMyFish: " + text);
  prefs.SetString(kFishKey, text);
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
    const std::optional<Count> count = ParseCount(part);
    _fish[kind] = count ? count->value : 0;
    if (!count)
      log.Warn("MyFish part " + std::to_string(kind + 1) + " is not a count: \"" + ForLog(part) + "\"; counted as 0");
    else if (count->capped)
      log.Warn("MyFish part " + std::to_string(kind + 1) + " is more than 9999: \"" + ForLog(part) + "\"; read as 9999");
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
}
