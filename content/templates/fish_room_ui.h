#pragma once
// "Prefabs/FishRoomUI", the fish room: the aquarium, the credit, the shop panel with the 16
// kinds (buy buttons Fun_Buy00..Fun_Buy10 for kinds 1 to 11), the confirmation panel, the
// message box, and the five swimming paths "Path01".."Path05"; and the fish templates
// "Prefabs/Fish01".."Prefabs/Fish16", each kind with its own speed and animation pace.

#include <array>
#include <cstdint>

namespace host {
class Object;
class Resources;
}  // namespace host

namespace content {

// Prices per kind (kind 1 first): cheap starters, then fish worth saving up for; kinds 12 to
// 16 have no buy button and are priced as the rarities they are.
inline constexpr std::array<int32_t, 16> kFishPrices = {500,   800,   1200,  1500,  2000,  2500,  3000,  4000,
                                                        5000,  6500,  8000,  10000, 12000, 15000, 20000, 30000};

void BuildFishRoom(host::Object& root);
void BuildFish(host::Object& root, int kind);  // kind 1..16
void RegisterFishRoom(host::Resources& resources);

}  // namespace content
