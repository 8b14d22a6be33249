#pragma once
// The play table's state names (`PlayZeDiGame02::PlayFlow_A`). Screens that steer the
// table (message box, summary, bonus exit) set these through SetPlayFlow_A.

#include <string_view>

namespace table::flow {

inline constexpr std::string_view kInit = "PA_Init";            // before the table's first frame
inline constexpr std::string_view kIni = "PA_Ini";              // spin mission step, then play
inline constexpr std::string_view kPlay = "PA_Play";            // waiting for the start button
inline constexpr std::string_view kRunLight = "PA_RunLight";    // waiting for the ring to stop
inline constexpr std::string_view kCompare = "PA_Compare";      // win shown: collect or gamble
inline constexpr std::string_view kCompare1 = "PA_Compare_1";   // gamble lights, fast
inline constexpr std::string_view kCompare2 = "PA_Compare_2";   // gamble lights, slow
inline constexpr std::string_view kCompareOk = "PA_Compare_OK";    // gamble result
inline constexpr std::string_view kCompareOk1 = "PA_Compare_OK1";  // won: pause before the next call
inline constexpr std::string_view kAddWinScore = "Add_WinScore";   // counting the win into the credit
inline constexpr std::string_view kAutoPlayDelay = "AutoPlayDelay";
inline constexpr std::string_view kDodevIvuz0 = "PA_DodevIvuz_0";  // happy party
inline constexpr std::string_view kDodevIvuz = "PA_DodevIvuz";     // bonus screen open
inline constexpr std::string_view kDodevIvuzOk = "PA_DodevIvuz_OK";  // bonus pay-out
inline constexpr std::string_view kAdsCnt = "PA_Ads_cnt";          // mission prompt open
inline constexpr std::string_view kAdsCnt01 = "PA_Ads_cnt01";
inline constexpr std::string_view kAdsCnt02 = "PA_Ads_cnt02";
inline constexpr std::string_view kGoLobby = "PA_GoLobby";
inline constexpr std::string_view kWaitShowAds = "PA_WaitShowAds";
inline constexpr std::string_view kGoLobby01 = "Pa_GoLobby01";  // lower-case "a" as the game spells it
inline constexpr std::string_view kExitGame = "ExitGame";

}  // namespace table::flow
