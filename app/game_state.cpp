#include "app/game_state.h"

#include <algorithm>
#include <array>

#include "host/world.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "table/PlayZeDiGame02.h"

namespace zedi {
namespace {

// Root object names of the game's screens (the last segment of their template path).
constexpr std::array<const char*, 5> kScreens = {"Loading", "GameMenu", "PlayZeDi_UI02", "FishRoomUI", "DodevIvuz_UI"};

bool IsScreen(const std::string& name) {
  return std::find_if(kScreens.begin(), kScreens.end(), [&](const char* s) { return name == s; }) != kScreens.end();
}

}  // namespace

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

std::vector<std::string> FlowStates(const host::World&) { return {TableState()}; }

int64_t CreditInMemory(const host::World& world) {
  const std::string screen = OpenScreen(world);
  if (screen == "PlayZeDi_UI02" || screen == "FishRoomUI" || screen == "DodevIvuz_UI") return ZeDiData02::MyZeDiMa.Credit;
  return GsData::MyCoins;
}

}  // namespace zedi
