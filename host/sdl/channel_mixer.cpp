/*
 * Feeds the audio device from the game's mix engine. Opening the device fixes the real rate and
 * channel count; the engine is built on that rate, and SDL_mixer's music hook then pulls each
 * buffer from it as floats, which become 16-bit samples. The engine gets its clips through a
 * loader callback, as mono floats at the same rate. Calls on voices pass straight to the engine
 * and do nothing when no device opened, because the engine then does not exist.
 */
#include "host/sdl/channel_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "host/resources.h"
#include "host/sdl/override_load.h"
#include "host/sdl/warnings.h"

namespace host::sdl {

ChannelMixer::ChannelMixer(AudioSettings settings, Warnings& warnings) : settings_(settings), warnings_(warnings) {
  open_ = Open();
  if (!open_) return;
  Mix_Init(MIX_INIT_OGG);
  // Needs rate_ as Open read it back from the device, which may differ from the rate in the
  // settings.
  engine_ = std::make_unique<MixEngine>(MixSettings{.rate = rate_, .max_voices = settings_.max_voices},
                                        [this](const AudioClip& clip) { return Load(clip); });
  // The engine replaces SDL_mixer's own channels: it is the whole of every buffer.
  Mix_AllocateChannels(0);
  // Hooked last: the audio thread may call Fill at once, and Fill uses engine_ without checking
  // it.
  Mix_HookMusic(&ChannelMixer::Fill, this);
}

bool ChannelMixer::Open() {
  // A failed attempt shuts the audio subsystem again, so the next one starts it afresh and picks
  // its driver anew.
  auto attempt = [&]() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return false;
    if (Mix_OpenAudio(settings_.rate, AUDIO_S16SYS, 2, settings_.buffer_frames) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  bool opened = attempt();
  // A driver named in the environment is the user's choice, so its failure is not covered by the
  // dummy.
  if (!opened && !std::getenv("SDL_AUDIODRIVER")) {
    // Copied before the second attempt, which can overwrite SDL's error text.
    const std::string why = SDL_GetError();
    // No sound card (or no sound server): the game plays on, silently, on the dummy driver.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    opened = attempt();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    warnings_.Once("audio", fmt::format("no sound device ({}); playing silently", why));
  }
  if (!opened) {
    warnings_.Once("audio-dummy", fmt::format("audio did not open: {}", SDL_GetError()));
    return false;
  }
  Uint16 format = 0;
  // Fill writes and Load reads raw Sint16 samples, so no other format can be accepted.
  if (!Mix_QuerySpec(&rate_, &format, &channels_) || format != AUDIO_S16SYS || channels_ < 1) {
    warnings_.Once("audio-format", "the audio device took a sample format the mixer does not write");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
  return true;
}

ChannelMixer::~ChannelMixer() {
  if (!open_) return;
  // The hook goes and the device closes before the engine is freed, since the callback renders
  // from it.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  engine_.reset();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void ChannelMixer::Fill(void* self, unsigned char* stream, int bytes) {
  auto* m = static_cast<ChannelMixer*>(self);
  // Two bytes a sample: 2048 bytes in stereo are 512 frames.
  const int frames = bytes / (2 * m->channels_);
  // Kept between callbacks, so buffers of a steady size do not allocate each time.
  thread_local std::vector<float> mixed;
  mixed.resize(static_cast<size_t>(frames) * static_cast<size_t>(m->channels_));
  m->engine_->Render(mixed.data(), frames, m->channels_);
  auto* out = reinterpret_cast<Sint16*>(stream);
  // Clamped before scaling so loud mixes flatten instead of wrapping: 1.5 becomes 32767 and -1.5
  // becomes -32767.
  for (size_t i = 0; i < mixed.size(); ++i)
    out[i] = static_cast<Sint16>(std::lround(std::clamp(mixed[i], -1.0f, 1.0f) * 32767.0f));
}

// A clip as mono floats at the device's rate: a file decoded by SDL_mixer (to the device's
// format, then folded to mono), or the synthesiser's PCM.
ClipSamples ChannelMixer::Load(const AudioClip& clip) {
  std::vector<float> mono;
  std::string why;
  if (!clip.file.empty()) {
    if (Mix_Chunk* chunk = LoadOverrideSound(clip.file, &why)) {
      const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
      const size_t frames = chunk->alen / (2 * static_cast<size_t>(channels_));
      mono.resize(frames);
      for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels_; ++c) sum += s[f * static_cast<size_t>(channels_) + static_cast<size_t>(c)];
        // The average of the channels, scaled to -1..1: a stereo frame of 16384 and 0 gives 0.25.
        mono[f] = sum / (32768.0f * static_cast<float>(channels_));
      }
      Mix_FreeChunk(chunk);
    }
    if (mono.empty() && why.empty()) why = "no samples";
    // A file that will not serve gives way to the synthesised sound.
    if (mono.empty())
      warnings_.Once("clip:" + clip.path, fmt::format("content file {} not used: {}; {}", clip.file, why,
                                                      clip.synthesise ? "the synthesised sound plays instead"
                                                                      : "the sound is left out"));
  }
  if (mono.empty() && clip.synthesise) mono = ToMono(clip.synthesise(), rate_);
  if (mono.empty()) {
    // A clip with a file has already had its warning above.
    if (clip.file.empty()) warnings_.Once("clip:" + clip.path, fmt::format("audio clip \"{}\" has no samples", clip.path));
    return nullptr;
  }
  return std::make_shared<const std::vector<float>>(std::move(mono));
}

void ChannelMixer::Play(int voice, const AudioClip& clip, bool loop, float volume) {
  if (engine_) engine_->Play(voice, clip, loop, volume);
}

void ChannelMixer::Stop(int voice) {
  if (engine_) engine_->Stop(voice);
}

void ChannelMixer::SetVolume(int voice, float volume) {
  if (engine_) engine_->SetVolume(voice, volume);
}

void ChannelMixer::AtGameTime(double game_seconds) {
  if (engine_) engine_->AtGameTime(game_seconds);
}

bool ChannelMixer::IsPlaying(int voice) const { return engine_ && engine_->IsPlaying(voice); }

void ChannelMixer::SetPan(int voice, float pan) {
  if (engine_) engine_->SetPan(voice, pan);
}

void ChannelMixer::SetMuted(bool muted) {
  if (engine_) engine_->SetMuted(muted);
}

void ChannelMixer::Pause(bool paused) {
  if (engine_) engine_->Pause(paused);
}

}  // namespace host::sdl
