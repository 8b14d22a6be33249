#pragma once
// Every message the game shows in its message box, in the language chosen by
// GsData::LanguageMode (0: traditional Chinese, any other value: English).
// A label of "" hides that button.

#include <cstdint>
#include <string>

class Cs_MsgTip;

struct TipMessage {
  std::string text, no, go, ok, mode;
};

namespace tip_messages {

TipMessage RewardChips();                                 // table and fish room: a video paid 3000
TipMessage TableFreeChipOffer();                          // table: credit short, a video is ready
TipMessage TableNoVideo();                                // table: credit short, no video anywhere
TipMessage TableLeave();                                  // table: the exit button's question
TipMessage Mission(int32_t need_count, int32_t credit);   // table: the spin mission paid 1000
TipMessage FishRoomOffer();                               // fish room: short of a fish's price
TipMessage FishRoomNoVideo();                             // fish room: get-coins with no video
TipMessage LobbyReward(int32_t coins);                    // lobby: a video paid 300
TipMessage LobbyNoVideo();                                // lobby: free coins with no video
TipMessage LobbyPageNotOpened();                          // lobby: no browser took a store page

}  // namespace tip_messages

// Fills `box` with `message` (the caller activates the panel first).
void ShowTip(Cs_MsgTip& box, const TipMessage& message);
