#pragma once
// The play table: the machine screen's controller. Its spine is the state string
// PlayFlow_A, stepped once a frame; buttons and other screens steer it only through
// SetPlayFlow_A or by acting while a given state holds.
//
// The members live in several files by concern:
//   PlayZeDiGame02.cpp            set-up, the state table, spin start, win count, table buttons
//   PlayZeDiGame02_Compare.cpp    the Big/Small gamble, table side
//   PlayZeDiGame02_Bet.cpp        the bet panel
//   PlayZeDiGame02_HappyParty.cpp the happy party and the bonus pay-out
//   PlayZeDiGame02_Ads.cpp        the spin mission, free chips, rewards and leaving with an ad

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/object.h"

namespace host {
class Log;
class Text;
class Image;
class Button;
class AudioSource;
struct Sprite;
}  // namespace host

class Ani_ZeDiOpen02;
class Cs_MsgTip;
class Cs_TableFeedback;
namespace table {
struct TableView;
}
class PlayFishUI;

class PlayZeDiGame02 : public host::Component {
 public:
  static constexpr int kSlots = 8;

  // ---- class-wide state
  static inline std::string PlayFlow_A = "PA_Init";  // the table's state
  static inline int32_t TotalBet = 0;                // sum of the slot bets (Get_TotalBet)
  static void SetPlayFlow_A(std::string_view go);  // logs old, "-->", new (once a table exists); then sets
  static inline std::string LeftFrom;               // the state the exit prompt's "PA_GoLobby" replaced
  static void ResetStatics();                       // start values, for a fresh run

  // ---- layout, set by the table's template
  std::array<host::Text*, kSlots> Txt_Bet{};  // each slot's bet, in steps
  host::Text* Txt_Credit = nullptr;
  host::Text* Txt_WinScore = nullptr;
  host::Text* Txt_TotalBet = nullptr;
  host::Text* Txt_BigSmall = nullptr;         // the gamble digit
  host::Text* Txt_AdsCnt = nullptr;           // "Ads: " and the spins left to the next reward
  host::Image* Img_HappWin = nullptr;         // bonus-win banner (its object is shown and hidden)
  host::Text* Txt_HappyWin = nullptr;
  host::Button* MyBtn_Auto = nullptr;         // shown while auto-play is off
  host::Button* MyBtn_AutoIng = nullptr;      // shown while auto-play is on
  host::Button* MyBtn_SetSound = nullptr;
  std::array<const host::Sprite*, 2> Spt_Sound{};  // [0] sound on, [1] sound off
  host::Image* Light_Big = nullptr;
  host::Image* Light_Small = nullptr;
  host::Object* Tip = nullptr;                // the message box
  Cs_MsgTip* Js_Tip = nullptr;
  host::Object* WaitUI = nullptr;             // waiting cover before an interstitial
  std::array<host::Image*, 5> happyLight{};   // happy-party lights
  host::Object* HappyPartyUI = nullptr;
  host::Object* GameOverUI = nullptr;         // summary panel
  host::Object* PayTableUI = nullptr;         // the pay table's panel: auto-play waits while it is open
  host::Button* MyBtn_Turbo = nullptr;        // the turbo switch
  std::array<const host::Sprite*, 2> Spt_Turbo{};  // [0] normal speed, [1] turbo
  Cs_TableFeedback* Js_Feedback = nullptr;    // hint caption, win flash, dimmed buttons, gamble history

  // ---- state
  std::string PlayFlow_B;                     // happy-party sub-state
  bool IsAutoPlay = false;
  std::array<int32_t, kSlots> MyBet{};        // the slot bets
  std::array<int32_t, kSlots> MyBet_Bk{};     // the last bets the player set
  Ani_ZeDiOpen02* Js_AniOpen = nullptr;       // the light ring on this object
  host::ObjRef Fish_obj;                      // the open bonus screen
  PlayFishUI* Js_PlayFish = nullptr;
  host::AudioSource* Sound_Bet = nullptr;     // the table's own clips
  host::AudioSource* Sound_Win = nullptr;     // the win's size, beside the jingle
  int32_t Ads_cnt = 20;                       // passes through "PA_Ini" left to the next reward
  int32_t Ads_NeedCnt = 20;
  int32_t Ads_mode = 0;                       // next interstitial: 0 network B, 1 network A
  int64_t G_TotalBet = 0;                     // since the table opened, for the summary
  int64_t G_TotalWin = 0;
  double Compare_cnt = 0;                     // gamble-light timer, hundredths of a second
  int32_t Need_AddWinScore = 0;               // points still to count into the credit
  int32_t meter_before_gamble = 0;            // the meter as stored while a gamble's lights run
  // A spin is decided with its stake at the ring's stop; until then the stake and the moved
  // train counter are in memory only, and leaving calls the spin off.
  bool spin_open_ = false;
  int32_t spin_stake_ = 0;
  int32_t train_before_ = 0;                  // the train counter before the spin's draw
  int32_t bonus_stored_ = -1;                 // the bonus pay-out stored at the round's end; -1 none yet
  int32_t WinToPointCount1 = 0;               // frames spent on the current count
  int32_t Happy_Rate = 1;                     // bonus multiplier, 1..5
  int32_t happyLight_inx = 0;
  int32_t p1 = 0;
  double NowTimer = 0;                        // clock of the last timed step
  bool IsTurbo = false;                       // ring, gamble and count at twice the speed, waits halved
  static constexpr const char* kTurboKey = "zedi.turbo";
  table::TableView View() const;              // what the buttons' rules read
  void StoreOnClose();                        // the game closes (or its page hides): store what leaving would, now

