/*
 * Drives PhoneCues frame by frame through scripted table states and screens, and checks the
 * vibration length and the keep-awake flag it returns for each. Both tests hand Play a list of
 * steps whose order matters, since a buzz depends on what came before.
 */
#include "app/phone_cues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zedi::PhoneCues;

// One frame: the first four fields are passed to PhoneCues::Frame, the last two are the answer
// expected from it.
struct Step {
  const char* table_state;
  const char* screen;
  bool auto_play, sound_off;
  int vibrate_ms;
  bool awake;
};

void Play(const std::vector<Step>& steps) {
  // One object serves the whole list, so it can remember earlier frames: PA_Compare twice running
  // gives kWinBuzzMs, then 0. A fresh object for each step would lose that.
  PhoneCues cues;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    const auto cue = cues.Frame(s.table_state, s.screen, s.auto_play, s.sound_off);
    EXPECT_EQ(cue.vibrate_ms, s.vibrate_ms) << "step " << i << ": " << s.table_state << " on " << s.screen;
    EXPECT_EQ(cue.awake, s.awake) << "step " << i;
  }
}

TEST(PhoneCuesTest, BuzzesOnceWhenAWinShowsOrAGambleIsWonAndWhenTheBonusRoundOpens) {
  const int win = PhoneCues::kWinBuzzMs, bonus = PhoneCues::kBonusBuzzMs;
  Play({
      {"PA_Play", "PlayZeDi_UI02", false, false, 0, false},
      {"PA_RunLight", "PlayZeDi_UI02", false, false, 0, false},
      {"PA_Compare", "PlayZeDi_UI02", false, false, win, false},
      {"PA_Compare", "PlayZeDi_UI02", false, false, 0, false},  // the same win, a frame later
      {"PA_Compare_1", "PlayZeDi_UI02", false, false, 0, false},
      {"PA_Compare_OK", "PlayZeDi_UI02", false, false, 0, false},
      {"PA_Compare_OK1", "PlayZeDi_UI02", false, false, win, false},
      {"Add_WinScore", "PlayZeDi_UI02", false, false, 0, false},
      {"PA_RunLight", "PlayZeDi_UI02", false, false, 0, false},  // a spin that lost
      {"PA_Play", "PlayZeDi_UI02", false, false, 0, false},
      {"PA_HappyParty", "DodevIvuz_UI", false, false, bonus, false},
      {"PA_HappyParty", "DodevIvuz_UI", false, false, 0, false},
      {"PA_Play", "PlayZeDi_UI02", false, false, 0, false},
  });
}

// Sound off silences the buzz but not the awake flag, which follows auto_play even in the bonus
// round, where table_state is empty.
TEST(PhoneCuesTest, SilentWithTheSoundOffAndAwakeExactlyWhileAutoPlayRuns) {
  Play({
      {"PA_Play", "PlayZeDi_UI02", true, true, 0, true},
      {"PA_RunLight", "PlayZeDi_UI02", true, true, 0, true},
      {"PA_Compare", "PlayZeDi_UI02", true, true, 0, true},  // a win with the sound off: no buzz
      {"", "DodevIvuz_UI", true, true, 0, true},
      {"PA_Play", "PlayZeDi_UI02", false, false, 0, false},
      {"", "GameMenu", false, false, 0, false},
  });
}

}  // namespace
