#pragma once
// The fish room: an aquarium in which credit buys decorative fish of 16 kinds. It keeps the
// owned count of each kind in "MyFish", shows one swimming fish per owned fish, and offers a
// rewarded video (3000 credit) when the credit is short.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/object.h"

namespace host {
class Image;
class Text;
}  // namespace host

class Cs_MsgTip;

class Cs_Ani_FishRoom : public host::Component {
 public:
  static constexpr int kKinds = 16;
  static constexpr int32_t kRewardCredit = 3000;

  // State and layout (wired by the room's template)
  std::vector<int32_t> MyFish_Cnt = std::vector<int32_t>(kKinds, 0);  // owned per kind index 0..15
  std::array<int32_t, kKinds> Fish_Coin{};      // price per kind index
  std::array<host::Image*, kKinds> Img_Fish{};   // shop list: picture
  std::array<host::Text*, kKinds> Txt_FishCoin{};  // shop list: price
  std::array<host::Text*, kKinds> Txt_MyFish{};    // shop list: owned count
  std::array<host::Text*, kKinds> Txt_Buy{};       // shop list: the buy button's label (kinds with one)
  host::Text* Txt_Credit = nullptr;
  host::Object* BuyUI = nullptr;     // the shop panel
  bool BuyUI_sw = false;             // the shop panel is open
  host::Object* DoBuyUI = nullptr;   // the confirmation panel
  host::Image* DoBuy_Fish = nullptr;
  host::Text* DoBuy_Txt = nullptr;
  host::Text* Txt_Yes = nullptr;    // the confirmation's Yes label
  int NowBuyType = 0;                // kind index offered; meaningful while DoBuyUI is shown
  host::Object* Tip = nullptr;       // the room's message box
  Cs_MsgTip* Js_Tip = nullptr;
  host::Object* FishTank = nullptr;  // swimming fish are drawn just above it (under the panels)

  // Shop
  // Opens the confirmation for kind index `type`, or the low-credit offer; a full kind
  // (9999 fish, as many as "MyFish" keeps) offers nothing.
  void DoBuyFish(int type);
  void Fun_Buy00() { DoBuyFish(0); }
  void Fun_Buy01() { DoBuyFish(1); }
  void Fun_Buy02() { DoBuyFish(2); }
  void Fun_Buy03() { DoBuyFish(3); }
  void Fun_Buy04() { DoBuyFish(4); }
  void Fun_Buy05() { DoBuyFish(5); }
  void Fun_Buy06() { DoBuyFish(6); }
  void Fun_Buy07() { DoBuyFish(7); }
  void Fun_Buy08() { DoBuyFish(8); }
  void Fun_Buy09() { DoBuyFish(9); }
  void Fun_Buy10() { DoBuyFish(10); }
  void Fun_Btn_Yes();    // pays, adds the fish, stores "MyFish" and the credit; only while confirming a kind not full;
                         // a purchase the store cannot save is undone and refused
  // A fish may be bought while its kind has room and the store saves (credit spent on a fish
  // that cannot be stored would be lost); the Buy and Yes buttons are dimmed from the same answer.
  static bool BuyAccepted(bool full, bool saves_failing) { return !full && !saves_failing; }
  void Fun_Btn_No();     // hides the confirmation
  void Fun_BTN_Buy();    // opens or closes the shop panel
  void Fun_BTN_Exit();   // closes the shop panel if open, else opens the lobby and destroys the room

  // Free credit
  void Get_FreeChip_Tip();  // the low-credit offer (its text only when a video is ready)
  void Fun_BTN_GetCoin();   // starts a rewarded video, or says none is available

  // However many fish are owned, at most this many swim: the counts stay as they are.
  static constexpr int kMostSwimmers = 64;
  // How many of each kind swim: one of each owned kind in turn, kind by kind, until the fish
  // or the room's kMostSwimmers run out; never more than are owned.
  static std::vector<int32_t> SwimmerQuota(const std::vector<int32_t>& owned, int most = kMostSwimmers);

  static std::string GroupedDigits(int32_t value);  // "0,0": groups of three, at least two digits
  static std::string BuyLabel(bool full);            // the buy button's label, in the game's language

 protected:
  void OnCreate() override;  // credit and owned fish from the store; the fish pictures
  void OnStart() override;   // shop list, credit text, one swimming fish per owned fish
  void Tick() override;      // the reward check

 private:
  void Grant();                    // a watched video: +3000, stored, noticed
  void SpawnFish(int kind_index);  // one swimming fish of that kind under the room
  void FollowQuota();              // spawn or remove swimmers until each kind has its quota
  bool Hidden() const;             // a room another screen keeps beneath itself: no one sees it swim
  void StoreCredit();
  void ShowOwned(int kind_index);  // the owned count and, for a full kind, its buy button says so
  bool IsKindIndex(int type) const { return type >= 0 && type < kKinds; }
  bool IsFull(int type) const;
  bool SavesFailing() const;
  std::array<std::vector<host::ObjRef>, kKinds> swimmers_;  // the swimmers spawned, by kind
  void DimBuyButtons();                           // from BuyAccepted, every frame
  static void DimButton(host::Text& label, bool acts);  // the label and its button's plate
};
