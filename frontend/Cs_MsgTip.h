#pragma once
// The message box every talking screen owns: one message, up to three buttons (GO, OK, NO)
// and a mode text that decides what GO and OK do besides closing the box.

#include <string>

#include "host/object.h"

namespace host {
class Text;
}

class Cs_MsgTip : public host::Component {
 public:
  // Modes the screens open the box in; any other text behaves like kNothing.
  static constexpr const char* kNothing = "Nothing";
  static constexpr const char* kAdsPoint = "AdsPoint";
  static constexpr const char* kGoLobby = "GoLobby";    // GO leaves the table
  static constexpr const char* kShowAD02 = "ShowAD02";  // OK starts the mission's interstitial

  // Wired by the screen's template.
  host::Text* Tx_Note = nullptr;      // the message; may hold line breaks
  host::Text* Tx_NoteLeft = nullptr;  // a second text area; emptied by every SetText
  host::Text* Tx_GO = nullptr;
  host::Text* Tx_OK = nullptr;
  host::Text* Tx_NO = nullptr;
  host::Object* Btn_GO = nullptr;
  host::Object* Btn_OK = nullptr;
  host::Object* Btn_NO = nullptr;
  std::string Go_Mode;

  // Fills the box; a "" label hides its button and keeps the old label. The caller
  // activates the panel first: this does not.
  void SetText(const std::string& ShowWord, const std::string& _NO, const std::string& _GO, const std::string& _OK,
               const std::string& go_Mode);

  void MyBTN_GO();     // "GoLobby": the table flow goes to "PA_GoLobby"; then closes
  void MyBTN_OK();     // "ShowAD02": the table flow goes to "PA_Ads_cnt01"; then closes
  void MyBTN_NO();     // closes only
  void CloseMsgTip();  // deactivates the panel; texts and mode stay for the next opening
};
