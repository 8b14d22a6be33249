#pragma once
// The machine's static state: lamp tables, payout multipliers, the spin in progress,
// the Big/Small gamble, and the machine, settings and member records.
//
// Every field is a static that lives for the process (one machine per thread, so the
// Monte Carlo tool can run a machine on each core); controllers read and write them in
// place. Reset() puts every field back to its start value.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/object.h"

namespace host {
class RandomSource;
class Prefs;
class Log;
}  // namespace host

struct ZeDiMa_Data {
  int32_t CM_No = 0;
  std::string CM_NikeName;
  int32_t CM_Type = 0;
  int32_t CM_Light_A = 0;
  int32_t CM_Light_B = 0;
  int32_t CM_JPA = 0;
  int32_t CM_JPB = 0;
  int32_t Hold_Time = 0;
  int32_t M_Sn = 0;
  int32_t Credit = 0;
};

struct ZeDi_ServerData {
  int32_t CO_MachineCnt = 0;
  int32_t CO_BetMax = 0;
  int32_t CO_BetMin = 0;
  int32_t CO_OneBet = 0;
  int32_t CO_HoldCoin = 0;
  int32_t CO_OpenMaCnt = 0;
  int32_t CO_HoldTime = 0;
  int32_t JP_BetMax = 0;
  int32_t JP_BetMin = 0;
  int32_t JP_OneBet = 0;
  int32_t All_Jackpot = 0;
  int32_t All_Jp777 = 0;
  int32_t All_JpStar = 0;
};

struct ZeDi_MbrData {
  int32_t M_Sn = 0;
  std::string M_Id;
  int32_t Lv = 0;
  int32_t Exp = 0;
  int32_t SCoin = 0;
  int32_t BuyCoin = 0;
  void ZeDi_Member(int32_t sn) { M_Sn = sn; }
};

struct ZeDiData02 {
  static constexpr int kLamps = 24;
  static constexpr int kSlots = 8;
  static constexpr int kFishKinds = 16;

  // Lamp tables: index = lamp 0..23 round the ring
  static constexpr std::array<int32_t, kLamps> ZeDi_Type_A = {8, 1, 2, 3, 6, 4, 9, 3, 1, 5, 2, 4,
                                                              7, 2, 1, 3, 6, 4, 10, 3, 1, 5, 4, 2};
  static constexpr std::array<int32_t, kLamps> ZeDi_Type_B = {8, 1, 0, 3, 5, 0, 9, 1, 0, 2, 4, 0,
                                                              7, 1, 0, 3, 6, 0, 10, 1, 0, 2, 4, 0};

  // Payout multipliers
  static inline thread_local std::array<int32_t, 3> Rate1 = {5, 7, 10};   // symbols 2, 3, 4
  static inline thread_local std::array<int32_t, 3> Rate2 = {20, 30, 40}; // symbols 5, 6, 7

  // The spin in progress
  static inline thread_local int32_t R_LightNum = 0;
  static inline thread_local std::array<int32_t, 5> R_LightNum5 = {0, 0, 0, 0, 0};
  static inline thread_local bool IsTrainLight = false;
  static inline thread_local int32_t R_WinScore = 0;
  static inline thread_local int32_t R_OnceMore = 0;
  static inline thread_local int32_t R_Rate1 = 1;
  static inline thread_local int32_t R_Rate2 = 1;
  static inline thread_local int32_t R_Start_Ok = 0;
  static inline thread_local int32_t TrainLight_Cnt = 2;
  static inline thread_local int32_t Ma_Credit = 100000;

  // The Big/Small gamble
  static inline thread_local int32_t AllWinScore = 0;
  static inline thread_local int32_t Compare_Lv = 0;
  static inline thread_local int32_t MyCompare = 0;
  static inline thread_local int32_t R_Compare = 0;
  static inline thread_local int32_t Compare_Num = 0;
  static inline thread_local int32_t MyCompare_sw = 0;
  static inline thread_local int32_t Run_Compare1 = 0;
  static inline thread_local int32_t Run_Compare2 = 0;
  static inline thread_local bool Light_Compare_sw = false;
  static inline thread_local bool Start_Compare_sw = false;

  // Records and objects
  static inline thread_local ZeDiMa_Data MyZeDiMa{};
  static inline thread_local ZeDi_ServerData ZeDiSData{};
  static inline thread_local ZeDi_MbrData ZeDiMbr{};
  static inline thread_local host::ObjRef FishRoom{};
  static inline thread_local std::vector<ZeDiMa_Data> ZeDiMa{};

  // Chance in percent that a Big/Small call is right, by Compare_Lv (gambles won in a row).
  static constexpr std::array<int32_t, 11> kCompareOdds = {55, 40, 30, 45, 30, 40, 30, 20, 30, 20, 10};
  static constexpr int32_t kFallbackLamp = 2;  // get_LightNum's answer when no lamp matches

  // Table set-up, machine side: member record, machine record, settings, the stored credit
  // (missing or 719 and less becomes 5000, written and saved) and the train counter (stored
  // value, or a fresh draw in [2, 10) written and saved). The table loads its fish room itself.
  static void SetUpTable(host::RandomSource& random, host::Prefs& prefs);
  // Fills ZeDiSData with the machine-wide settings and allocates ZeDiMa (CO_MachineCnt entries).
  static void Get_ZeDiSolo_SData();

  // Rule operations. Draws come from `random` in the order the rules make them. The draw
  // moves TrainLight_Cnt in memory only: the table stores it with the spin's result.
  // Draws the spin: stop lamp, train, multipliers; false (nothing drawn) when bet > Ma_Credit.
  static bool GetSoloGameResult(host::RandomSource& random, int32_t bet);
  // Chooses the stop lamp and the train (R_LightNum5, IsTrainLight); returns the stop lamp.
  static int32_t Get_OpenData(host::RandomSource& random);
  // A lamp with symbol type_a and key type_b, scanning up from a random lamp; lamp 2 if none.
  static int32_t get_LightNum(host::RandomSource& random, int32_t type_a, int32_t type_b);
  // Adds the spin's pay for the eight slot bets to R_WinScore; returns R_OnceMore.
  static int32_t GetWinScore(const std::array<int32_t, kSlots>& Bet);
  // Draws a gamble on bigSmall (1 Big, 2 Small) at the odds of Compare_Lv: doubles or clears
  // AllWinScore (doubling saturates at INT32_MAX), sets Compare_Num and the light counts.
  static void GetSoloCompare(host::RandomSource& random, int32_t bigSmall);
  // Sets R_Compare to the light code (1: result differs from Start_Compare_sw) and
  // Run_Compare2 = code + 4 slow toggles; IsWin is the signed stake, >= 1 when right.
  static void Proc_Compare(int32_t IsWin);

  // The owned fish, as the preferences text "MyFish": 16 counts joined by commas.
  static constexpr int32_t kMostFishOfAKind = 9999;  // a kind is full at this count
  // Writes the first 16 counts of _fish (missing ones as 0), logs the text, saves.
  static void SaveMyFish(host::Prefs& prefs, host::Log& log, const std::vector<int32_t>& _fish);
  // The same without the save: a purchase commits the fish with their price.
  static void WriteMyFish(host::Prefs& prefs, host::Log& log, const std::vector<int32_t>& _fish);
  // Missing key: saves _fish unchanged. Otherwise fills _fish (grown to 16 if shorter) from
  // the first 16 parts; a part that is not plain digits counts as 0, and a count above 9999
  // as 9999, each with a log line.
  static void LoadMyFish(host::Prefs& prefs, host::Log& log, std::vector<int32_t>& _fish);

  static void Reset();  // every field to its start value
};
