#pragma once
// The game-over summary's contents, built into the table's GameOverUI panel.

namespace host {
class Object;
}

namespace content {

// Adds a Cs_OverShow to `panel` with the texts Txt_Bet and Txt_win, their captions, and the
// button Fun_Btn_Next; touches elsewhere on the screen are blocked while the panel is up.
void BuildOverShow(host::Object& panel);

}  // namespace content