  // ---- play flow
  bool GoPlay();          // starts a spin; false when the credit is short (free-chip offer)
  bool DoAddWinScore();   // one frame of counting the win into the credit; true when done

  // ---- table buttons
  void BTN_Start();       // in "PA_Play" with a bet: GoPlay
  void BTN_WinScore();    // in "PA_Compare": collect the win
  void BTN_AutoPlay();    // on with a bet; off always
  void SetAutoPlay(bool on);  // IsAutoPlay and the two buttons that show it
  void BTN_SetSound();    // toggle the sound
  void BTN_GameExit();    // ask whether to go back to the lobby
  void BTN_Turbo();       // toggle turbo; remembered in the store
  bool SavesFailing() const;  // while the store cannot save, no spin starts (Start dimmed)

  // ---- Big/Small gamble
  void BTN_Big();               // in "PA_Compare", meter not above kGambleMeterMax
  void BTN_Small();
  void Compare_Light_Show();    // fast phase, "PA_Compare_1"
  void Compare_Light_Show2();   // slow phase, "PA_Compare_2"

  // ---- bet panel
  void BTN_Bet_0();
  void BTN_Bet_1();
  void BTN_Bet_2();
  void BTN_Bet_3();
  void BTN_Bet_4();
  void BTN_Bet_5();
  void BTN_Bet_6();
  void BTN_Bet_7();
  void Do_Btn_Bet(int i);  // one step on slot i: +1, or 0 after the slot maximum
  void BTN_BetAll();       // every slot to its maximum, or all cleared when full
  void ProcBet();          // held bet buttons' repeat requests become steps
  void Get_TotalBet();     // TotalBet and its text
  void Save_MyBet();       // MyBet into MyBet_Bk
  void Back_MyBet();       // MyBet_Bk back into MyBet, unless a bonus is pending

  // ---- happy party
  void CheckIsDodevIvuz();  // a spin without win: open the party or go on
  void ProcHappyParty();    // one frame of the party, "PA_DodevIvuz_0"

  // ---- ads at the table
  void Ck_ADS_Cnt();        // auto-played spin without win: mission counter step
  bool ShowAds();           // the leaving interstitial; false when none is available
  void Get_FreeChip_Tip();  // the credit is short: offer free chips
  void Fun_BTN_GetFreeChip();  // GO on the free-chip offer: a rewarded video, network B's first
  void ShowOver_UI();       // the summary panel: the visit's stake and win as the store keeps them

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;

 private:
  using Step = void (PlayZeDiGame02::*)();
  bool sound_off_shown_ = false;  // the switch as the sprite and volumes last showed it
  static Step StepFor(std::string_view state);  // nullptr: a state with no step

  static inline host::Log* flow_log_ = nullptr;  // the log of the running game, set by each table

  void ProcRun();          // this frame's state step, then the reward checks
  void GuardSaves();       // while saves fail: auto-play off

  // One function per state
  void Flow_Play();
  void Flow_RunLight();
  void Flow_Compare();
  void Flow_Compare_2();
  void Flow_Compare_OK();
  void Flow_Compare_OK1();
  void Flow_AddWinScore();
  void Flow_AutoPlayDelay();
  void Flow_Ini();           // ads file
  void Flow_Ads_cnt01();     // ads file
  void Flow_Ads_cnt02();     // ads file
  void Flow_GoLobby();       // ads file
  void Flow_GoLobby01();     // ads file
  void Flow_ExitGame();      // ads file
  void Flow_DodevIvuz();     // happy-party file
  void Flow_DodevIvuz_OK();  // happy-party file

  // Helpers
  void Collect();                       // the win meter goes to the count
  void StartCompare(int32_t bigSmall);  // 1 Big, 2 Small
  void ShowCompareLights();
  void RewardChecks();                  // ads file: rewarded videos pay 3000
  int32_t PointsStoredBeyondCredit() const;  // ads file: what the store holds above the credit now
  void CallOffSpin();                   // a spin left before the ring stopped: stake and counter back
  void StoreBonusAtTimeUp();            // happy-party file: the pay-out is decided when the round's time runs out
  void LeaveTable();                    // to a fresh lobby; this screen and all it made go
  void EndBonusRound();                 // happy-party file: leaving ends a party or round unpaid
  void NoWinNext();                     // after a spin or bonus without win
  bool BetAccepted() const;             // waiting for the player, no bonus pending, no auto-play
  void ShowBet(int i);
  void ApplySound();                    // volumes and the switch's sprite from GsData::IsSoundOff
  void PlayBetClip(std::string_view path, bool loop = false);
  void PlayWinSound(int32_t win);       // small, bigger or a fanfare, by the win against the stake
  void MoveToCredit(int32_t amount);    // Need_AddWinScore to the credit, saturating
  void ShowCredit();
  double Now() const;
  double Wait(double seconds) const;    // a table wait, halved in turbo
  void ApplyTurbo();                    // the switch's sprite and the ring's speed
  bool PayTableOpen() const;
};
