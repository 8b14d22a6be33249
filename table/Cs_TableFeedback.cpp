/*
 * Watches the table's state name once a frame and reacts to changes in it, so a state entered and
 * left between two ticks goes unseen. A change may start or end the win flash or add a gamble
 * result; after that the same tick hides an expired caption, paints the flash and dims the
 * buttons. The resting colours read at the start are what the flash returns to.
 */
#include "table/Cs_TableFeedback.h"

#include <cmath>
#include <string>

#include "host/env.h"
#include "host/time.h"
#include "host/ui.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "table/PlayFlowStates.h"
#include "table/PlayZeDiGame02.h"
#include "table/TableAcceptance.h"

namespace flow = table::flow;

namespace {

constexpr host::Color kDimmed{0.42f, 0.42f, 0.48f, 1};
constexpr host::Color kUndimmed{1, 1, 1, 1};
constexpr float kDimmedLabel = 0.5f;
constexpr host::Color kFlashDigits{1, 1, 0.85f, 1};
constexpr host::Color kFlashMeter{1.0f, 0.85f, 0.3f, 1};
constexpr host::Color kFlashTile{1, 1, 1, 1};
constexpr host::Color kBigChip{0.78f, 0.06f, 0.06f, 1};
constexpr host::Color kSmallChip{0.06f, 0.2f, 0.72f, 1};
constexpr double kFlashHalf = 0.125;  // four on-off blinks in the second

}  // namespace

double Cs_TableFeedback::Now() const { return env().clock.Now(); }

void Cs_TableFeedback::OnStart() {
  last_state_ = PlayZeDiGame02::PlayFlow_A;
  if (Img_WinMeter) meter_colour_ = Img_WinMeter->color;
  if (Js_Table && Js_Table->Txt_WinScore) digits_colour_ = Js_Table->Txt_WinScore->color;
  // Lamp 0 stands for all: every tile gets this colour back after a flash.
  if (!Lamp_Base.empty() && Lamp_Base[0]) tile_colour_ = Lamp_Base[0]->color;
  if (HintUI) HintUI->SetActive(false);
  ShowHistory();
  DimButtons();
}

void Cs_TableFeedback::ShowStakeHint() {
  if (Txt_Hint) Txt_Hint->text = GsData::LanguageMode != 0 ? "Place a bet first" : "請先下注";
  if (HintUI) HintUI->SetActive(true);
  hint_until_ = Now() + kHintSeconds;
}

bool Cs_TableFeedback::HintShown() const { return HintUI && HintUI->active_self(); }

bool Cs_TableFeedback::Flashing() const { return flash_from_ >= 0; }

void Cs_TableFeedback::Tick() {
  const std::string& state = PlayZeDiGame02::PlayFlow_A;
  if (state != last_state_) {
    // Called before last_state_ is overwritten, as it needs both names.
    OnStateChange(last_state_, state);
    last_state_ = state;
  }
  if (HintUI && HintUI->active_self() && Now() > hint_until_) HintUI->SetActive(false);
  if (Flashing()) Flash();
  DimButtons();
}

void Cs_TableFeedback::OnStateChange(const std::string& from, const std::string& to) {
  // Only arriving from the ring starts a flash; PA_Compare reached from another state does not.
  if (from == flow::kRunLight && to == flow::kCompare) {
    flash_from_ = Now();  // a paying stop
  } else if (Flashing() && to != flow::kCompare) {
    // Leaving early, by a quick collect for example, must put the colours back.
    EndFlash();
  }
  if (to == flow::kCompareOk) {
    History.push_front({ZeDiData02::Compare_Num});
    if (History.size() > kHistory) History.pop_back();
    ShowHistory();
  }
}

std::vector<int> Cs_TableFeedback::StopLamps() const {
  if (!ZeDiData02::IsTrainLight) return {ZeDiData02::R_LightNum};
  return {ZeDiData02::R_LightNum5.begin(), ZeDiData02::R_LightNum5.end()};
}

void Cs_TableFeedback::Flash() {
  const double t = Now() - flash_from_;
  if (t >= kFlashSeconds) {
    EndFlash();
    return;
  }
  // Even halves are lit: 0.3 s in, 0.3 / 0.125 floors to 2, on; 0.4 s gives 3, off.
  const bool on = static_cast<int>(std::floor(t / kFlashHalf)) % 2 == 0;
  if (Js_Table && Js_Table->Txt_WinScore) Js_Table->Txt_WinScore->color = on ? kFlashDigits : digits_colour_;
  if (Img_WinMeter) Img_WinMeter->color = on ? kFlashMeter : meter_colour_;
  for (int lamp : StopLamps())
    if (lamp >= 0 && lamp < static_cast<int>(Lamp_Base.size()) && Lamp_Base[lamp])
      Lamp_Base[lamp]->color = on ? kFlashTile : tile_colour_;
}

void Cs_TableFeedback::EndFlash() {
  // A negative value means no flash, since Flashing tests for 0 or more.
  flash_from_ = -1;
  if (Js_Table && Js_Table->Txt_WinScore) Js_Table->Txt_WinScore->color = digits_colour_;
  if (Img_WinMeter) Img_WinMeter->color = meter_colour_;
  // All tiles are reset, not just the stop lamps, so this holds even if the drawn result has
  // changed since.
  for (host::Image* tile : Lamp_Base)
    if (tile) tile->color = tile_colour_;
}

void Cs_TableFeedback::AddDimmable(host::Object& button, bool (*accepts)(const table::TableView&)) {
  host::Object* label = button.Find("Label");
  Buttons.push_back({&button, button.Get<host::Image>(), label ? label->Get<host::Text>() : nullptr, accepts});
}

void Cs_TableFeedback::DimButtons() {
  if (!Js_Table) return;
  const table::TableView view = Js_Table->View();
  for (const Dimmable& d : Buttons) {
    if (!d.button || !d.accepts) continue;
    const bool acts = d.accepts(view);
    // Written outright on each pass, so a tint set elsewhere on a listed plate does not last.
    if (d.image) d.image->color = acts ? kUndimmed : kDimmed;
    if (d.label) d.label->color.a = acts ? 1.0f : kDimmedLabel;
  }
}

void Cs_TableFeedback::ShowHistory() {
  for (int i = 0; i < kHistory; ++i) {
    // The newest result sits at index 0; slots past the end are hidden and their text is left
    // alone.
    const bool shown = i < static_cast<int>(History.size());
    if (Img_History[i]) {
      Img_History[i]->object().SetActive(shown);
      if (shown) Img_History[i]->color = History[i].big() ? kBigChip : kSmallChip;
    }
    if (Txt_History[i] && shown) Txt_History[i]->text = std::to_string(History[i].digit);
  }
}
