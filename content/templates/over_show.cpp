#include "content/templates/over_show.h"

#include "content/art/art_paths.h"
#include "host/env.h"
#include "host/resources.h"
#include "rules/GsData.h"

#include "host/ui.h"
#include "host/world.h"
#include "table/Cs_OverShow.h"

namespace content {
namespace {

host::Text& AddText(host::Object& parent, const char* name, host::Vec2 at, int font_size, const char* text) {
  host::Object& o = parent.world().CreateObject(name, &parent);
  o.position = {at.x, at.y, 0};
  o.size = {360, 50};
  host::Text& t = o.Add<host::Text>();
  t.text = text;
  t.font_size = font_size;
  t.color = {1, 1, 1, 1};
  return t;
}

}  // namespace

void BuildOverShow(host::Object& panel) {
  host::World& world = panel.world();
  // First child, so it lies beneath the panel's contents and above the table.
  host::Object& blocker = world.CreateObject("OverBlocker", &panel);
  blocker.size = {host::kScreenWidth * 2, host::kScreenHeight * 2};
  auto& clear = blocker.Add<host::Image>();
  clear.color = {0, 0, 0, 0};
  clear.raycast_target = true;

  auto& over = panel.Add<Cs_OverShow>();
  const bool english = GsData::LanguageMode != 0;  // the summary speaks the game's language
  // The title sits inside the panel art's ribbon (46 pixels high, 24 in from the sides, 18 from the top).
  host::Text& title = AddText(panel, "Txt_OverTitle", {0, 159}, 28, english ? "Summary" : "遊戲結算");
  title.bold = true;
  title.object().size = {330, 40};
  AddText(panel, "Txt_BetLabel", {0, 85}, 22, english ? "Total Bet" : "總押注");
  over.Txt_Bet = &AddText(panel, "Txt_Bet", {0, 45}, 32, "0");
  AddText(panel, "Txt_WinLabel", {0, -10}, 22, english ? "Total Win" : "總贏分");
  over.Txt_win = &AddText(panel, "Txt_win", {0, -50}, 32, "0");

  host::Object& next = world.CreateObject("Fun_Btn_Next", &panel);
  next.position = {0, -140, 0};
  next.size = {160, 60};
  host::Image& plate = next.Add<host::Image>();
  plate.color = {1, 1, 1, 1};
  plate.sprite = world.env().resources.GetSprite(art::kBtnNext);
  next.Add<host::Button>().on_click = [&over] { over.Fun_Btn_Next(); };
  host::Text& label = AddText(next, "Txt_Next", {0, 0}, 26, english ? "Next" : "下一步");
  label.bold = true;
  label.object().size = {150, 50};
}

}  // namespace content
