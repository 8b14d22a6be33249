/*
 * Checks the message box in three layers: the texts, buttons and mode that each tip_messages
 * function yields, the way the box shows and keeps them, and what an answer does to the table's
 * flow. The fixture builds a small screen holding the box and a button beneath it, and Show opens
 * the box as a game screen would. Messages pick their language from GsData::LanguageMode when they
 * are made, so a test sets the mode first. LanguageMode and PlayZeDiGame02::PlayFlow_A are shared
 * statics, and the loops set them again for each case.
 */
#include <gtest/gtest.h>

#include "content/templates/msg_tip.h"
#include "frontend/Cs_MsgTip.h"
#include "frontend/TipMessages.h"
#include "host/resources.h"
#include "host/ui.h"
#include "host/world.h"
#include "rules/GsData.h"
#include "table/PlayZeDiGame02.h"
#include "tests/support/fixture.h"

namespace {

using zedi::testing::GameTest;

// A bare screen with a button under where the box opens, and its message box.
class MsgTipTest : public GameTest {
 protected:
  // AddTemplate only stores the builder; it runs inside Open and sets tip there. That is why box
  // can be fetched only after Open.
  MsgTipTest() {
    env().resources.AddTemplate("Test/TipScreen", [this](host::Object& root) {
      host::Object& under = world().CreateObject("BTN_Under", &root);
      under.position = {240, 307, 0};  // beneath the box's GO button
      under.size = {480, 200};
      under.Add<host::Button>().on_click = [this] { ++under_clicks; };
      tip = &content::BuildMsgTip(root);
    });
    Open("Test/TipScreen");
    box = tip->Get<Cs_MsgTip>();
  }

  // As a screen opens it: activate, then fill.
  void Show(const TipMessage& m) {
    tip->SetActive(true);
    ShowTip(*box, m);
  }

  // Adding 6 skips the prefix "MyBTN_", so "MyBTN_NO" reads the text of "Tx_NO". The name passed
  // in has to carry that prefix. A hidden button gives "-", because its text object may still hold
  // an old label.
  std::string Label(const char* button) { return Active(button) ? TextOf(std::string("Tx_") + (button + 6)) : "-"; }

