/*
 * Answers questions about the running game by scanning the world's root objects and reading static
 * fields of the table, bonus and data classes. It changes nothing and keeps no state of its own.
 * The statics outlive their screens, so a caller that needs a live answer should use the functions
 * that take a world, which skip destroyed roots before they look for a controller or a screen
 * name.
 */
#include "app/game_state.h"

#include <algorithm>
#include <array>

#include "bonus/PlayFishUI.h"
#include "frontend/Loading.h"
#include "host/world.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "table/Ani_ZeDiOpen02.h"
#include "table/PlayZeDiGame02.h"

namespace zedi {
namespace {

// Root object names of the game's screens (the last segment of their template path).
constexpr std::array<const char*, 5> kScreens = {"Loading", "GameMenu", "PlayZeDi_UI02", "FishRoomUI", "DodevIvuz_UI"};

bool IsScreen(const std::string& name) {
  return std::find_if(kScreens.begin(), kScreens.end(), [&](const char* s) { return name == s; }) != kScreens.end();
}

}  // namespace

// Later roots overwrite earlier ones, so with GameMenu followed by PlayZeDi_UI02 the result is
// PlayZeDi_UI02. FishRoomUI counts only while no earlier root has matched.
std::string OpenScreen(const host::World& world) {
  std::string open;
  for (const host::Object* root : world.Roots()) {
    if (root->destroyed() || !root->active_self() || !IsScreen(root->name())) continue;
    // The fish room made beside the table stays hidden behind it.
    if (root->name() == "FishRoomUI" && !open.empty()) continue;
    open = root->name();
  }
  return open;
}

std::string TableState() { return PlayZeDiGame02::PlayFlow_A; }

std::string OpenTableState(const host::World& world) {
  for (const host::Object* root : world.Roots())
    if (!root->destroyed() && root->GetInChildren<PlayZeDiGame02>()) return TableState();
  return {};
}

std::vector<std::string> FlowStates(const host::World& world) {
  // Only flows whose screen is alive: a closed table leaves its last state in the static.
  std::vector<std::string> states;
  for (const host::Object* root : world.Roots()) {
    if (root->destroyed()) continue;
    if (const auto* loading = root->GetInChildren<Loading>()) states.push_back(loading->Pa);
    if (const auto* table = root->GetInChildren<PlayZeDiGame02>()) {
      states.push_back(TableState());
      if (!table->PlayFlow_B.empty()) states.push_back(table->PlayFlow_B);
    }
    // A ring with an empty flow string is left out, so the list never carries a blank entry for
    // it.
    if (const auto* ring = root->GetInChildren<Ani_ZeDiOpen02>(); ring && !ring->OpenFlow_PB.empty())
      states.push_back(ring->OpenFlow_PB);
    if (const auto* round = root->GetInChildren<PlayFishUI>()) states.push_back(round->PlayFlow_A);
  }
  return states;
}

// The table, fish room and bonus round share one working credit; any other screen, or none at all,
// reads the lobby's coins.
int64_t CreditInMemory(const host::World& world) {
  const std::string screen = OpenScreen(world);
  if (screen == "PlayZeDi_UI02" || screen == "FishRoomUI" || screen == "DodevIvuz_UI") return ZeDiData02::MyZeDiMa.Credit;
  return GsData::MyCoins;
}

int32_t BonusScore() { return PlayFishUI::WinScore; }

int32_t HappyRate(const host::World& world) {
  for (const host::Object* root : world.Roots()) {
    if (root->destroyed()) continue;
    if (const auto* table = root->GetInChildren<PlayZeDiGame02>()) return table->Happy_Rate;
  }
  return 0;
}

}  // namespace zedi
