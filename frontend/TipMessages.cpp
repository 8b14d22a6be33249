/*
 * Builds each message as a plain value and hands it to the box through ShowTip. The fields are
 * filled by position (text, no, go, ok, mode) and all are strings, so a swapped pair still
 * compiles but puts a label on the wrong button. The mode must suit the button used, since the box
 * acts on kGoLobby only from GO and on kShowAD02 only from OK.
 */
#include "frontend/TipMessages.h"

#include "frontend/Cs_MsgTip.h"
#include "rules/GsData.h"

namespace tip_messages {
namespace {

// Read on every call, so a message follows the language set at that moment.
bool Chinese() { return GsData::LanguageMode == 0; }

const std::string kShortStakeEn = "Not enough credit for this stake";
const std::string kShortStakeZh = "分數不足以下此注！";

}  // namespace

TipMessage RewardChips() {
  // The amount is literal text; a changed reward needs changing here as well.
  return {Chinese() ? "+ 3000 " : "Get Free Chips !\n\n+ 3000 Points", "", "", "OK", Cs_MsgTip::kNothing};
}

// The reason comes first: lowering the stake would do as well as a video.
TipMessage TableFreeChipOffer() {
  if (Chinese()) return {kShortStakeZh + "\n\n看廣告 + 3000", "否", "是", "", Cs_MsgTip::kAdsPoint};
  return {kShortStakeEn + "\n\nTips！Look Ad Video. \nGet Free Chips？", "No", "Yes", "", Cs_MsgTip::kAdsPoint};
}

TipMessage TableNoVideo() {
  // Borrows the lobby's text, button and mode, so rewording LobbyNoVideo also changes the second
  // part of this message.
  const TipMessage none = LobbyNoVideo();
  return {(Chinese() ? kShortStakeZh : kShortStakeEn) + "\n\n" + none.text, none.no, none.go, none.ok, none.mode};
}

TipMessage TableLeave() {
  if (Chinese()) return {"是否返回選單？", "否", "是", "", Cs_MsgTip::kGoLobby};
  return {"Back to menu?", "No", "Yes", "", Cs_MsgTip::kGoLobby};
}

// The credit is printed as passed, with nothing added here. The button reads "GO" but sits in the
// OK slot, because kShowAD02 is handled by MyBTN_OK.
TipMessage Mission(int32_t need_count, int32_t credit) {
  if (Chinese())
    return {"SPIN " + std::to_string(need_count) + "次任務成功!\n\n+ 1000 點\n\n現有：" + std::to_string(credit), "", "",
            "GO", Cs_MsgTip::kShowAD02};
  return {"Mission complete: " + std::to_string(need_count) + " spins!\n\n+ 1000 Points\n\nCredit: " +
              std::to_string(credit),
          "", "", "GO", Cs_MsgTip::kShowAD02};
}

TipMessage FishRoomOffer() {
  // The Chinese label "OK" is in the GO slot, so a press runs MyBTN_GO, as "Yes" does in English.
  if (Chinese()) return {"金幣不足！\n\n看廣告+ 3000", "No", "OK", "", Cs_MsgTip::kAdsPoint};
  return {"Tips！Look Ad Video. \n\nGet Free Chips？", "No", "Yes", "", Cs_MsgTip::kAdsPoint};
}

TipMessage FishRoomNoVideo() {
  if (Chinese()) return {"目前已無廣告獎勵", "", "", "確認", Cs_MsgTip::kNothing};
  return {"Sorry！No Ad Video. \nPlease try again later!", "", "", "OK", Cs_MsgTip::kNothing};
}

TipMessage LobbyReward(int32_t coins) {
  // One text serves both languages; 1300 coins gives "$：1300" under the "+ 300" line.
  return {"+ 300 \n\n$：" + std::to_string(coins), "", "", "OK", Cs_MsgTip::kNothing};
}

TipMessage LobbyNoVideo() {
  if (Chinese()) return {"目前無廣告!!\n\n並請開啟手機網路！", "", "", "OK", Cs_MsgTip::kNothing};
  return {"Sorry！No Ad Video. \n\nPlease try again later!", "", "", "OK", Cs_MsgTip::kNothing};
}

TipMessage LobbyPageNotOpened() {
  if (Chinese()) return {"無法開啟網頁。", "", "", "OK", Cs_MsgTip::kNothing};
  return {"The page could not be opened.", "", "", "OK", Cs_MsgTip::kNothing};
}

}  // namespace tip_messages

void ShowTip(Cs_MsgTip& box, const TipMessage& m) { box.SetText(m.text, m.no, m.go, m.ok, m.mode); }
