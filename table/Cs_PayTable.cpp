/*
 * Fills the pay table panel with text, taking symbol pays, rate choices and gamble odds from the
 * rule tables. The first start computes the flat-stake return into class-wide state, and later
 * tables reuse it. Each start and each opening rewrites the texts in the current language; the
 * return line comes last, from the stored figure or as unavailable. Layout pointers left null are
 * skipped.
 */
#include "table/Cs_PayTable.h"

#include <fmt/format.h>

#include <exception>
#include <string>
#include <vector>

#include "host/env.h"
#include "host/log.h"
#include "host/ui.h"
#include "rules/GsData.h"
#include "rules/ZeDiData02.h"
#include "rules/pay_rules.h"
#include "rules/folded_odds.h"

namespace {

constexpr zedi::math::Bets kFlatStake = {1, 1, 1, 1, 1, 1, 1, 1};

// {5, 10} gives "x5 / x10"; an empty list gives an empty text.
std::string Pays(const std::vector<int32_t>& multipliers) {
  std::string out;
  for (size_t i = 0; i < multipliers.size(); ++i) out += (i ? " / x" : "x") + std::to_string(multipliers[i]);
  return out;
}

std::string Rates(const auto& rates, const char* joiner) {
  std::string out;
  for (size_t i = 0; i < rates.size(); ++i) {
    // The joiner goes before the last entry only: 10, 20, 30 with " or " gives "x10, x20 or x30".
    if (i > 0) out += i + 1 == rates.size() ? joiner : ", ";
    out += "x" + std::to_string(rates[i]);
  }
  return out;
}

std::string Lamps(int lamps, bool english) {
  return english ? fmt::format("{} lamp{}", lamps, lamps == 1 ? "" : "s") : fmt::format("{} 燈", lamps);
}

// Every gamble of a streak in turn: the chances do not simply fall, so all are listed.
std::string Odds(bool english) {
  const auto& odds = ZeDiData02::kCompareOdds;
  std::string out;
  // Index 6 also starts a new line, unless it is the last entry, which takes the "then" joiner
  // instead.
  for (size_t i = 0; i < odds.size(); ++i) {
    if (i > 0 && i + 1 == odds.size()) out += english ? ", then " : "，之後 ";
    else if (i > 0) out += english ? (i == 6 ? ",\n" : ", ") : (i == 6 ? "、\n" : "、");
    out += std::to_string(odds[i]) + "%";
  }
  return out;
}

// Rates and odds are filled in; the train's lamp count and the party's 1 to 5 are fixed words, to
// be changed by hand in both languages if those rules change.
std::string RuleLines(bool english) {
  const std::string rate1_en = Rates(ZeDiData02::Rate1, " or "), rate2_en = Rates(ZeDiData02::Rate2, " or ");
  const std::string rate1_zh = Rates(ZeDiData02::Rate1, " 或 "), rate2_zh = Rates(ZeDiData02::Rate2, " 或 ");
  if (english) {
    return fmt::format(
        "Symbols 2-4 pay {},\nsymbols 5-7 pay {}:\n"
        "one of each is drawn every spin and lit\non the rate lamps.\n\n"
        "TRAIN: the stop lamp and the four before it\nlight together; each pays its own symbol.\n\n"
        "The fish medal and pearl shell lamps pay nothing\nand open the happy party: a multiplier of 1 to 5,\n"
        "then the fish bonus round, whose points are multiplied.\n\n"
        "BIG/SMALL: a win may be doubled or lost.\nThe chance of each gamble in a streak, in turn:\n{}",
        rate1_en, rate2_en, Odds(true));
  }
  return fmt::format(
      "圖案 2-4 賠 {}，\n圖案 5-7 賠 {}：\n每局各抽一種，由倍率燈顯示。\n\n"
      "火車：停燈與其前四燈一起亮起，\n每燈各依其圖案派彩。\n\n"
      "金魚徽章燈與珍珠貝燈不派彩，開啟歡樂派對：\n抽出 1 至 5 倍，再進入捕魚獎勵關，\n得分乘以倍數。\n\n"
      "比大小：贏分可加倍或全失，\n連贏中每一局的機率依序為：\n{}",
      rate1_zh, rate2_zh, Odds(false));
}

}  // namespace

void Cs_PayTable::ResetStatics() {
  // Both go together: with the figure dropped but the flag left set, the next table would not
  // compute and would show the return as unavailable.
  computed_ = false;
  flat_return_.reset();
}

bool Cs_PayTable::English() const { return GsData::LanguageMode != 0; }

bool Cs_PayTable::ReturnReady() const { return flat_return_.has_value(); }

double Cs_PayTable::FlatReturn() const { return flat_return_.value_or(0); }

void Cs_PayTable::OnStart() {
  if (!computed_) {
    // Set before the attempt, so that a throw still counts as the one try.
    computed_ = true;
    try {
      flat_return_ = zedi::math::FoldedMachine().ForBets(kFlatStake).ReturnSteady();
    } catch (const std::exception& e) {
      env().log.Error(fmt::format("PayTable: the return is unavailable: {}", e.what()));
    }
  }
  if (PayTableUI) PayTableUI->SetActive(false);
  FillTexts();
}

void Cs_PayTable::BTN_PayTable() {
  // Filled again here because the language may have changed since the start.
  FillTexts();
  if (PayTableUI) PayTableUI->SetActive(true);
}

void Cs_PayTable::BTN_PayTableClose() {
  if (PayTableUI) PayTableUI->SetActive(false);
}

void Cs_PayTable::FillTexts() {
  const bool english = English();
  if (Txt_Title) Txt_Title->text = english ? "PAY TABLE" : "賠率表";
  const std::vector<SymbolPay> pays = SymbolPays();
  // Stops at the shorter list: spare rows keep the text they had, and symbols without a row are
  // not shown.
  for (size_t i = 0; i < Txt_SymbolRows.size() && i < pays.size(); ++i) {
    const SymbolRow& row = Txt_SymbolRows[i];
    if (row.number) row.number->text = std::to_string(pays[i].symbol);
    if (row.pays) row.pays->text = Pays(pays[i].multipliers);
    if (row.lamps) row.lamps->text = Lamps(pays[i].lamps, english);
  }
  if (Txt_Rules) Txt_Rules->text = RuleLines(english);
  if (Txt_Close) Txt_Close->text = english ? "CLOSE" : "關閉";
  ShowReturn();
}

void Cs_PayTable::ShowReturn() {
  if (!Txt_Return) return;
  const bool english = English();
  if (ReturnReady()) {
    const double percent = FlatReturn() * 100;
    Txt_Return->text = english ? fmt::format("Return for 1 on every slot: {:.2f}%\n(long run, bonus round not counted)",
                                             percent)
                               : fmt::format("每格押 1 的長期回報率：{:.2f}%\n（不含獎勵關）", percent);
  } else {
    Txt_Return->text = english ? "Return for 1 on every slot:\nunavailable" : "每格押 1 的長期回報率：\n無法提供";
  }
}
