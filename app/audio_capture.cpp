/*
 * Renders the game's synthesised sound into a WAV file at the pace of game time instead of through
 * a sound device. CatchUp does the work: each call mixes and writes just the frames between what
 * is already written and the given time.
 */
#include "app/audio_capture.h"

#include <cmath>
#include <vector>

#include "host/resources.h"

namespace zedi {

AudioCapture::AudioCapture() {
  // Synthesised clips only: the content folder's files are decoded by the window's backend.
  engine_ = std::make_unique<host::MixEngine>(host::MixSettings{.rate = kRate, .stream_is_game_time = true}, [this](const host::AudioClip& clip) {
    const host::Pcm* pcm = resources_ ? resources_->Synthesise(clip) : nullptr;
    return pcm ? std::make_shared<const std::vector<float>>(host::ToMono(*pcm, kRate)) : nullptr;
  });
}

bool AudioCapture::Open(const std::string& file) { return wav_.Open(file, kRate, kChannels); }

void AudioCapture::CatchUp(double game_seconds) {
  // The target is counted from the start of the game, not from the last call, so rounding errors
  // do not add up. A time already covered writes nothing.
  const long long until = std::llround(game_seconds * kRate);
  std::vector<float> block;
  while (written_ < until) {
    // Long gaps are split into blocks: 10000 missing frames become 4096, 4096 and 1808.
    const int n = static_cast<int>(std::min<long long>(until - written_, 4096));
    block.resize(static_cast<size_t>(n) * kChannels);
    engine_->Render(block.data(), n, kChannels);
    wav_.Write(block.data(), static_cast<size_t>(n));
    written_ += n;
  }
}

bool AudioCapture::Close() { return wav_.Close(); }

}  // namespace zedi
