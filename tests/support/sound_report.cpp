// Prints the sound figures: `sound_report clips` measures every clip and the square
// voices' aliasing, `sound_report mix FILE.wav` measures a rendered mix, `quiet FILE.wav`
// its quiet stretches, `autoplay SEED SECONDS` an auto-play run class by class, and
// `rates` the tunes' voices converted to a 48 kHz device.

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <string>

#include "content/sound/sound_register.h"
#include "content/sound/synth.h"
#include "host/limiter.h"
#include "host/mix_engine.h"
#include "tests/support/audio_analysis.h"
#include "tests/support/autoplay_sound.h"

namespace {

using namespace zedi::testing;

// Works on the synthesised clips themselves. Each is mixed to mono at its own rate, so no rate
// conversion colours the figures.
int Clips() {
  fmt::print("{:<20} {:>8} {:>8} {:>8} {:>10} {:>8}\n", "clip", "peak", "LUFS", "400 ms", "dc", "seconds");
  for (const sound::ClipDef& def : sound::Catalogue()) {
    const host::Pcm pcm = def.synthesise();
    const std::vector<float> x = host::ToMono(pcm, pcm.rate);
    // The LUFS column leaves the window at its default, 100 ms as MixFile labels it, while the
    // next column asks for 0.4 s.
    fmt::print("{:<20} {:>8.3f} {:>8.1f} {:>8.1f} {:>10.4f} {:>8.2f}\n", def.path, Peak(x), ShortTermLoudness(x, pcm.rate),
               ShortTermLoudness(x, pcm.rate, 0.4), DcOffset(x), static_cast<double>(x.size()) / pcm.rate);
  }
  // The square voices of the tunes and the win jingle, held on their highest notes.
  fmt::print("\n{:<26} {:>10} {:>14}\n", "square note", "off dB", "strongest dB");
  struct Case { const char* what; double duty; int note; };
  for (const Case& c : {Case{"tune lead, duty 1/4", 0.25, 84}, Case{"tune lead, duty 1/8", 0.125, 81},
                        Case{"tune lead, duty 1/8", 0.125, 67}, Case{"win jingle, duty 1/4", 0.25, 88},
                        Case{"win jingle, duty 1/4", 0.25, 72}}) {
    sound::Mix m(0.6);
    // The same frequency drives the note and tells OffHarmonic which harmonics belong to it, so
    // whatever lies elsewhere counts as aliasing.
    const double f = sound::Midi(c.note);
    m.Note(0, 0.6, f, {sound::Wave::kSquare, {0.001, 0.001, 1, 0.001}, 0.5, c.duty});
    const host::Pcm pcm = m.Render();
    const std::vector<float> x = host::ToMono(pcm, pcm.rate);
    // Dropping the first 4410 samples (0.1 s at 44.1 kHz) keeps the note's attack out of the
    // measurement. The render must be longer than that for the range to be valid.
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
  // A mono file supplies channel 0 for both sides, so the calls below can pass two channels either
  // way.
  const std::vector<float> left = wav.Channel(0), right = wav.Channel(wav.channels > 1 ? 1 : 0);
  fmt::print("seconds {:.1f}\npeak {:.3f}\nfull-scale samples {}\nrms {:.4f}\n", static_cast<double>(wav.frames()) / wav.rate,
             std::max(Peak(left), Peak(right)), FullScaleSamples(wav.samples), Rms(left));
  fmt::print("loudest 100 ms {:.1f} LUFS\nloudest 3 s {:.1f} LUFS\n", ShortTermLoudness({left, right}, wav.rate),
             ShortTermLoudness({left, right}, wav.rate, 3));
  // Where the post-mix limiter bends the sum: 100 ms blocks whose peak passes its knee.
  const double knee = host::LimiterSettings{}.knee;
  const double share = ShareOfBlocksOver({left, right}, wav.rate, knee);
  // Whole blocks, with any tail left out: at 44100 Hz a block is 4410 frames, so 10.05 s gives
  // 100. The counts printed below are share times this number, so the block length here has to
  // agree with the one ShareOfBlocksOver uses.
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
    // The clip is converted to the file's rate first, since matching compares the two sample by
    // sample.
    fmt::print("{:<18} {:.2f}\n", def.path, BestMatch(left, host::ToMono(pcm, wav.rate)));
  }
  return 0;
}

// Quiet stretches of a mix: the longest in which every 400 ms window is below -50 LUFS,
// and the share of 400 ms blocks below it.
int Quiet(const char* file) {
  Wav wav;
  if (!ReadWav(file, &wav)) return 1;
  const KBlocks k = KWeighted({wav.Channel(0), wav.Channel(wav.channels > 1 ? 1 : 0)}, wav.rate);
  size_t quiet = 0, blocks = 0;
  // The K-weighted blocks are 10 ms each, so 40 make one 400 ms window. Windows here do not
  // overlap, and a remainder under 40 blocks is not counted.
  for (size_t b = 0; b + 40 <= k.blocks().size(); b += 40, ++blocks) {
    double e = 0;
    for (size_t i = b; i < b + 40; ++i) e += k.blocks()[i];
    // Block energies are sums of squares, so dividing by the frames in 0.4 s gives the mean
    // square, and -0.691 is the LUFS offset of ITU-R BS.1770. The 1e-30 keeps the logarithm
    // finite: pure silence comes to about -300.7 and counts as quiet. The comparison adds 1 or 0.
    quiet += -0.691 + 10 * std::log10(e / (0.4 * wav.rate) + 1e-30) < -50;
  }
  // A file shorter than 400 ms has no blocks, and its share prints as 0 instead of dividing by
  // zero.
  fmt::print("longest stretch below -50 LUFS (400 ms windows) {:.2f} s\n400 ms blocks below -50 LUFS {} of {} ({:.1f} %)\n",
             LongestBelow(k, 0.4, -50), quiet, blocks, blocks ? 100.0 * static_cast<double>(quiet) / static_cast<double>(blocks) : 0);
  return 0;
}

int Autoplay(uint64_t seed, double seconds) {
  const AutoplaySound s = RenderAutoplay(seed, seconds);
  fmt::print("seed {}, {} s\n{:<14} {:>8} {:>16}\n", seed, seconds, "class", "share", "loudest 400 ms");
  // classes and alone run in parallel: index c names a class in one and holds its sound by itself
  // in the other.
  for (size_t c = 0; c < s.classes.size(); ++c)
    fmt::print("{:<14} {:>7.1f}% {:>11.1f} LUFS\n", s.classes[c].name, 100 * s.Share(c), LoudestWindow(s.alone[c], 0.4));
  // The start is an index of 10 ms blocks, hence the division by 100 below: block 1234 prints as
  // 12.3 s.
  const size_t at = LoudestWindowStart(s.mix, 3);
  fmt::print("loudest 3 s of the mix {:.1f} LUFS at {:.1f} s; its loudest class there:", LoudestWindow(s.mix, 3),
             static_cast<double>(at) / 100);
  size_t best = 0;
  // Starting below zero lets the first class win even when its energy is 0. On a tie the earlier
  // class stays.
  double most = -1;
  for (size_t c = 0; c < s.classes.size(); ++c) {
    double e = 0;
    // 300 blocks are the same 3 s found in the mix. The second bound stops at the end of a shorter
    // track.
    for (size_t b = at; b < at + 300 && b < s.alone[c].blocks().size(); ++b) e += s.alone[c].blocks()[b];
    if (e > most) most = e, best = c;
  }
  fmt::print(" {}\nlongest stretch below -50 LUFS (400 ms windows) {:.2f} s\n", s.classes[best].name, LongestBelow(s.mix, 0.4, -50));
  return 0;
}

// What straight-line interpolation (the converter before) made of the same notes.
std::vector<float> Linear(const host::Pcm& pcm, int rate) {
  // Input samples per output sample: 44100 to 48000 gives 0.91875, so output 1 falls at input
  // 0.91875, between samples 0 and 1.
  const double ratio = static_cast<double>(pcm.rate) / rate;
  // Sized so the last output lies on or before the last input: 26460 samples give 28799. The input
  // must not be empty, because size() - 1 is unsigned and would wrap.
  std::vector<float> out(static_cast<size_t>(static_cast<double>(pcm.samples.size() - 1) / ratio) + 1);
  for (size_t i = 0; i < out.size(); ++i) {
    const double x = static_cast<double>(i) * ratio, t = x - std::floor(x);
    const size_t k = static_cast<size_t>(x);
    // The last sample has no right-hand neighbour, so it stands in for one.
    const double b = k + 1 < pcm.samples.size() ? pcm.samples[k + 1] : pcm.samples[k];
    out[i] = static_cast<float>((pcm.samples[k] * (1 - t) + b * t) / 32768.0);
  }
  return out;
}

// One render of each voice goes through three paths, unconverted, straight-line and ToMono, so
// differences along a row come from the conversion alone.
int Rates() {
  fmt::print("off-harmonic energy, dB\n{:<22} {:>6} {:>10} {:>12} {:>12}\n", "voice", "note", "44.1 kHz", "48k linear", "48k sinc");
  struct Case { const char* what; sound::Wave wave; double duty; int note; };
  for (const Case& c : {Case{"triangle", sound::Wave::kTriangle, 0.5, 57}, Case{"triangle", sound::Wave::kTriangle, 0.5, 69},
                        Case{"triangle", sound::Wave::kTriangle, 0.5, 81}, Case{"triangle", sound::Wave::kTriangle, 0.5, 86},
                        Case{"triangle", sound::Wave::kTriangle, 0.5, 96},
                        Case{"square, duty 1/4", sound::Wave::kSquare, 0.25, 84}, Case{"square, duty 1/8", sound::Wave::kSquare, 0.125, 81},
                        Case{"square, duty 1/4", sound::Wave::kSquare, 0.25, 88}}) {
    sound::Mix m(0.6);
    const double f = sound::Midi(c.note);
    m.Note(0, 0.6, f, {c.wave, {0.001, 0.001, 1, 0.001}, 0.3, c.duty});
    const host::Pcm pcm = m.Render(sound::Master{-24});  // under the knee: the voice alone
    const std::vector<float> native = host::ToMono(pcm, pcm.rate), lin = Linear(pcm, 48000), sinc = host::ToMono(pcm, 48000);
    // 4410 samples at 44.1 kHz and 4800 at 48 kHz are both 0.1 s, so all three figures skip the
    // same stretch of the note.
    fmt::print("{:<22} {:>6} {:>10.1f} {:>12.1f} {:>12.1f}\n", c.what, c.note,
               OffHarmonic({native.begin() + 4410, native.end()}, pcm.rate, f).off_db,
               OffHarmonic({lin.begin() + 4800, lin.end()}, 48000, f).off_db, OffHarmonic({sinc.begin() + 4800, sinc.end()}, 48000, f).off_db);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // argc is tested first, so argv[1] is read only when it exists. A known word with the wrong
  // number of arguments falls through to the usage text.
  if (argc == 2 && !std::strcmp(argv[1], "clips")) return Clips();
  if (argc == 3 && !std::strcmp(argv[1], "mix")) return MixFile(argv[2]);
  if (argc == 3 && !std::strcmp(argv[1], "heard")) return Heard(argv[2]);
  if (argc == 3 && !std::strcmp(argv[1], "quiet")) return Quiet(argv[2]);
  // SECONDS may have a fraction, such as 2.5, while SEED is read as a whole number.
  if (argc == 4 && !std::strcmp(argv[1], "autoplay")) return Autoplay(std::stoull(argv[2]), std::stod(argv[3]));
  if (argc == 2 && !std::strcmp(argv[1], "rates")) return Rates();
  fmt::print(stderr, "usage: sound_report clips | mix FILE.wav | heard FILE.wav | quiet FILE.wav | autoplay SEED SECONDS | rates\n");
  // Status 2 marks a wrong command line, apart from the 1 that the file modes return when a WAV
  // cannot be read.
  return 2;
}