  host::Object* tip = nullptr;
  Cs_MsgTip* box = nullptr;
  int under_clicks = 0;
};

// The click before the box opens proves that the button beneath can be hit at all. The count then
// stays at 1, so the refused click did not reach the handler either.
TEST_F(MsgTipTest, StartsHiddenWithEmptyModeAndBlocksTouchesBeneathWhenOpen) {
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(Active("Tip"));
  EXPECT_EQ(box->Go_Mode, "");
  EXPECT_TRUE(Click("BTN_Under"));
  Show(tip_messages::TableLeave());
  EXPECT_FALSE(Click("BTN_Under")) << "the open box covers the screen";
  EXPECT_EQ(under_clicks, 1);
}

struct MessageCase {
  const char* name;
  int language;
  // A function and not a finished message, because the text must be built after the test has set
  // the language.
  TipMessage (*make)();
  const char* text;
  const char* no;  // "-" for a hidden button
  const char* go;
  const char* ok;
  const char* mode;
};

// These two wrappers fix the arguments so that the messages fit the argument-less pointer in
// MessageCase. The 10300 is the credit after the reward, not the amount added.
TipMessage Mission() { return tip_messages::Mission(20, 12345); }
TipMessage LobbyReward() { return tip_messages::LobbyReward(10300); }

// The columns name the button and the strings are only its label, so the two can differ. The
// mission message writes "GO" on MyBTN_OK, the button that ShowAD02 reacts to, and FishOfferZh
// writes "OK" on MyBTN_GO.
const MessageCase kMessages[] = {
    {"RewardEn", 1, tip_messages::RewardChips, "Get Free Chips !\n\n+ 3000 Points", "-", "-", "OK", "Nothing"},
    {"RewardZh", 0, tip_messages::RewardChips, "+ 3000 ", "-", "-", "OK", "Nothing"},
    // A short credit says why beside the offer: a lower stake would do too.
    {"TableOfferEn", 1, tip_messages::TableFreeChipOffer,
     "Not enough credit for this stake\n\nTips！Look Ad Video. \nGet Free Chips？", "No", "Yes", "-", "AdsPoint"},
    {"TableOfferZh", 0, tip_messages::TableFreeChipOffer, "分數不足以下此注！\n\n看廣告 + 3000", "否", "是", "-",
     "AdsPoint"},
    {"TableNoVideoEn", 1, tip_messages::TableNoVideo,
     "Not enough credit for this stake\n\nSorry！No Ad Video. \n\nPlease try again later!", "-", "-", "OK", "Nothing"},
    {"TableNoVideoZh", 0, tip_messages::TableNoVideo, "分數不足以下此注！\n\n目前無廣告!!\n\n並請開啟手機網路！", "-", "-",
     "OK", "Nothing"},
    {"LeaveEn", 1, tip_messages::TableLeave, "Back to menu?", "No", "Yes", "-", "GoLobby"},
    {"LeaveZh", 0, tip_messages::TableLeave, "是否返回選單？", "否", "是", "-", "GoLobby"},
    {"MissionEn", 1, Mission, "Mission complete: 20 spins!\n\n+ 1000 Points\n\nCredit: 12345", "-", "-", "GO",
     "ShowAD02"},
    {"MissionZh", 0, Mission, "SPIN 20次任務成功!\n\n+ 1000 點\n\n現有：12345", "-", "-", "GO", "ShowAD02"},
    {"FishOfferEn", 1, tip_messages::FishRoomOffer, "Tips！Look Ad Video. \n\nGet Free Chips？", "No", "Yes", "-",
     "AdsPoint"},
    {"FishOfferZh", 0, tip_messages::FishRoomOffer, "金幣不足！\n\n看廣告+ 3000", "No", "OK", "-", "AdsPoint"},
    {"FishNoVideoEn", 1, tip_messages::FishRoomNoVideo, "Sorry！No Ad Video. \nPlease try again later!", "-", "-", "OK",
     "Nothing"},
    {"FishNoVideoZh", 0, tip_messages::FishRoomNoVideo, "目前已無廣告獎勵", "-", "-", "確認", "Nothing"},
    {"LobbyRewardEn", 1, LobbyReward, "+ 300 \n\n$：10300", "-", "-", "OK", "Nothing"},
    {"LobbyRewardZh", 0, LobbyReward, "+ 300 \n\n$：10300", "-", "-", "OK", "Nothing"},
    {"LobbyNoVideoEn", 1, tip_messages::LobbyNoVideo, "Sorry！No Ad Video. \n\nPlease try again later!", "-", "-", "OK",
     "Nothing"},
    {"LobbyNoVideoZh", 0, tip_messages::LobbyNoVideo, "目前無廣告!!\n\n並請開啟手機網路！", "-", "-", "OK", "Nothing"},
    {"PageNotOpenedEn", 1, tip_messages::LobbyPageNotOpened, "The page could not be opened.", "-", "-", "OK", "Nothing"},
    {"PageNotOpenedZh", 0, tip_messages::LobbyPageNotOpened, "無法開啟網頁。", "-", "-", "OK", "Nothing"},
};

TEST_F(MsgTipTest, EveryMessageShowsItsTextButtonsAndModeInBothLanguages) {
  for (const MessageCase& c : kMessages) {
    SCOPED_TRACE(c.name);
    GsData::LanguageMode = c.language;
    // Planted so that the empty text expected below proves that filling the box clears this field.
    box->Tx_NoteLeft->text = "left over";
    Show(c.make());
    EXPECT_TRUE(Active("Tip"));
    EXPECT_EQ(TextOf("Tx_Note"), c.text);
    EXPECT_EQ(TextOf("Tx_NoteLeft"), "");
    EXPECT_EQ(Label("MyBTN_NO"), c.no);
    EXPECT_EQ(Label("MyBTN_GO"), c.go);
    EXPECT_EQ(Label("MyBTN_OK"), c.ok);
    EXPECT_EQ(box->Go_Mode, c.mode);
  }
}

// The table's exit button asks with the leave message of the table above, in either language.
TEST_F(MsgTipTest, TheTableExitButtonAsksWithTheCheckedLeaveMessage) {
  ASSERT_NE(Open("Prefabs/PlayZeDi_UI02"), nullptr);
  RunFrames(2);
  // The 7 stands for any mode other than 0 and has to give the English text.
  for (int language : {0, 1, 7}) {
    SCOPED_TRACE(language);
    GsData::LanguageMode = language;
    const TipMessage leave = tip_messages::TableLeave();
    ASSERT_TRUE(Click("BTN_GameExit"));
    // Searched within the table's screen, since the fixture's own screen is open too and also
    // holds an object named "Tip".
    host::Object* box_of_table = Find("PlayZeDi_UI02")->Find("Tip");
    ASSERT_NE(box_of_table, nullptr);
    auto* table_box = box_of_table->Get<Cs_MsgTip>();
    EXPECT_TRUE(box_of_table->ActiveInHierarchy());
    EXPECT_EQ(table_box->Tx_Note->text, leave.text);
    EXPECT_EQ(table_box->Tx_NO->text, leave.no);
    EXPECT_EQ(table_box->Tx_GO->text, leave.go);
    EXPECT_TRUE(table_box->Btn_NO->ActiveInHierarchy());
    EXPECT_TRUE(table_box->Btn_GO->ActiveInHierarchy());
    EXPECT_FALSE(table_box->Btn_OK->ActiveInHierarchy());
    EXPECT_EQ(table_box->Go_Mode, leave.mode);
    // An open box covers the buttons beneath it, so it has to close before the next language can
    // press the exit button again.
    table_box->CloseMsgTip();
  }
}

TEST_F(MsgTipTest, AnyLanguageModeButZeroIsEnglish) {
  GsData::LanguageMode = 7;
  Show(tip_messages::TableLeave());
  EXPECT_EQ(TextOf("Tx_Note"), "Back to menu?");
}

// An empty label hides its button but is not written into it. After the second fill GO and NO are
// hidden and still hold "G" and "N", while OK stays visible and changes from "O" to "Fine".
TEST_F(MsgTipTest, AHiddenButtonKeepsItsOldLabelAndEachLabelDecidesItsOwnButton) {
  Show({"first", "N", "G", "O", "Nothing"});
  box->SetText("second", "", "", "Fine", "Nothing");  // replaces all while open
  EXPECT_EQ(TextOf("Tx_Note"), "second");
  EXPECT_FALSE(Active("MyBTN_GO"));
  EXPECT_FALSE(Active("MyBTN_NO"));
  EXPECT_TRUE(Active("MyBTN_OK"));
  EXPECT_EQ(TextOf("Tx_OK"), "Fine");
  EXPECT_EQ(box->Tx_GO->text, "G");
  EXPECT_EQ(box->Tx_NO->text, "N");
}

TEST_F(MsgTipTest, EachAnswerClosesAndAReopenedBoxShowsTheSameTextsAndMode) {
  for (const char* button : {"MyBTN_GO", "MyBTN_OK", "MyBTN_NO"}) {
    SCOPED_TRACE(button);
    Show({"question", "No", "Yes", "OK", "AdsPoint"});
    EXPECT_TRUE(Click(button));
    EXPECT_FALSE(Active("Tip"));
    // Activated without being filled, so whatever it shows now has survived the closing.
    tip->SetActive(true);
    EXPECT_EQ(TextOf("Tx_Note"), "question");
    EXPECT_EQ(box->Go_Mode, "AdsPoint");
    EXPECT_TRUE(Active(button));
  }
}

}  // namespace

