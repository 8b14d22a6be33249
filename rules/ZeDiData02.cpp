/*
 * Puts the calling thread's machine back to the values of the header's initialisers; the two lists
 * are separate, so a changed start value must be edited in both.
 */
#include "rules/ZeDiData02.h"

void ZeDiData02::Reset() {
  Rate1 = {5, 7, 10};
  Rate2 = {20, 30, 40};
  R_LightNum = 0;
  R_LightNum5 = {0, 0, 0, 0, 0};
  IsTrainLight = false;
  R_WinScore = 0;
  R_OnceMore = 0;
  R_Rate1 = 1;
  R_Rate2 = 1;
  R_Start_Ok = 0;
  TrainLight_Cnt = 2;
  Ma_Credit = 100000;
  AllWinScore = 0;
  Compare_Lv = 0;
  MyCompare = 0;
  R_Compare = 0;
  Compare_Num = 0;
  MyCompare_sw = 0;
  Run_Compare1 = 0;
  Run_Compare2 = 0;
  Light_Compare_sw = false;
  Start_Compare_sw = false;
  MyZeDiMa = {};
  ZeDiSData = {};
  ZeDiMbr = {};
  FishRoom = {};
  ZeDiMa.clear();
}
