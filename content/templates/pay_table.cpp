#include "content/templates/pay_table.h"

#include "rules/GsData.h"

#include <string>

#include "content/art/art_paths.h"
#include "content/templates/ui_build.h"
#include "host/resources.h"
#include "host/object.h"
#include "host/ui.h"
#include "host/world.h"
#include "table/Cs_PayTable.h"

namespace content {
namespace {

using host::Vec2;

// The table root sits at the screen's centre; these are screen coordinates.
Vec2 At(float x, float y) { return {x - host::kScreenWidth / 2, y - host::kScreenHeight / 2}; }

constexpr host::Color kPanel{0.06f, 0.08f, 0.2f, 0.98f};
constexpr host::Color kHeading{1.0f, 0.85f, 0.25f, 1};
constexpr host::Color kBody{0.9f, 0.92f, 1.0f, 1};

}  // namespace

void BuildPayTable(host::Object& root) {
  // The controller sits on an always-active holder, so the return is walked while the panel is shut.
  host::Object& holder = ui::MakeObject(root, "PayTable", {0, 0}, {0, 0});
  Cs_PayTable& pay = holder.Add<Cs_PayTable>();
  ui::MakeButton(holder, "BTN_PayTable", At(352, 815), {40, 40}, {1, 1, 1, 1}, "",
                 [&pay] { pay.BTN_PayTable(); }, holder.world().env().resources.GetSprite(art::kBtnHelp), 26);

  host::Object& panel = ui::MakeObject(holder, "PayTableUI", At(240, 427), {host::kScreenWidth, host::kScreenHeight});
  host::Image& cover = panel.Add<host::Image>();
  cover.color = {0, 0, 0, 0.6f};
  cover.raycast_target = true;  // the panel is modal: the table beneath takes no touch
  ui::MakeImage(panel, "PayTable_Back", {0, 0}, {450, 780}, kPanel);
  pay.Txt_Title = &ui::MakeText(panel, "Txt_PayTitle", {0, 355}, {420, 40}, "", 30, kHeading, true);
  // The symbol table: one row a symbol, 26 pixels apart, each column a left-aligned text
  // starting at the same x in every row, the lamp picture last.
  constexpr float kRowTop = 215 + 26 * 4, kRowHeight = 26;
  constexpr float kNumberLeft = -200, kPaysLeft = -178, kLampsLeft = -48, kPictureX = 60;
  auto column = [&panel](const std::string& name, float left, float width, float y) -> host::Text& {
    host::Text& text = ui::MakeText(panel, name, {left + width / 2, y}, {width, kRowHeight}, "", 18, kBody);
    text.align = host::Align::kLeft;
    return text;
  };
  for (int i = 0; i < 8; ++i) {
    const float y = kRowTop - kRowHeight * (static_cast<float>(i) + 0.5f);
    const std::string n = std::to_string(i + 1);
    pay.Txt_SymbolRows.push_back({&column("Txt_PayNo_" + n, kNumberLeft, kPaysLeft - kNumberLeft, y),
                                  &column("Txt_PayPays_" + n, kPaysLeft, kLampsLeft - kPaysLeft, y),
                                  &column("Txt_PayLamps_" + n, kLampsLeft, kPictureX - 13 - kLampsLeft, y)});
    ui::MakeImage(panel, "PaySymbol_" + n, {kPictureX, y}, {26, 26}, {1, 1, 1, 1},
                  holder.world().env().resources.GetSprite(art::kLampSymbol[static_cast<size_t>(i)]));
  }
  pay.Txt_Rules = &ui::MakeText(panel, "Txt_PayRules", {0, -70}, {420, 330}, "", 15, kBody);
  pay.Txt_Rules->align = host::Align::kLeft;
  pay.Txt_Return = &ui::MakeText(panel, "Txt_PayReturn", {0, -268}, {420, 56}, "", 17, kHeading, true);
  host::Button& close = ui::MakeButton(panel, "BTN_PayTableClose", {0, -330}, {160, 56}, {1, 1, 1, 1},
                                       GsData::LanguageMode != 0 ? "CLOSE" : "關閉", [&pay] { pay.BTN_PayTableClose(); },
                                       holder.world().env().resources.GetSprite(art::kBtnClose));
  pay.Txt_Close = close.object().Find("Label")->Get<host::Text>();
  pay.PayTableUI = &panel;
  panel.SetActive(false);
}

}  // namespace content
