#pragma once
// One painter family per file; each appends its sprites (path, natural size, painter) to the catalogue.

#include <vector>

#include "content/art/art_register.h"

namespace art {

void AddLampArt(std::vector<SpriteDef>& out);    // lamp tiles, glow looks, rate, gamble and party lights
void AddButtonArt(std::vector<SpriteDef>& out);  // table, message-box and lobby buttons, bet slots
void AddPanelArt(std::vector<SpriteDef>& out);   // panels, meters, banner, covers, logo, shop frames
void AddSceneArt(std::vector<SpriteDef>& out);   // full-screen backgrounds
void AddBonusArt(std::vector<SpriteDef>& out);   // cannon, bullets, nets, clock, coins
void AddFishArt(std::vector<SpriteDef>& out);    // every picture of the 16 fish kinds

}  // namespace art
