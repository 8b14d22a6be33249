#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/Ads.h"
#include "ads/VideoADS_401.h"
#include "content/templates/fish_room_ui.h"
#include "fishroom/Cs_Ani_Fish.h"
#include "fishroom/Cs_Ani_FishRoom.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "tests/frontend/screen_fixture.h"

namespace zedi::testing {
namespace {

class FishRoomTest : public ScreenTest {
 protected:
  FishRoomTest() { GsData::LanguageMode = 1; }

  Cs_Ani_FishRoom* OpenRoom() {
    StartAds();
    host::Object* screen = Open("Prefabs/FishRoomUI");
    RunFrames(1);
    return screen ? screen->Get<Cs_Ani_FishRoom>() : nullptr;
  }
  std::array<int, 16> SwimmingByKind() {
    std::array<int, 16> counts{};
    for (host::Object* o : world().DrawOrder())
      if (auto* fish = o->Get<Cs_Ani_Fish>()) ++counts.at(fish->Fish_Type - 1);
    return counts;
  }
  int Swimming() {
    int total = 0;
    for (int n : SwimmingByKind()) total += n;
    return total;
  }
  std::string BuyLabel(const char* button) {
    host::Object* label = Find(button) ? Find(button)->Find("Label") : nullptr;
    return label && label->Get<host::Text>() ? label->Get<host::Text>()->text : "<none>";
  }
  std::string StoredFish() { return prefs().GetString("MyFish").value_or("<missing>"); }
};

constexpr const char* kNoFish = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

TEST_F(FishRoomTest, StoredFishFillTheRoom) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: no key
    std::array<int, 16> expected;
    const char* stored_after;
  };
  const Case cases[] = {
      {"missing", nullptr, {}, kNoFish},
      {"sixteen parts, rare kinds too", "2,0,1,0,0,0,0,0,0,0,0,1,0,0,0,3",
       {2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 3}, "2,0,1,0,0,0,0,0,0,0,0,1,0,0,0,3"},
      {"three parts", "1,2,3", {1, 2, 3}, "1,2,3"},
      {"twenty parts", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,2,5,5,5,5",
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}, "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,2,5,5,5,5"},
      // Not written by the room: bad parts count as nothing, and the value is left as it is.
      {"malformed", "1,x,-2,3.5,,, 4,2", {1, 0, 0, 0, 0, 0, 0, 2}, "1,x,-2,3.5,,, 4,2"},
      {"not a list at all", "fish!", {}, "fish!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    SilenceNetworks();
    if (c.stored) {
      prefs().SetString("MyFish", c.stored);
      prefs().Save();
    }
    Cs_Ani_FishRoom* room = OpenRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->MyFish_Cnt, std::vector<int32_t>(c.expected.begin(), c.expected.end()));
    EXPECT_EQ(SwimmingByKind(), c.expected);
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(TextOf(fmt::format("Txt_MyFish{:02d}", i)), std::to_string(c.expected[i]));
    EXPECT_EQ(StoredFish(), c.stored_after);
  }
}

