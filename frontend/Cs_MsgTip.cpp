#include "frontend/Cs_MsgTip.h"

#include "host/ui.h"

namespace {

// A label decides its own button: shown with the new label, or hidden with the old one kept.
void ShowButton(host::Object* button, host::Text* label, const std::string& text) {
  if (!button) return;
  if (text.empty()) {
    button->SetActive(false);
    return;
  }
  if (label) label->text = text;
  button->SetActive(true);
}

}  // namespace

void Cs_MsgTip::SetText(const std::string& ShowWord, const std::string& _NO, const std::string& _GO,
                        const std::string& _OK, const std::string& go_Mode) {
  if (Tx_Note) Tx_Note->text = ShowWord;
  if (Tx_NoteLeft) Tx_NoteLeft->text.clear();
  ShowButton(Btn_GO, Tx_GO, _GO);
  ShowButton(Btn_NO, Tx_NO, _NO);
  ShowButton(Btn_OK, Tx_OK, _OK);
  Go_Mode = go_Mode;
}

void Cs_MsgTip::MyBTN_NO() { CloseMsgTip(); }

void Cs_MsgTip::CloseMsgTip() { object().SetActive(false); }
