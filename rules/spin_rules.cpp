/*
 * Draws a spin's outcome and pays it, passing the result from one step to the other through static
 * machine fields. GetSoloGameResult clears the old result and fills in the lamp, train and rates;
 * GetWinScore must come after it, since it reads those fields and adds to R_WinScore.
 * TrainLight_Cnt carries over between spins and decides whether draws of 50 and over can light a
 * train.
 */
#include "host/random.h"
#include "rules/ZeDiData02.h"

bool ZeDiData02::GetSoloGameResult(host::RandomSource& random, int32_t bet) {
  Compare_Lv = 0;
  if (R_OnceMore > 0) {
    R_OnceMore = 0;
    bet = 0;  // the spin after a bonus is never refused
  }
  // Refusal comes before any draw, so a refused spin uses up no random numbers.
  if (Ma_Credit < bet) return false;
  R_LightNum = Get_OpenData(random);
  R_Rate1 = random.Range(0, 3);
  R_Rate2 = random.Range(0, 3);
  R_WinScore = 0;
  R_Start_Ok = 1;
  return true;
}

int32_t ZeDiData02::Get_OpenData(host::RandomSource& random) {
  IsTrainLight = false;
  R_LightNum5 = {0, 0, 0, 0, 0};

  const int32_t a = random.Range(0, 300);
  if (a <= 15) return get_LightNum(random, 8, 8);
  if (a <= 29) return get_LightNum(random, 8, 0);
  if (a >= 50 && TrainLight_Cnt > 0) {
    TrainLight_Cnt -= 1;
    const int32_t b = random.Range(0, 100);
    if (b <= 4) return get_LightNum(random, 9, 9);
    if (b <= 9) return get_LightNum(random, 10, 10);
    if (b <= 34) return random.Range(1, 23);
    if (b <= 79) {
      const int32_t t = random.Range(1, 7);
      return get_LightNum(random, t, 0);
    }
    const int32_t t = random.Range(1, 5);
    return get_LightNum(random, t, t);
  }

  // The train: 30..49 always, 50 and over once the counter has run out.
  const int32_t t = random.Range(1, 7);
  const int32_t head = get_LightNum(random, t, 0);
  IsTrainLight = true;
  // The lamps run back from the head and wrap at 0: head 2 gives 2, 1, 0, kLamps - 1, kLamps - 2.
  for (int i = 0; i < 5; ++i) R_LightNum5[i] = (head - i + kLamps) % kLamps;
  TrainLight_Cnt = random.Range(25, 60);
  return head;
}

int32_t ZeDiData02::get_LightNum(host::RandomSource& random, int32_t type_a, int32_t type_b) {
  // The first match from a random start wins, so a matching lamp after a long gap is chosen more
  // often.
  const int32_t start = random.Range(0, kLamps);
  for (int i = 0, lamp = start; i < kLamps; ++i, lamp = lamp + 1 == kLamps ? 0 : lamp + 1) {
    if (ZeDi_Type_A[lamp] == type_a && ZeDi_Type_B[lamp] == type_b) return lamp;
  }
  return kFallbackLamp;
}

int32_t ZeDiData02::GetWinScore(const std::array<int32_t, kSlots>& Bet) {
  for (int k = 0; k < 5; ++k) {
    if (k >= 1 && !IsTrainLight) break;
    // R_LightNum5[0] equals the head already paid as R_LightNum, so only entries 1 to 4 are read.
    const int32_t lamp = k == 0 ? R_LightNum : R_LightNum5[k];
    // A lamp number from outside the ring pays nothing rather than reading past the table.
    if (lamp < 0 || lamp >= kLamps) continue;
    const int32_t symbol = ZeDi_Type_A[lamp];
    int32_t pay = 0;
    switch (symbol) {
      case 1: pay = Bet[0] * 2; break;
      case 2: case 3: case 4: pay = Bet[symbol - 1] * Rate1[R_Rate1]; break;
      case 5: case 6: case 7: pay = Bet[symbol - 1] * Rate2[R_Rate2]; break;
      case 8: pay = Bet[7] * 100; break;
      case 9: if (k == 0) R_OnceMore = 2; break;
      case 10: if (k == 0) R_OnceMore = 1; break;
      default: break;
    }
    R_WinScore += pay;
  }
  return R_OnceMore;
}