namespace {

// What each answer does to the table's flow, by mode.
struct AnswerCase {
  const char* mode;
  const char* button;
  // PA_Play means the answer left the flow alone, as that is the value set before each click.
  const char* flow_after;
};

// Only two rows change the flow: GO in GoLobby and OK in ShowAD02. The others pair those modes
// with the wrong button or use a mode that steers nothing. The row "showad02" shows that the mode
// is compared with its exact case, and the last row that an empty mode is harmless.
const AnswerCase kAnswers[] = {
    {"GoLobby", "MyBTN_GO", "PA_GoLobby"},   {"GoLobby", "MyBTN_NO", "PA_Play"},
    {"GoLobby", "MyBTN_OK", "PA_Play"},      {"ShowAD02", "MyBTN_OK", "PA_Ads_cnt01"},
    {"ShowAD02", "MyBTN_GO", "PA_Play"},     {"ShowAD02", "MyBTN_NO", "PA_Play"},
    {"AdsPoint", "MyBTN_GO", "PA_Play"},     {"AdsPoint", "MyBTN_OK", "PA_Play"},
    {"Nothing", "MyBTN_GO", "PA_Play"},      {"Nothing", "MyBTN_OK", "PA_Play"},
    {"showad02", "MyBTN_OK", "PA_Play"},     {"", "MyBTN_GO", "PA_Play"},
};

TEST_F(MsgTipTest, OnlyGoInGoLobbyAndOkInShowAD02SteerTheTable) {
  for (const AnswerCase& c : kAnswers) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.button);
    // Set anew for each row, or the value left by a steering row would carry over into the next.
    // No table screen is open here, so a change read after the click comes from the box's own
    // answer handler.
    PlayZeDiGame02::PlayFlow_A = "PA_Play";
    Show({"?", "No", "Yes", "OK", c.mode});
    ASSERT_TRUE(Click(c.button));
    EXPECT_EQ(PlayZeDiGame02::PlayFlow_A, c.flow_after);
    EXPECT_FALSE(Active("Tip"));
  }
}

}  // namespace
