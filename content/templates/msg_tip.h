#pragma once
// The message box that each talking screen's template places on itself.

namespace host {
class Object;
}

namespace content {

// Builds "Tip" under `parent`: a full-screen dimmed panel (blocking touches beneath) with a
// Cs_MsgTip on it, the texts Tx_Note and Tx_NoteLeft, and the buttons MyBTN_GO, MyBTN_OK and
// MyBTN_NO bound to their handlers. Inactive until the screen opens it. Returns the panel.
host::Object& BuildMsgTip(host::Object& parent);

}  // namespace content