TEST_F(FishRoomTest, BuyingAtExactlyThePriceLeavesNothing) {
  const int price = content::kFishPrices[4];
  SetStoredCredit(price);
  Cs_Ani_FishRoom* room = OpenRoom();
  ASSERT_NE(room, nullptr);
  EXPECT_FALSE(Active("DoBuyUI"));
  ASSERT_TRUE(Click("Fun_BTN_Buy"));
  ASSERT_TRUE(Click("Fun_Buy04"));
  ASSERT_TRUE(Active("DoBuyUI"));
  EXPECT_EQ(TextOf("DoBuy_Txt"), "Price:" + std::to_string(price));
  ASSERT_TRUE(Click("Fun_Btn_Yes"));

  EXPECT_EQ(ZeDiData02::MyZeDiMa.Credit, 0);
  EXPECT_EQ(StoredCredit(), 0);
  EXPECT_EQ(TextOf("Txt_Credit"), "00") << "the credit keeps the format it opened with";
  EXPECT_EQ(TextOf("Txt_MyFish04"), "1");
  EXPECT_EQ(StoredFish(), "0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_FALSE(Active("DoBuyUI"));
  EXPECT_EQ(SwimmingByKind()[4], 1) << "the new fish swims at once";

  // The panel is gone: a repeated answer buys nothing more.
  room->Fun_Btn_Yes();
  EXPECT_EQ(ZeDiData02::MyZeDiMa.Credit, 0);
  EXPECT_EQ(Swimming(), 1);
}

// A purchase is one decision: the fish and their price reach the file in one commit, so a
// kill at any commit keeps both or neither.
TEST_F(FishRoomTest, APurchaseIsOneCommitOfTheFishAndThePrice) {
  const int price = content::kFishPrices[2];
  SetStoredCredit(price + 500);
  ASSERT_NE(OpenRoom(), nullptr);
  ASSERT_TRUE(Click("Fun_BTN_Buy"));
  ASSERT_TRUE(Click("Fun_Buy02"));
  std::vector<std::pair<std::optional<int32_t>, std::optional<std::string>>> committed;
  prefs().SetCommitWatch([&](int, host::Prefs::CommitMoment moment) {
    if (moment != host::Prefs::CommitMoment::kAfter) return;
    committed.emplace_back(host::Prefs::ReadStoredInt(prefs().Path(), "Korvisa_Credit"),
                           host::Prefs::ReadStoredText(prefs().Path(), "MyFish"));
  });
  ASSERT_TRUE(Click("Fun_Btn_Yes"));
  ASSERT_EQ(committed.size(), 1u);
  EXPECT_EQ(committed[0].first, 500);
  EXPECT_EQ(committed[0].second, "0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

// While the store cannot save, no credit is spent on fish: the Buy buttons and Yes are refused
// and dimmed, and a purchase whose own save fails is undone. Once a save succeeds they act again.
TEST_F(FishRoomTest, NoFishIsBoughtWhileSavesFail) {
  const int price = content::kFishPrices[4];
  SetStoredCredit(price * 3);
  Cs_Ani_FishRoom* room = OpenRoom();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(Click("Fun_BTN_Buy"));
  auto plate = [&](const char* button) { return Find(button)->Get<host::Image>()->color; };
  auto label_alpha = [&](const char* button) { return Find(button)->Find("Label")->Get<host::Text>()->color.a; };
  const float lit = plate("Fun_Buy04").r;
  EXPECT_FLOAT_EQ(label_alpha("Fun_Buy04"), 1);

  // The disk fills during the purchase itself: nothing is spent, stored or swimming.
  ASSERT_TRUE(Click("Fun_Buy04"));
  prefs().SimulateFullDisk(true);
  ASSERT_TRUE(Click("Fun_Btn_Yes"));
  EXPECT_EQ(ZeDiData02::MyZeDiMa.Credit, price * 3);
  EXPECT_EQ(room->MyFish_Cnt[4], 0);
  EXPECT_EQ(Swimming(), 0);
  EXPECT_EQ(TextOf("Txt_MyFish04"), "0");
  EXPECT_FALSE(Active("DoBuyUI"));

  // Saves failing: Buy is dimmed and opens nothing.
  RunFrames(1);
  EXPECT_LT(plate("Fun_Buy04").r, lit);
  EXPECT_LT(label_alpha("Fun_Buy04"), 1);
  EXPECT_FALSE(Click("Fun_Buy04") && Active("DoBuyUI"));
  EXPECT_FALSE(Active("DoBuyUI"));

  // Space again: the pending save goes through with the credit as it was, and Buy works.
  prefs().SimulateFullDisk(false);
  ASSERT_TRUE(prefs().Save());
  EXPECT_EQ(StoredCredit(), price * 3);
  EXPECT_EQ(StoredFish(), kNoFish);
  RunFrames(1);
  EXPECT_FLOAT_EQ(plate("Fun_Buy04").r, lit);
  EXPECT_FLOAT_EQ(label_alpha("Fun_Buy04"), 1);
  ASSERT_TRUE(Click("Fun_Buy04"));
  ASSERT_TRUE(Click("Fun_Btn_Yes"));
  EXPECT_EQ(StoredCredit(), price * 2);
  EXPECT_EQ(Swimming(), 1);
}

// A kind holds 9999 fish: the last purchase fills it, its button says so, and nothing more
// is sold; a stored count above that reads as a full kind and loses no fish. (One room of
// some 20000 fish serves both languages: the labels follow the language when they change.)
TEST_F(FishRoomTest, AKindIsFullAt9999AndAStoredCountAboveReadsAsFull) {
  prefs().SetString("MyFish", "9998,0,12345,0,0,0,0,0,0,0,0,0,0,0,0,0");
  SetStoredCredit(content::kFishPrices[0] * 3);
  Cs_Ani_FishRoom* room = OpenRoom();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->MyFish_Cnt[2], 9999);
  EXPECT_EQ(TextOf("Txt_MyFish02"), "9999");
  EXPECT_EQ(BuyLabel("Fun_Buy02"), "Full");
  EXPECT_EQ(BuyLabel("Fun_Buy00"), "Buy");
  ASSERT_TRUE(Click("Fun_BTN_Buy"));

  GsData::LanguageMode = 0;
  ASSERT_TRUE(Click("Fun_Buy00"));
  ASSERT_TRUE(Click("Fun_Btn_Yes"));
  EXPECT_EQ(room->MyFish_Cnt[0], 9999);
  EXPECT_EQ(BuyLabel("Fun_Buy00"), "已滿");
  EXPECT_EQ(StoredFish(), "9999,0,9999,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(SwimmingByKind()[0], Cs_Ani_FishRoom::kMostSwimmers / 2) << "two full kinds share the swimmers";

  const int credit = ZeDiData02::MyZeDiMa.Credit;
  for (const char* full : {"Fun_Buy00", "Fun_Buy02"}) {
    Click(full);
    EXPECT_FALSE(Active("DoBuyUI")) << full;
    EXPECT_FALSE(Active("Tip")) << full << ": no offer for a kind that is full";
  }
  room->NowBuyType = 0;  // an answer to a confirmation that can no longer be on screen
  room->DoBuyUI->SetActive(true);
  room->Fun_Btn_Yes();
  EXPECT_EQ(room->MyFish_Cnt[0], 9999);
  EXPECT_EQ(ZeDiData02::MyZeDiMa.Credit, credit);
  EXPECT_EQ(StoredFish(), "9999,0,9999,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

TEST_F(FishRoomTest, SwimmersTakeTurnsByKindUpToTheRoomsMost) {
  using Counts = std::vector<int32_t>;
  struct Case {
    Counts owned, swimming;
    int most;
  };
  const Case cases[] = {
      {{3, 0, 1}, {3, 0, 1}, 64},                     // fewer than the most: every one
      {{9999, 9999, 9999, 9999}, {16, 16, 16, 16}, 64},
      {{9999, 0, 2, 9999}, {31, 0, 2, 31}, 64},       // a small kind keeps all it has
      {{9999, 9999, 9999}, {2, 1, 1}, 4},             // a remainder goes to the first kinds
      {{5, 5}, {0, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Cs_Ani_FishRoom::SwimmerQuota(c.owned, c.most), c.swimming);
}

// The largest aquarium the store keeps: the counts and the file stay as they are, at most
// kMostSwimmers swim, and a kind bought into a full room swims at once in another's place.
TEST_F(FishRoomTest, AFullAquariumSwimsABoundedNumberWithItsCountsKept) {
  const std::string full = "9999,9999,9999,9999,9999,9999,9999,9999,9999,9999,9999,9999,9999,9999,9999,9999";
  prefs().SetString("MyFish", full);
  SetStoredCredit(50000);
  Cs_Ani_FishRoom* room = OpenRoom();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(Swimming(), Cs_Ani_FishRoom::kMostSwimmers);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(SwimmingByKind()[i], Cs_Ani_FishRoom::kMostSwimmers / 16) << "kind " << i + 1;
    EXPECT_EQ(TextOf(fmt::format("Txt_MyFish{:02d}", i)), "9999");
  }
  EXPECT_EQ(StoredFish(), full);

  Restart();
  SilenceNetworks();
  prefs().SetString("MyFish", "9999,9999,9999,9999,0,9999,9999,9999,9999,9999,9999,9999,9999,9999,9999,9999");
  SetStoredCredit(content::kFishPrices[4]);
  ASSERT_NE(OpenRoom(), nullptr);
  ASSERT_EQ(Swimming(), Cs_Ani_FishRoom::kMostSwimmers);
  ASSERT_TRUE(Click("Fun_BTN_Buy"));
  ASSERT_TRUE(Click("Fun_Buy04"));
  ASSERT_TRUE(Click("Fun_Btn_Yes"));
  EXPECT_EQ(SwimmingByKind()[4], 1) << "the new kind swims at once";
  RunFrames(1);
  EXPECT_EQ(Swimming(), Cs_Ani_FishRoom::kMostSwimmers);
}

// The room the table keeps beneath itself is never seen: none of its fish swim.
TEST_F(FishRoomTest, TheTablesHiddenRoomSpawnsNoSwimmers) {
  prefs().SetString("MyFish", "9999,5,0,0,0,0,0,0,0,0,0,0,0,0,0,1");
  SetStoredCredit(7000);
  StartAds();
  ASSERT_NE(Open("Prefabs/PlayZeDi_UI02"), nullptr);
  RunFrames(2);
  host::Object* room = ZeDiData02::FishRoom.get();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->Get<Cs_Ani_FishRoom>()->MyFish_Cnt[0], 9999) << "it still knows the fish";
  EXPECT_EQ(Swimming(), 0);
}

TEST_F(FishRoomTest, ShortOfThePriceOffersAVideoAndYesStartsIt) {
  SetStoredCredit(content::kFishPrices[0] - 1);
  ASSERT_NE(OpenRoom(), nullptr);
  Click("Fun_BTN_Buy");

  // No video: the no-video notice with its one button, never an empty box.
  ASSERT_TRUE(Click("Fun_Buy00"));
  EXPECT_FALSE(Active("DoBuyUI"));
  EXPECT_TRUE(Active("Tip"));
  EXPECT_EQ(TextOf("Tx_Note"), "Sorry！No Ad Video. \nPlease try again later!");
  EXPECT_FALSE(Active("MyBTN_GO"));
  EXPECT_FALSE(Active("MyBTN_NO"));
  ASSERT_TRUE(Click("MyBTN_OK"));

  SetRewardedReady(true);
  ASSERT_TRUE(Click("Fun_Buy00"));
  EXPECT_EQ(TextOf("Tx_Note"), "Tips！Look Ad Video. \n\nGet Free Chips？");
  EXPECT_EQ(TextOf("Tx_GO"), "Yes");
  EXPECT_EQ(TextOf("Tx_NO"), "No");
  ASSERT_TRUE(Click("MyBTN_GO"));
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "ShowRewardAds");
  EXPECT_FALSE(Active("Tip"));
  EXPECT_EQ(StoredFish(), kNoFish);
}

TEST_F(FishRoomTest, GetCoinWithoutVideoSaysSo) {
  ASSERT_NE(OpenRoom(), nullptr);
  ASSERT_TRUE(Click("Fun_BTN_GetCoin"));
  EXPECT_TRUE(Active("Tip"));
  EXPECT_EQ(TextOf("Tx_Note"), "Sorry！No Ad Video. \nPlease try again later!");
  EXPECT_EQ(TextOf("Tx_OK"), "OK");
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "nothing");
}

TEST_F(FishRoomTest, CreditStaysGroupedAfterAReward) {
  SetStoredCredit(12345);
  ASSERT_NE(OpenRoom(), nullptr);
  EXPECT_EQ(TextOf("Txt_Credit"), "12,345");
  EXPECT_EQ(TextOf("Txt_FishCoin15"), "30,000");

  VideoAdsInfo::Ads_Flow = "ShowAds_OK";
  RunFrames(1);
  EXPECT_EQ(TextOf("Txt_Credit"), "15,345");
  EXPECT_EQ(StoredCredit(), 15345);
  EXPECT_EQ(VideoAdsInfo::Ads_Flow, "");
  EXPECT_TRUE(Active("Tip"));
  EXPECT_EQ(TextOf("Tx_Note"), "Get Free Chips !\n\n+ 3000 Points");

  AdmobInfo::IsVideoShowed = "Show_Ok";
  RunFrames(1);
  EXPECT_EQ(StoredCredit(), 18345);
  EXPECT_EQ(AdmobInfo::IsVideoShowed, "");
}

TEST_F(FishRoomTest, GroupedDigits) {
  struct Case {
    int32_t value;
    const char* text;
  };
  for (const Case c : {Case{0, "00"}, Case{5, "05"}, Case{999, "999"}, Case{1000, "1,000"}, Case{10000, "10,000"},
                       Case{1234567, "1,234,567"}, Case{-5, "-05"}, Case{-1234, "-1,234"},
                       Case{INT32_MIN, "-2,147,483,648"}})
    EXPECT_EQ(Cs_Ani_FishRoom::GroupedDigits(c.value), c.text) << c.value;
}

TEST_F(FishRoomTest, ExitClosesTheShopFirstThenOpensTheLobby) {
  prefs().SetString("MyFish", "3");
  ASSERT_NE(OpenRoom(), nullptr);
  ASSERT_TRUE(Click("Fun_BTN_Buy"));
  ASSERT_TRUE(Active("BuyUI"));
  ASSERT_TRUE(Click("Fun_BTN_Exit"));
  RunFrames(1);
  EXPECT_FALSE(Active("BuyUI"));
  EXPECT_NE(Find("FishRoomUI"), nullptr);
  EXPECT_EQ(Find("GameMenu"), nullptr);

  ASSERT_TRUE(Click("Fun_BTN_Exit"));
  RunFrames(1);
  EXPECT_EQ(Find("FishRoomUI"), nullptr);
  EXPECT_NE(Find("GameMenu"), nullptr);
  EXPECT_EQ(Swimming(), 0) << "the fish go with their room";
}

// Behind a rewarded video the room is paused: its fish stop where they are and swim on from
// there once the video is closed.
TEST_F(FishRoomTest, FishWaitBehindAFullScreenVideo) {
  prefs().SetString("MyFish", "2,0,1");
  prefs().Save();
  game().ads_a().settings().init_delay = 0;
  game().ads_b().settings().init_delay = 0;
  ASSERT_NE(OpenRoom(), nullptr);
  for (int i = 0; i < 60 * 30 && !Ads::MyVideoADS->IsReady(); ++i) RunFrames(1);
  ASSERT_TRUE(Ads::MyVideoADS->IsReady());
  auto positions = [&] {
    std::vector<host::Vec3> at;
    for (host::Object* o : world().DrawOrder())
      if (o->Get<Cs_Ani_Fish>()) at.push_back(o->WorldPosition());
    return at;
  };
  auto same = [](const std::vector<host::Vec3>& a, const std::vector<host::Vec3>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
  };
  RunFrames(2);
  ASSERT_EQ(positions().size(), 3u);
  ASSERT_TRUE(Click("Fun_BTN_GetCoin"));
  for (int i = 0; i < 600 && !Find("AdOverlay"); ++i) RunFrames(1);
  ASSERT_NE(Find("AdOverlay"), nullptr);
  RunFrames(1);
  const auto covered = positions();
  RunFor(3);
  EXPECT_TRUE(same(positions(), covered)) << "fish swim behind the video";
  for (int i = 0; i < 60 * 60 && !world().FindVisibleButton("BTN_AdClose"); ++i) RunFrames(1);
  ASSERT_TRUE(Click("BTN_AdClose"));
  RunFrames(2);
  ASSERT_EQ(Find("AdOverlay"), nullptr);
  RunFor(1);
  EXPECT_FALSE(same(positions(), covered)) << "they swim on once it closes";
}

TEST_F(FishRoomTest, ARewardSeenByTheTableAndItsRoomIsPaidOnce) {
  SetStoredCredit(7000);
  StartAds();
  ASSERT_NE(Open("Prefabs/PlayZeDi_UI02"), nullptr);
  RunFrames(2);
  ASSERT_NE(ZeDiData02::FishRoom.get(), nullptr);
  const int before = ZeDiData02::MyZeDiMa.Credit;
  for (const char* network : {"B", "A"}) {
    SCOPED_TRACE(network);
    const int start = ZeDiData02::MyZeDiMa.Credit;
    if (std::string(network) == "B") VideoAdsInfo::Ads_Flow = "ShowAds_OK";
    else AdmobInfo::IsVideoShowed = "Show_Ok";
    RunFrames(3);
    EXPECT_EQ(ZeDiData02::MyZeDiMa.Credit, start + 3000);
    EXPECT_EQ(StoredCredit(), start + 3000);
    ASSERT_TRUE(Click("MyBTN_OK"));  // the table's notice holds the table until it is read
  }
  EXPECT_EQ(ZeDiData02::MyZeDiMa.Credit, before + 6000);
}

}  // namespace
}  // namespace zedi::testing
