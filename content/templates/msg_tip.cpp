#include "content/templates/msg_tip.h"

#include "content/art/art_paths.h"
#include "frontend/Cs_MsgTip.h"
#include "host/resources.h"
#include "host/ui.h"
#include "host/world.h"

namespace content {
namespace {

constexpr int kMessageBoxLayer = 500;  // ad banners and overlays sit at 999 and 1000

host::Text& AddText(host::Object& parent, const char* name, host::Vec2 at, host::Vec2 size, int font_size,
                    host::Align align = host::Align::kCenter) {
  host::Object& o = parent.world().CreateObject(name, &parent);
  o.position = {at.x, at.y, 0};
  o.size = size;
  host::Text& t = o.Add<host::Text>();
  t.font_size = font_size;
  t.align = align;
  t.color = {1, 1, 1, 1};
  return t;
}

host::Object& AddButton(host::Object& parent, const char* name, float x, const char* sprite, host::Text*& label,
                        const char* label_name) {
  host::Object& o = parent.world().CreateObject(name, &parent);
  o.position = {x, -120, 0};
  o.size = {110, 56};
  o.Add<host::Image>().sprite = parent.world().env().resources.GetSprite(sprite);
  o.Add<host::Button>();
  label = &AddText(o, label_name, {0, 0}, {110, 56}, 24);
  label->bold = true;
  return o;
}

}  // namespace

host::Object& BuildMsgTip(host::Object& parent) {
  host::World& world = parent.world();
  host::Object& tip = world.CreateObject("Tip", &parent);
  tip.SetWorldPosition({host::kScreenWidth / 2, host::kScreenHeight / 2, 0});
  tip.size = {host::kScreenWidth, host::kScreenHeight};
  // Above every screen, a bonus round opened after it too; beneath the ads.
  tip.layer = kMessageBoxLayer;
  auto& dim = tip.Add<host::Image>();
  dim.color = {0, 0, 0, 0.55f};
  dim.raycast_target = true;  // the box is modal: nothing beneath takes a touch

  host::Object& panel = world.CreateObject("MsgPanel", &tip);
  panel.size = {420, 360};
  panel.Add<host::Image>().sprite = world.env().resources.GetSprite(art::kMsgPanel);

  auto& box = tip.Add<Cs_MsgTip>();
  box.Tx_Note = &AddText(panel, "Tx_Note", {0, 50}, {380, 220}, 26);
  box.Tx_NoteLeft = &AddText(panel, "Tx_NoteLeft", {0, 50}, {380, 220}, 22, host::Align::kLeft);
  box.Tx_Note->fit = true;  // a long message breaks or shrinks, never crossing the box
  box.Tx_NoteLeft->fit = true;
  box.Btn_GO = &AddButton(panel, "MyBTN_GO", -125, art::kMsgBtnGo, box.Tx_GO, "Tx_GO");
  box.Btn_OK = &AddButton(panel, "MyBTN_OK", 0, art::kMsgBtnOk, box.Tx_OK, "Tx_OK");
  box.Btn_NO = &AddButton(panel, "MyBTN_NO", 125, art::kMsgBtnNo, box.Tx_NO, "Tx_NO");
  box.Btn_GO->Get<host::Button>()->on_click = [&box] { box.MyBTN_GO(); };
  box.Btn_OK->Get<host::Button>()->on_click = [&box] { box.MyBTN_OK(); };
  box.Btn_NO->Get<host::Button>()->on_click = [&box] { box.MyBTN_NO(); };

  tip.SetActive(false);
  return tip;
}

}  // namespace content
