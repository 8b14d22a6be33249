#pragma once
// Every audio clip the game plays, by resource path.

#include <array>

namespace sound {

inline constexpr const char* kRunLight = "Audio/RunLight";  // the ring's tick as the light steps
// One note per bet slot, a rising scale; the scale opening of the ring plays 01 to 07.
inline constexpr std::array<const char*, 8> kPut{"Audio/Put01", "Audio/Put02", "Audio/Put03", "Audio/Put04",
                                                 "Audio/Put05", "Audio/Put06", "Audio/Put07", "Audio/Put08"};
inline constexpr const char* kPutAll = "ZeDi/Audio/Put01";  // one more on every slot
// The ring's openings pick one of these at random; MUSIC13 also loops as the table's theme.
inline constexpr std::array<const char*, 5> kMusic{"Audio/MUSIC10", "Audio/MUSIC11", "Audio/MUSIC12",
                                                   "Audio/MUSIC13", "Audio/MUSIC14"};
inline constexpr const char* kTrain = "Audio/Train";        // a train of lamps lights up
inline constexpr const char* kAddCoin = "Audio/add_coin";   // a win counted into the credit, looped
inline constexpr const char* kHaveWin = "Audio/HaveWin1";   // the gamble won
inline constexpr const char* kStop = "Audio/Stop";          // the gamble lost
inline constexpr const char* kCannon = "Audio/Fire";        // bonus round: the cannon fires
inline constexpr const char* kNetHit = "Audio/NetHit";      // bonus round: a bullet nets a fish
inline constexpr const char* kGetCoin = "Audio/GetCoin";    // bonus round: a fish pays its points
inline constexpr const char* kGetClock = "Audio/GetClock";  // bonus round: a clock adds seconds
inline constexpr const char* kBonusMusic = "Audio/MUSIC_Fish";  // loops under the bonus round
inline constexpr const char* kClick = "Audio/Click";        // every button press
// The win's size against the stake, played with the win jingle: small, bigger, a fanfare.
inline constexpr std::array<const char*, 3> kWinTier{"Audio/WinSmall", "Audio/WinMedium", "Audio/WinBig"};
inline constexpr const char* kAmbient = "Audio/Ambient";    // a quiet bed under the lobby and the table
inline constexpr const char* kWater = "Audio/Water";        // the fish room: water and bubbles
inline constexpr const char* kRoundWarn = "Audio/RoundWarn";      // bonus round: each of its last 5 seconds
inline constexpr const char* kRoundTimeUp = "Audio/RoundTimeUp";  // bonus round: the time has run out
inline constexpr const char* kRoundResult = "Audio/RoundResult";  // bonus round: its score is shown
inline constexpr const char* kRoundBigCatch = "Audio/RoundBigCatch";  // bonus round: a big fish pays

}  // namespace sound
