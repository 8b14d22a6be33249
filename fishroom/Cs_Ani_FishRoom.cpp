#include "fishroom/Cs_Ani_FishRoom.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "ads/AdmobInfo.h"
#include "ads/Ads.h"
#include "ads/VideoADS_401.h"
#include "ads/VideoAdsInfo.h"
#include "bonus/FishData.h"
#include "frontend/Cs_MsgTip.h"
#include "frontend/TipMessages.h"
#include "host/env.h"
#include "host/log.h"
#include "host/prefs.h"
#include "host/resources.h"
#include "host/ui.h"
#include "host/world.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "rules/CreditMath.h"

namespace {

constexpr const char* kCreditKey = "Korvisa_Credit";
constexpr const char* kFishKey = "MyFish";
constexpr const char* kLobby = "Prefabs/GameMenu";

// Buttons that would do nothing, drawn as the table draws its own.
constexpr host::Color kDimmed{0.42f, 0.42f, 0.48f, 1};
constexpr host::Color kUndimmed{1, 1, 1, 1};
constexpr float kDimmedLabel = 0.5f;

int32_t& Credit() { return ZeDiData02::MyZeDiMa.Credit; }

bool VideoReady() { return Ads::MyVideoADS && Ads::MyVideoADS->IsReady(); }

std::string FishTemplate(int kind_index) { return fmt::format("Prefabs/Fish{:02d}", kind_index + 1); }

const host::Sprite* ShopPicture(int kind_index) { return FishData::Spr_Fish[kind_index][0]; }

void Show(host::Text* text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

std::string Cs_Ani_FishRoom::GroupedDigits(int32_t value) {
  const int64_t wide = value;
  std::string digits = std::to_string(std::llabs(wide));
  if (digits.size() < 2) digits.insert(0, "0");
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return wide < 0 ? "-" + out : out;
}

std::string Cs_Ani_FishRoom::BuyLabel(bool full) {
  if (GsData::LanguageMode == 0) return full ? "已滿" : "購買";
  return full ? "Full" : "Buy";
}

bool Cs_Ani_FishRoom::IsFull(int type) const { return MyFish_Cnt[type] >= ZeDiData02::kMostFishOfAKind; }

void Cs_Ani_FishRoom::ShowOwned(int kind_index) {
  Show(Txt_MyFish[kind_index], std::to_string(MyFish_Cnt[kind_index]));
  Show(Txt_Buy[kind_index], BuyLabel(IsFull(kind_index)));
}

void Cs_Ani_FishRoom::OnCreate() {
  Credit() = env().prefs.GetInt(kCreditKey, 0);
  ZeDiData02::LoadMyFish(env().prefs, env().log, MyFish_Cnt);
  FishData::LoadFishSpr(env().resources);
}

void Cs_Ani_FishRoom::OnStart() {
  Credit() = env().prefs.GetInt(kCreditKey, 0);
  Show(Txt_Credit, GroupedDigits(Credit()));
  for (int i = 0; i < kKinds; ++i) {
    if (Img_Fish[i]) Img_Fish[i]->sprite = ShopPicture(i);
    Show(Txt_FishCoin[i], GroupedDigits(Fish_Coin[i]));
    ShowOwned(i);
  }
  FollowQuota();
  if (DoBuyUI) DoBuyUI->SetActive(false);
}

void Cs_Ani_FishRoom::Tick() {
  DimBuyButtons();
  if (VideoAdsInfo::Ads_Flow == "ShowAds_OK") {
    VideoAdsInfo::Ads_Flow = "";
    Grant();
  }
  if (AdmobInfo::IsVideoShowed == "Show_Ok") {
    AdmobInfo::IsVideoShowed = "";
    Grant();
  }
}

void Cs_Ani_FishRoom::Grant() {
  Credit() = rules::SaturatingAdd(Credit(), kRewardCredit);
  Show(Txt_Credit, GroupedDigits(Credit()));  // one format for the credit, before and after
  StoreCredit();
  if (Tip) Tip->SetActive(true);
  if (Js_Tip) ShowTip(*Js_Tip, tip_messages::RewardChips());
}

void Cs_Ani_FishRoom::StoreCredit() {
  env().prefs.SetInt(kCreditKey, Credit());
  env().prefs.Save();
}

std::vector<int32_t> Cs_Ani_FishRoom::SwimmerQuota(const std::vector<int32_t>& owned, int most) {
  std::vector<int32_t> quota(owned.size(), 0);
  int left = std::max(most, 0);
  for (bool more = true; more && left > 0;) {
    more = false;
    for (size_t k = 0; k < owned.size() && left > 0; ++k) {
      if (quota[k] >= owned[k]) continue;
      ++quota[k];
      --left;
      more = true;
    }
  }
  return quota;
}

bool Cs_Ani_FishRoom::Hidden() const { return world().OwnerOf(object()) != nullptr; }

void Cs_Ani_FishRoom::FollowQuota() {
  // The table keeps a room beneath itself for the reward flags and the fish pictures: its
  // fish would swim where no one sees them, at the cost of every frame.
  if (Hidden()) return;
  const std::vector<int32_t> quota = SwimmerQuota(MyFish_Cnt);
  for (int k = 0; k < kKinds; ++k) {
    std::vector<host::ObjRef>& kind = swimmers_[k];
    while (static_cast<int32_t>(kind.size()) > quota[k]) {
      if (host::Object* fish = kind.back().get()) world().Destroy(fish);
      kind.pop_back();
    }
    while (static_cast<int32_t>(kind.size()) < quota[k]) SpawnFish(k);
  }
}

void Cs_Ani_FishRoom::SpawnFish(int kind_index) {
  host::Object* fish = world().Instantiate(FishTemplate(kind_index), &object());
  // A shot fish is not spawned again until the next room: its place stays counted.
  swimmers_[kind_index].emplace_back(fish);
  if (!fish || !FishTank) return;
  fish->SetSiblingIndex(FishTank->SiblingIndex() + 1);
}

void Cs_Ani_FishRoom::Fun_BTN_Buy() {
  BuyUI_sw = !BuyUI_sw;
  if (BuyUI) BuyUI->SetActive(BuyUI_sw);
}

void Cs_Ani_FishRoom::DoBuyFish(int type) {
  if (!IsKindIndex(type) || !BuyAccepted(IsFull(type), SavesFailing())) return;
  if (Credit() < Fish_Coin[type]) {
    Get_FreeChip_Tip();
    return;
  }
  NowBuyType = type;
  if (DoBuyUI) DoBuyUI->SetActive(true);
  if (DoBuy_Fish) DoBuy_Fish->sprite = ShopPicture(type);
  Show(DoBuy_Txt, (GsData::LanguageMode == 0 ? "價格:" : "Price:") + std::to_string(Fish_Coin[type]));
}

void Cs_Ani_FishRoom::Fun_Btn_Yes() {
  // Only an offer on screen can be paid: a second press after the panel closed buys nothing.
  if (!DoBuyUI || !DoBuyUI->active_self() || !IsKindIndex(NowBuyType)) return;
  if (!BuyAccepted(IsFull(NowBuyType), SavesFailing())) return;
  host::Prefs& prefs = env().prefs;
  const std::optional<std::string> fish_before = prefs.GetString(kFishKey);
  Credit() -= Fish_Coin[NowBuyType];
  MyFish_Cnt[NowBuyType] += 1;
  // The fish and their price in one commit: a kill between two would keep both.
  ZeDiData02::WriteMyFish(prefs, env().log, MyFish_Cnt);
  prefs.SetInt(kCreditKey, Credit());
  if (!prefs.Save()) {
    // The disk took nothing: the purchase is undone, and what waits to be saved is what the file holds.
    Credit() += Fish_Coin[NowBuyType];
    MyFish_Cnt[NowBuyType] -= 1;
    if (fish_before)
      prefs.SetString(kFishKey, *fish_before);
    else
      prefs.DeleteKey(kFishKey);
    prefs.SetInt(kCreditKey, Credit());
    env().log.Warn("Fish room: a purchase that could not be saved was refused");
    DoBuyUI->SetActive(false);
    return;
  }
  ShowOwned(NowBuyType);
  Show(Txt_Credit, GroupedDigits(Credit()));
  FollowQuota();  // the new fish swims, unless the room is full of swimmers
  DoBuyUI->SetActive(false);
}

bool Cs_Ani_FishRoom::SavesFailing() const { return env().prefs.Failing() != host::Prefs::SaveFault::kNone; }

void Cs_Ani_FishRoom::DimBuyButtons() {
  const bool failing = SavesFailing();
  for (int i = 0; i < kKinds; ++i)
    if (Txt_Buy[i]) DimButton(*Txt_Buy[i], BuyAccepted(IsFull(i), failing));
  if (Txt_Yes && IsKindIndex(NowBuyType)) DimButton(*Txt_Yes, BuyAccepted(IsFull(NowBuyType), failing));
}

void Cs_Ani_FishRoom::DimButton(host::Text& label, bool acts) {
  label.color.a = acts ? 1.0f : kDimmedLabel;
  if (host::Object* button = label.object().parent())
    if (auto* image = button->Get<host::Image>()) image->color = acts ? kUndimmed : kDimmed;
}

void Cs_Ani_FishRoom::Fun_Btn_No() {
  if (DoBuyUI) DoBuyUI->SetActive(false);
}

void Cs_Ani_FishRoom::Fun_BTN_Exit() {
  if (BuyUI_sw) {
    BuyUI_sw = false;
    if (BuyUI) BuyUI->SetActive(false);
    return;
  }
  // Without a lobby to go to, staying is better than a screen with nothing on it.
  if (!world().OpenScreen(kLobby)) return;
  world().Close(&object());
}

void Cs_Ani_FishRoom::Get_FreeChip_Tip() {
  if (Tip) Tip->SetActive(true);
  // Without a video the box would open empty, or with whatever it said last: say so instead.
  if (Js_Tip) ShowTip(*Js_Tip, VideoReady() ? tip_messages::FishRoomOffer() : tip_messages::FishRoomNoVideo());
}

void Cs_Ani_FishRoom::Fun_BTN_GetCoin() {
  if (VideoReady()) {
    Ads::MyVideoADS->ShowRewardedAd();
    return;
  }
  if (Tip) Tip->SetActive(true);
  if (Js_Tip) ShowTip(*Js_Tip, tip_messages::FishRoomNoVideo());
}
