#include "content/art/art_register.h"

#include "bonus/FishData.h"
#include "content/art/art_paths.h"
#include "content/art/canvas.h"

namespace art {
namespace {

// Stand-in until a family's painter lands: a filled rounded rectangle with a light rim.
std::function<host::Pixels()> Placeholder(int w, int h, uint32_t rgb) {
  return [w, h, rgb] {
    Canvas c(w, h);
    RoundedRect(c.cr(), 1, 1, w - 2, h - 2, std::min(w, h) * 0.2);
    SetRgb(c.cr(), Hex(rgb));
    FillPreserveStroke(c.cr(), 2, Lighter(Hex(rgb), 0.5));
    return c.Take();
  };
}

void Add(std::vector<SpriteDef>& out, const char* path, int w, int h, uint32_t rgb = 0x3a6ea5) {
  out.push_back({path, w, h, Placeholder(w, h, rgb)});
}

}  // namespace

std::vector<SpriteDef> Catalogue() {
  std::vector<SpriteDef> out;
  for (const char* p : kLampSymbol) Add(out, p, 64, 64, 0x884422);
  for (const char* p : kLightTx) Add(out, p, 72, 72, 0xffcc33);
  Add(out, kRateLamp, 64, 40);
  Add(out, kLightBig, 96, 52);
  Add(out, kLightSmall, 96, 52);
  Add(out, kMeterBack, 200, 56, 0x111122);
  Add(out, kSmallMeterBack, 96, 40, 0x111122);
  for (const char* p : kBetSlotButton) Add(out, p, 56, 76, 0xcc3333);
  for (const char* p : {kBtnStart, kBtnCollect, kBtnAutoOn, kBtnAutoOff, kBtnAllSlots, kBtnBig, kBtnSmall})
    Add(out, p, 110, 64, 0x2f9e44);
  for (const char* p : {kBtnSoundOn, kBtnSoundOff, kBtnExit, kBtnHelp}) Add(out, p, 64, 64, 0x5f3dc4);
  Add(out, kTableBackground, 480, 854, 0x3b1d5e);
  Add(out, kHappyPanel, 420, 300, 0x7b2cbf);
  Add(out, kHappyLight, 64, 64, 0xffd43b);
  Add(out, kHappyBanner, 380, 110, 0xf08c00);
  Add(out, kSummaryPanel, 420, 440, 0x1c3d6e);
  Add(out, kWaitCover, 480, 854, 0x000000);
  Add(out, kMsgPanel, 420, 360, 0x1c3d6e);
  Add(out, kMsgBtnGo, 110, 56, 0x2f9e44);
  Add(out, kMsgBtnOk, 110, 56, 0x1971c2);
  Add(out, kMsgBtnNo, 110, 56, 0xc92a2a);
  Add(out, kAdFrame, 440, 760, 0x222222);
  Add(out, kLoadingBackground, 480, 854, 0x23105a);
  Add(out, kLoadingLogo, 360, 200, 0xf59f00);
  Add(out, kLobbyBackground, 480, 854, 0x2b1a6b);
  Add(out, kLobbyBtnPlay, 320, 96, 0xe8590c);
  Add(out, kLobbyBtnFishRoom, 320, 96, 0x1098ad);
  for (const char* p : {kLobbyBtnFreeCoins, kLobbyBtnMoreGames, kLobbyBtnOtherGame, kLobbyBtnQuit})
    Add(out, p, 200, 72, 0x5f3dc4);
  Add(out, kSeaBackground, 480, 854, 0x0b4f7a);
  Add(out, kCannonRest, 96, 140, 0x868e96);
  Add(out, kCannonFire, 96, 140, 0xadb5bd);
  for (const char* p : kBullet) Add(out, p, 28, 28, 0xffd43b);
  for (const char* p : kNet) Add(out, p, 120, 120, 0xe9ecef);
  Add(out, kClock, 72, 72, 0xfab005);
  for (const char* p : kCoinPopup) Add(out, p, 48, 48, 0xfcc419);
  Add(out, kClockPopup, 48, 48, 0xfab005);
  Add(out, kAquariumBackground, 480, 854, 0x0c6fa3);
  Add(out, kShopPanel, 460, 640, 0x1c3d6e);
  Add(out, kShopItemFrame, 104, 128, 0x364fc7);
  Add(out, kConfirmPanel, 400, 320, 0x1c3d6e);
  for (int kind = 1; kind <= FishData::kKinds; ++kind)
    for (int picture = 1; picture <= FishData::Spr_Fish_cnt[kind - 1]; ++picture) {
      const std::string path = FishData::SpritePath(kind, picture);
      out.push_back({path, 96, 96, Placeholder(96, 96, 0xff922b)});
    }
  return out;
}

void RegisterArt(host::Resources& resources) {
  for (SpriteDef& def : Catalogue()) resources.AddSprite(def.path, def.width, def.height, std::move(def.paint));
}

}  // namespace art
