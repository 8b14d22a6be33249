#include "content/templates/PlayZeDi_UI02.h"

#include <string>

#include "content/art/art_paths.h"
#include "content/sound/sound_paths.h"
#include "content/templates/msg_tip.h"
#include "content/templates/over_show.h"
#include "content/templates/pay_table.h"
#include "content/templates/ui_build.h"
#include "frontend/AmbientSound.h"
#include "frontend/Cs_MsgTip.h"
#include "host/object.h"
#include "host/resources.h"
#include "host/ui.h"
#include "host/world.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "table/Ani_ZeDiOpen02.h"
#include "table/Cs_AutoBet.h"
#include "table/Cs_TableFeedback.h"
#include "table/PlayZeDiGame02.h"
#include "table/TableAcceptance.h"

namespace content {
namespace {

// Labels of the table in the game's language, fixed when the table is built.
const char* Say(const char* english, const char* chinese) { return GsData::LanguageMode != 0 ? english : chinese; }

using host::Color;
using host::Vec2;
using ui::MakeButton;
using ui::MakeImage;
using ui::MakeObject;
using ui::MakeText;

// The root sits at the screen's centre; children are placed in screen coordinates.
constexpr Vec2 kCentre{host::kScreenWidth / 2, host::kScreenHeight / 2};
Vec2 At(float x, float y) { return {x - kCentre.x, y - kCentre.y}; }

// The ring: 24 lamps round the edge of a 7 x 7 grid, clockwise from the top-left corner,
// so the bonus lamps 6 and 18 sit in opposite corners.
constexpr float kCell = 58;
constexpr Vec2 kRingCentre{240, 540};
constexpr float kLampSize = 52;

Vec2 LampCell(int lamp) {
  int col = 0, row = 0;
  if (lamp <= 6) { col = lamp; row = 0; }
  else if (lamp <= 12) { col = 6; row = lamp - 6; }
  else if (lamp <= 18) { col = 18 - lamp; row = 6; }
  else { col = 0; row = 24 - lamp; }
  return {kRingCentre.x + (col - 3) * kCell, kRingCentre.y + (3 - row) * kCell};
}

// Sprites are tinted by their image's colour: white shows them as painted.
const host::Sprite* Sprite(host::Object& root, const char* path) { return root.world().env().resources.GetSprite(path); }

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kUnlit{0.55f, 0.55f, 0.55f, 1};

constexpr Color kLampOn{1.0f, 0.97f, 0.7f, 1};
constexpr Color kDigits{1.0f, 0.35f, 0.25f, 1};
constexpr Color kLabel{0.8f, 0.85f, 1.0f, 1};
constexpr Color kBigLit{0.78f, 0.06f, 0.06f, 1};
constexpr Color kSmallLit{0.06f, 0.2f, 0.72f, 1};

void BuildRing(host::Object& root, Ani_ZeDiOpen02& ring) {
  for (const char* path : art::kLightTx) ring.Light_Tx.push_back(Sprite(root, path));
  for (int lamp = 0; lamp < Ani_ZeDiOpen02::kLamps; ++lamp) {
    const int symbol = ZeDiData02::ZeDi_Type_A[lamp];
    const Vec2 at = At(LampCell(lamp).x, LampCell(lamp).y);
    const std::string n = std::to_string(lamp);
    MakeImage(root, "Lamp_Base_" + n, at, {kLampSize, kLampSize}, kUnlit, Sprite(root, art::kLampSymbol[symbol - 1]));
    host::Image& light = MakeImage(root, "Roll_Light_" + n, at, {kLampSize, kLampSize}, kLampOn);
    light.sprite = ring.Light_Tx[2];  // the running lamp's look
    light.enabled = false;
    ring.Roll_Light[lamp] = &light;
  }
  // Rate lamps: the first group pays symbols 2 to 4, the second symbols 5 to 7.
  static constexpr const char* kRates[] = {"x5", "x7", "x10", "x20", "x30", "x40"};
  for (int k = 0; k < Ani_ZeDiOpen02::kRateLamps; ++k) {
    const Vec2 at = At(170.0f + (k % 3) * 70, k < 3 ? 632 : 588);
    const std::string n = std::to_string(k);
    const host::Sprite* rate = Sprite(root, art::kRateLamp);
    MakeImage(root, "Bet_Light_Base_" + n, at, {62, 36}, {0.3f, 0.3f, 0.4f, 1}, rate);
    host::Image& light = MakeImage(root, "Bet_Light_" + n, at, {62, 36}, {1.0f, 0.55f, 0.15f, 1}, rate);
    light.enabled = false;
    ring.Bet_Light[k] = &light;
    MakeText(root, "Bet_Light_Label_" + n, at, {62, 36}, kRates[k], 20, {1, 1, 1, 1}, true);
  }
}

void BuildMeters(host::Object& root, PlayZeDiGame02& table) {
  MakeText(root, "Label_Credit", At(130, 792), {200, 22}, Say("CREDIT", "金幣"), 18, kLabel);
  MakeImage(root, "Meter_Credit", At(130, 762), {200, 38}, kWhite, Sprite(root, art::kMeterBack));
  table.Txt_Credit = &MakeText(root, "Txt_Credit", At(130, 762), {200, 38}, "0", 30, kDigits, true);
  MakeText(root, "Label_WinScore", At(350, 792), {200, 22}, Say("WIN", "贏分"), 18, kLabel);
  MakeImage(root, "Meter_WinScore", At(350, 762), {200, 38}, kWhite, Sprite(root, art::kMeterBack));
  table.Txt_WinScore = &MakeText(root, "Txt_WinScore", At(350, 762), {200, 38}, "0", 30, kDigits, true);
  table.Txt_AdsCnt = &MakeText(root, "Txt_AdsCnt", At(175, 822), {120, 24}, "", 18, kLabel);
  MakeText(root, "Label_TotalBet", At(240, 470), {120, 20}, Say("BET", "押注"), 16, kLabel);
  MakeImage(root, "Meter_TotalBet", At(240, 446), {110, 32}, kWhite, Sprite(root, art::kSmallMeterBack));
  table.Txt_TotalBet = &MakeText(root, "Txt_TotalBet", At(240, 446), {150, 30}, "0", 26, kDigits, true);
}

void BuildGamble(host::Object& root, PlayZeDiGame02& table) {
  MakeImage(root, "Light_Big_Base", At(172, 515), {92, 50}, {0.35f, 0.15f, 0.15f, 1}, Sprite(root, art::kLightBig));
  // Lit, the pale glass takes a deep tint, so the white label stays readable on it.
  table.Light_Big = &MakeImage(root, "Light_Big", At(172, 515), {92, 50}, kBigLit, Sprite(root, art::kLightBig));
  MakeText(root, "Light_Big_Label", At(172, 515), {92, 50}, Say("BIG", "大"), 22, {1, 1, 1, 1}, true);
  MakeImage(root, "Light_Small_Base", At(308, 515), {92, 50}, {0.15f, 0.15f, 0.35f, 1}, Sprite(root, art::kLightSmall));
  table.Light_Small = &MakeImage(root, "Light_Small", At(308, 515), {92, 50}, kSmallLit, Sprite(root, art::kLightSmall));
  MakeText(root, "Light_Small_Label", At(308, 515), {92, 50}, Say("SMALL", "小"), 20, {1, 1, 1, 1}, true);
  MakeImage(root, "Meter_BigSmall", At(240, 515), {40, 50}, kWhite, Sprite(root, art::kSmallMeterBack));
  table.Txt_BigSmall = &MakeText(root, "Txt_BigSmall", At(240, 515), {40, 50}, "0", 34, kDigits, true);
}

void BuildBetPanel(host::Object& root, PlayZeDiGame02& table) {
  using Handler = void (PlayZeDiGame02::*)();
  static constexpr Handler kHandlers[] = {&PlayZeDiGame02::BTN_Bet_0, &PlayZeDiGame02::BTN_Bet_1,
                                          &PlayZeDiGame02::BTN_Bet_2, &PlayZeDiGame02::BTN_Bet_3,
                                          &PlayZeDiGame02::BTN_Bet_4, &PlayZeDiGame02::BTN_Bet_5,
                                          &PlayZeDiGame02::BTN_Bet_6, &PlayZeDiGame02::BTN_Bet_7};
  for (int slot = 0; slot < PlayZeDiGame02::kSlots; ++slot) {
    const float x = 30.0f + slot * 60;
    const std::string n = std::to_string(slot);
    MakeImage(root, "Meter_Bet_" + n, At(x, 305), {54, 32}, kWhite, Sprite(root, art::kSmallMeterBack));
    table.Txt_Bet[slot] = &MakeText(root, "Txt_Bet_" + n, At(x, 305), {54, 32}, "0", 24, kDigits, true);
    const Handler handler = kHandlers[slot];
    host::Button& button = MakeButton(root, "BTN_Bet_" + n, At(x, 252), {54, 64}, kWhite, "",
                                      [&table, handler] { (table.*handler)(); }, Sprite(root, art::kBetSlotButton[slot]), 28);
    button.object().Add<Cs_AutoBet>().BTN_Num = slot;
  }
}

void BuildControls(host::Object& root, PlayZeDiGame02& table) {
  auto button = [&](const char* name, Vec2 at, Vec2 size, const char* label, const char* sprite, void (PlayZeDiGame02::*handler)(),
                    int font_size = 22) -> host::Button& {
    return MakeButton(root, name, at, size, kWhite, label, [&table, handler] { (table.*handler)(); }, Sprite(root, sprite),
                      font_size);
  };
  button("BTN_GameExit", At(45, 815), {76, 44}, "", art::kBtnExit, &PlayZeDiGame02::BTN_GameExit, 18);
  table.MyBtn_SetSound = &button("BTN_SetSound", At(435, 815), {76, 44}, "", art::kBtnSoundOn,
                                 &PlayZeDiGame02::BTN_SetSound, 18);
  table.Spt_Sound = {Sprite(root, art::kBtnSoundOn), Sprite(root, art::kBtnSoundOff)};
  table.MyBtn_Turbo = &button("BTN_Turbo", At(282, 815), {64, 44}, "", art::kBtnTurboOff, &PlayZeDiGame02::BTN_Turbo, 18);
  table.Spt_Turbo = {Sprite(root, art::kBtnTurboOff), Sprite(root, art::kBtnTurboOn)};
  button("BTN_BetAll", At(68, 172), {116, 62}, Say("ALL", "全押"), art::kBtnAllSlots, &PlayZeDiGame02::BTN_BetAll);
  button("BTN_Big", At(188, 172), {104, 62}, Say("BIG", "押大"), art::kBtnBig, &PlayZeDiGame02::BTN_Big);
  button("BTN_Small", At(300, 172), {104, 62}, Say("SMALL", "押小"), art::kBtnSmall, &PlayZeDiGame02::BTN_Small);
  button("BTN_WinScore", At(416, 172), {112, 62}, Say("TAKE", "得分"), art::kBtnCollect, &PlayZeDiGame02::BTN_WinScore);
  // The auto-play pair share a place: one shows while auto-play is off, the other while it runs.
  table.MyBtn_Auto = &button("MyBtn_Auto", At(92, 76), {150, 84}, Say("AUTO", "自動"), art::kBtnAutoOff, &PlayZeDiGame02::BTN_AutoPlay);
  table.MyBtn_AutoIng = &button("MyBtn_AutoIng", At(92, 76), {150, 84}, Say("AUTO ON", "自動中"), art::kBtnAutoOn,
                                &PlayZeDiGame02::BTN_AutoPlay);
  table.MyBtn_AutoIng->object().SetActive(false);
  button("BTN_Start", At(330, 76), {270, 92}, Say("START", "開始"), art::kBtnStart, &PlayZeDiGame02::BTN_Start, 34);
}

// Panels the happy party, the summary and the ads fill; all start hidden.
void BuildPanels(host::Object& root, PlayZeDiGame02& table) {
  host::Object& party = MakeObject(root, "HappyPartyUI", At(240, 540), {400, 150});
  host::Image& party_panel = party.Add<host::Image>();
  party_panel.sprite = Sprite(root, art::kHappyPanel);
  MakeText(party, "HappyParty_Title", {0, 45}, {380, 40}, Say("HAPPY PARTY", "歡樂派對"), 28, {1, 0.85f, 0.2f, 1}, true);
  for (int k = 0; k < 5; ++k) {
    const Vec2 at{-160.0f + k * 80, -20};
    table.happyLight[k] = &MakeImage(party, "happyLight_" + std::to_string(k), at, {64, 64}, {0.5f, 0.5f, 0.5f, 1},
                                     Sprite(root, art::kHappyLight));
    MakeText(party, "happyLight_Label_" + std::to_string(k), at, {64, 64}, "x" + std::to_string(k + 1), 24,
             {0.1f, 0.1f, 0.1f, 1}, true);
  }
  party.SetActive(false);
  table.HappyPartyUI = &party;

  host::Image& banner = MakeImage(root, "Img_HappWin", At(240, 540), {360, 120}, kWhite, Sprite(root, art::kHappyBanner));
  table.Txt_HappyWin = &MakeText(banner.object(), "Txt_HappyWin", {0, 0}, {340, 100}, "", 42, {0.4f, 0.05f, 0.05f, 1}, true);
  banner.object().SetActive(false);
  table.Img_HappWin = &banner;

  host::Object& over = MakeObject(root, "GameOverUI", At(240, 427), {420, 400});
  over.Add<host::Image>().sprite = Sprite(root, art::kSummaryPanel);
  BuildOverShow(over);
  over.SetActive(false);
  table.GameOverUI = &over;

  host::Object& wait = MakeObject(root, "WaitUI", At(240, 427), {host::kScreenWidth, host::kScreenHeight});
  host::Image& cover = wait.Add<host::Image>();
  cover.color = {1, 1, 1, 0.7f};
  cover.sprite = Sprite(root, art::kWaitCover);
  cover.raycast_target = true;  // nothing beneath takes a touch while the ad is coming
  MakeText(wait, "WaitUI_Text", {0, 0}, {400, 60}, "...", 40);
  wait.SetActive(false);
  table.WaitUI = &wait;

  host::Object& tip = BuildMsgTip(root);
  // While the table asks, it waits with all it opened, as beneath an ad: the party and the
  // bonus round's seconds are not spent while the player decides whether to leave.
  root.world().MakeModal(tip);
  table.Tip = &tip;
  table.Js_Tip = tip.Get<Cs_MsgTip>();
  // GO on the free-chip offer also starts a rewarded video, before the box closes.
  host::Button* go = table.Js_Tip->Btn_GO->Get<host::Button>();
  go->on_click = [&table, box = table.Js_Tip] {
    table.Fun_BTN_GetFreeChip();
    box->MyBTN_GO();
  };
}

// The feedback beside the rules: the stake hint, the win flash, dimmed buttons, the gamble history.
void BuildFeedback(host::Object& root, PlayZeDiGame02& table, Cs_TableFeedback& feedback) {
  feedback.Js_Table = &table;
  table.Js_Feedback = &feedback;
  feedback.Img_WinMeter = root.Find("Meter_WinScore")->Get<host::Image>();
  for (int lamp = 0; lamp < Ani_ZeDiOpen02::kLamps; ++lamp)
    feedback.Lamp_Base.push_back(root.Find("Lamp_Base_" + std::to_string(lamp))->Get<host::Image>());
  // Newest first from the left, in a row just above the Big and Small plates.
  for (int i = 0; i < Cs_TableFeedback::kHistory; ++i) {
    const Vec2 at = At(114.0f + 28.0f * static_cast<float>(i), 556);
    const std::string n = std::to_string(i);
    host::Image& chip = MakeImage(root, "Img_History_" + n, at, {25, 25}, kWhite, Sprite(root, art::kHistoryChip));
    feedback.Img_History[i] = &chip;
    feedback.Txt_History[i] = &MakeText(chip.object(), "Txt_History_" + n, {0, 0}, {25, 25}, "", 15, kWhite, true);
  }
  // Inside the ring, clear of its lamps.
  host::Image& hint = MakeImage(root, "HintUI", At(240, 410), {260, 36}, kWhite, Sprite(root, art::kSmallMeterBack));
  feedback.HintUI = &hint.object();
  feedback.Txt_Hint = &MakeText(hint.object(), "Txt_Hint", {0, 0}, {250, 32}, "", 20, {1, 0.85f, 0.3f, 1}, true);

  using Rule = bool (*)(const table::TableView&);
  auto dim = [&](const char* name, Rule rule) {
    if (host::Object* o = root.Find(name)) feedback.AddDimmable(*o, rule);
  };
  dim("BTN_Start", &table::StartAccepted);
  dim("BTN_WinScore", &table::CollectAccepted);
  dim("BTN_Big", &table::GambleAccepted);
  dim("BTN_Small", &table::GambleAccepted);
  dim("MyBtn_Auto", &table::AutoPlayAccepted);
  dim("MyBtn_AutoIng", &table::AutoPlayAccepted);
  dim("BTN_BetAll", &table::BetAccepted);
  for (int slot = 0; slot < PlayZeDiGame02::kSlots; ++slot) dim(("BTN_Bet_" + std::to_string(slot)).c_str(), &table::BetAccepted);
}

void BuildPlayTable(host::Object& root) {
  root.position = {kCentre.x, kCentre.y, 0};
  root.size = {host::kScreenWidth, host::kScreenHeight};
  host::Image& background = root.Add<host::Image>();
  background.sprite = Sprite(root, art::kTableBackground);
  // The fish room the table keeps lies beneath it: no touch may reach that room's buttons.
  background.raycast_target = true;
  // The table first, then the ring: both tick on this object, the table first.
  PlayZeDiGame02& table = root.Add<PlayZeDiGame02>();
  Ani_ZeDiOpen02& ring = root.Add<Ani_ZeDiOpen02>();
  root.Add<AmbientSound>().clip = sound::kAmbient;  // under the table between spins
  ring.RunLight = root.world().env().resources.Clip("Audio/RunLight");

  MakeImage(root, "Ring_Panel", At(kRingCentre.x, kRingCentre.y), {7 * kCell + 12, 7 * kCell + 12}, kWhite,
            Sprite(root, art::kRingPanel));
  BuildRing(root, ring);
  BuildMeters(root, table);
  BuildGamble(root, table);
  BuildBetPanel(root, table);
  BuildControls(root, table);
  // The feedback before the pay table, so the open panel covers the history strip and the hint.
  BuildFeedback(root, table, root.Add<Cs_TableFeedback>());
  BuildPayTable(root);
  table.PayTableUI = root.Find("PayTable/PayTableUI");
  BuildPanels(root, table);
}

}  // namespace

void RegisterPlayTable(host::Resources& resources) { resources.AddTemplate("Prefabs/PlayZeDi_UI02", BuildPlayTable); }

}  // namespace content
