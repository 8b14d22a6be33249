// Prints the sound figures: `sound_report clips` measures every clip and the square
// voices' aliasing, `sound_report mix FILE.wav` measures a rendered mix.

#include <fmt/format.h>

#include <cstring>
#include <string>

#include "content/sound/sound_register.h"
#include "content/sound/synth.h"
#include "host/limiter.h"
#include "host/mix_engine.h"
#include "tests/support/audio_analysis.h"

namespace {

using namespace zedi::testing;

int Clips() {
  fmt::print("{:<18} {:>8} {:>8} {:>10}\n", "clip", "peak", "LUFS", "dc");
  for (const sound::ClipDef& def : sound::Catalogue()) {
    const host::Pcm pcm = def.synthesise();
    const std::vector<float> x = host::ToMono(pcm, pcm.rate);
    fmt::print("{:<18} {:>8.3f} {:>8.1f} {:>10.4f}\n", def.path, Peak(x), ShortTermLoudness(x, pcm.rate), DcOffset(x));
  }
  // The square voices of the tunes and the win jingle, held on their highest notes.
  fmt::print("\n{:<26} {:>10} {:>14}\n", "square note", "off dB", "strongest dB");
  struct Case { const char* what; double duty; int note; };
  for (const Case& c : {Case{"tune lead, duty 1/4", 0.25, 84}, Case{"tune lead, duty 1/8", 0.125, 81},
                        Case{"tune lead, duty 1/8", 0.125, 67}, Case{"win jingle, duty 1/4", 0.25, 88},
                        Case{"win jingle, duty 1/4", 0.25, 72}}) {
    sound::Mix m(0.6);
    const double f = sound::Midi(c.note);
    m.Note(0, 0.6, f, {sound::Wave::kSquare, {0.001, 0.001, 1, 0.001}, 0.5, c.duty});
    const host::Pcm pcm = m.Render();
    const std::vector<float> x = host::ToMono(pcm, pcm.rate);
    const Harmonics h = OffHarmonic({x.begin() + 4410, x.end()}, pcm.rate, f);
    fmt::print("{:<20} {:>5} {:>10.1f} {:>14.1f}\n", c.what, c.note, h.off_db, h.strongest_db);
  }
  return 0;
}

int MixFile(const char* file) {
  Wav wav;
  if (!ReadWav(file, &wav)) {
    fmt::print(stderr, "cannot read {}\n", file);
    return 1;
  }
  const std::vector<float> left = wav.Channel(0), right = wav.Channel(wav.channels > 1 ? 1 : 0);
  fmt::print("seconds {:.1f}\npeak {:.3f}\nfull-scale samples {}\nrms {:.4f}\n", static_cast<double>(wav.frames()) / wav.rate,
             std::max(Peak(left), Peak(right)), FullScaleSamples(wav.samples), Rms(left));
  fmt::print("loudest 100 ms {:.1f} LUFS\nloudest 3 s {:.1f} LUFS\n", ShortTermLoudness({left, right}, wav.rate),
             ShortTermLoudness({left, right}, wav.rate, 3));
  // Where the post-mix limiter bends the sum: 100 ms blocks whose peak passes its knee.
  const double knee = host::LimiterSettings{}.knee;
  const double share = ShareOfBlocksOver({left, right}, wav.rate, knee);
  const size_t blocks = left.size() / static_cast<size_t>(wav.rate / 10);
  fmt::print("100 ms blocks over the limiter's knee ({}) {:.0f} of {} ({:.2f} %), over 0.8 {:.0f}\n", knee,
             share * static_cast<double>(blocks), blocks, 100 * share,
             ShareOfBlocksOver({left, right}, wav.rate, 0.8) * static_cast<double>(blocks));
  return 0;
}

// How plainly each clip is heard in a mix.
int Heard(const char* file) {
  Wav wav;
  if (!ReadWav(file, &wav)) return 1;
  const std::vector<float> left = wav.Channel(0);
  for (const sound::ClipDef& def : sound::Catalogue()) {
    const host::Pcm pcm = def.synthesise();
    fmt::print("{:<18} {:.2f}\n", def.path, BestMatch(left, host::ToMono(pcm, wav.rate)));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && !std::strcmp(argv[1], "clips")) return Clips();
  if (argc == 3 && !std::strcmp(argv[1], "mix")) return MixFile(argv[2]);
  if (argc == 3 && !std::strcmp(argv[1], "heard")) return Heard(argv[2]);
  fmt::print(stderr, "usage: sound_report clips | mix FILE.wav | heard FILE.wav\n");
  return 2;
}
