/*
 * Prepares one machine's records for play from fixed settings and two stored values, the credit
 * and the train counter. Defaults go into the static fields first, then a stored value replaces
 * its default, or the default is written back and saved. The random source is used once.
 */
#include <optional>

#include "host/prefs.h"
#include "host/random.h"
#include "rules/ZeDiData02.h"

namespace {

constexpr const char* kCreditKey = "Korvisa_Credit";
constexpr const char* kTrainKey = "TrainLight_Cnt";
constexpr int32_t kFreshCredit = 5000;
constexpr int32_t kLowestKeptCredit = 720;  // a stored credit below this is topped up to 5000

}  // namespace

void ZeDiData02::Get_ZeDiSolo_SData() {
  ZeDiSData.All_Jackpot = 200000;
  ZeDiSData.All_Jp777 = 100000;
  ZeDiSData.All_JpStar = 50000;
  ZeDiSData.CO_MachineCnt = 1;
  // Sized from the count set just above, so that line must come first; entries from an earlier
  // set-up are discarded.
  ZeDiMa.assign(static_cast<size_t>(ZeDiSData.CO_MachineCnt), ZeDiMa_Data{});
  ZeDiSData.CO_BetMax = 792;
  ZeDiSData.CO_BetMin = 10;
  ZeDiSData.CO_OneBet = 1;
  ZeDiSData.CO_HoldCoin = 0;
  ZeDiSData.CO_OpenMaCnt = 1;
  ZeDiSData.CO_HoldTime = 0;
  ZeDiSData.JP_BetMax = 0;
  ZeDiSData.JP_BetMin = 0;
  ZeDiSData.JP_OneBet = 0;
}

void ZeDiData02::SetUpTable(host::RandomSource& random, host::Prefs& prefs) {
  ZeDiMbr.SCoin = 0;
  ZeDiMbr.BuyCoin = 999;

  MyZeDiMa = ZeDiMa_Data{.CM_No = 88,
                         .CM_NikeName = "Play01",
                         .CM_Type = 2,
                         .CM_Light_A = 0,
                         .CM_Light_B = 0,
                         .CM_JPA = 1000,
                         .CM_JPB = 2000,
                         .Hold_Time = 0,
                         .M_Sn = 1,
                         .Credit = kFreshCredit};

  Get_ZeDiSolo_SData();

  if (const std::optional<int32_t> stored = prefs.GetInt(kCreditKey)) {
    MyZeDiMa.Credit = *stored;
    // A stored 719 becomes 5000 and is saved at once, while 720 is kept.
    if (MyZeDiMa.Credit < kLowestKeptCredit) {
      MyZeDiMa.Credit = kFreshCredit;
      prefs.SetInt(kCreditKey, MyZeDiMa.Credit);
      prefs.Save();
    }
  } else {
    // Credit still holds the 5000 from the record above, so that is what gets stored.
    prefs.SetInt(kCreditKey, MyZeDiMa.Credit);
    prefs.Save();
  }

  // The draw is made even when a stored counter replaces it: later draws depend on it.
  TrainLight_Cnt = random.Range(2, 10);
  if (const std::optional<int32_t> stored = prefs.GetInt(kTrainKey)) {
    // May lie below the drawn range of 2 to 9, since spins count it down.
    TrainLight_Cnt = *stored;
  } else {
    prefs.SetInt(kTrainKey, TrainLight_Cnt);
    prefs.Save();
  }
}
