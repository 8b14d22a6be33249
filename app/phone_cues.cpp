#include "app/phone_cues.h"

#include "app/game_state.h"
#include "host/world.h"
#include "rules/GsData.h"
#include "table/PlayFlowStates.h"
#include "table/PlayZeDiGame02.h"

namespace zedi {
namespace {

constexpr const char* kBonusScreen = "DodevIvuz_UI";

bool AutoPlayOn(const host::World& world) {
  for (const host::Object* root : world.Roots()) {
    if (root->destroyed()) continue;
    if (const auto* table = root->GetInChildren<PlayZeDiGame02>()) return table->IsAutoPlay;
  }
  return false;
}

}  // namespace

PhoneCue PhoneCues::Frame(const host::World& world) {
  return Frame(OpenTableState(world), OpenScreen(world), AutoPlayOn(world), GsData::IsSoundOff);
}

PhoneCue PhoneCues::Frame(const std::string& table_state, const std::string& screen, bool auto_play, bool sound_off) {
  PhoneCue cue;
  cue.awake = auto_play;
  // A spin's win shows, or a gamble is won: each once, when its state is entered.
  const bool won = table_state != last_state_ && (table_state == table::flow::kCompare || table_state == table::flow::kCompareOk1);
  const bool bonus = screen == kBonusScreen && last_screen_ != kBonusScreen;
  if (!sound_off) cue.vibrate_ms = bonus ? kBonusBuzzMs : won ? kWinBuzzMs : 0;
  last_state_ = table_state;
  last_screen_ = screen;
  return cue;
}

}  // namespace zedi
