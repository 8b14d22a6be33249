#pragma once
// The game-over summary: the stake and the win of this visit to the table, and a Next
// button that lets the table go on towards the lobby.

#include <cstdint>
#include <string>

#include "host/object.h"

namespace host {
class Text;
}

class Cs_OverShow : public host::Component {
 public:
  static constexpr const char* kGoLobby = "GoLobby_Tessaro";  // the one mode in which Next acts

  host::Text* Txt_Bet = nullptr;  // total stake, decimal
  host::Text* Txt_win = nullptr;  // total win, decimal
  std::string GoMode;             // what Next does; "" until Set_Show

  void Set_Show(int64_t bet, int64_t win, const std::string& mode);  // fills the texts, keeps the mode
  void Fun_Btn_Next();  // "GoLobby_Tessaro": the table flow goes to "Pa_GoLobby01"; else nothing
};
