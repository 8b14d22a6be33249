#include "host/sdl/channel_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "host/resources.h"
#include "host/sdl/warnings.h"

namespace host::sdl {
namespace {

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Mono 16-bit PCM at its own rate, converted to what the device plays.
bool Convert(const Pcm& pcm, std::vector<Uint8>* out) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels)) return false;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, pcm.rate, format, static_cast<Uint8>(channels), freq) < 0) return false;
  const int bytes = static_cast<int>(pcm.samples.size() * sizeof(int16_t));
  out->assign(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)), 0);
  std::memcpy(out->data(), pcm.samples.data(), static_cast<size_t>(bytes));
  cvt.len = bytes;
  cvt.buf = out->data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
  out->resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : bytes));
  return true;
}

}  // namespace

struct ChannelMixer::Chunk {
  Mix_Chunk* chunk = nullptr;
  std::vector<Uint8> pcm;  // the samples of a synthesised clip; the chunk only points at them
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

ChannelMixer::ChannelMixer(AudioSettings settings, Warnings& warnings) : settings_(settings), warnings_(warnings) {
  open_ = Open();
  if (!open_) return;
  Mix_Init(MIX_INIT_OGG);
  owner_.assign(static_cast<size_t>(Mix_AllocateChannels(settings_.channels)), 0);
}

bool ChannelMixer::Open() {
  auto attempt = [&]() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return false;
    if (Mix_OpenAudio(settings_.rate, MIX_DEFAULT_FORMAT, 2, settings_.chunk_bytes) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  bool opened = attempt();
  if (!opened && !std::getenv("SDL_AUDIODRIVER")) {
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
  if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
  return true;
}

ChannelMixer::~ChannelMixer() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ChannelMixer::Chunk* ChannelMixer::ChunkFor(const AudioClip& clip) {
  auto it = chunks_.find(clip.path);
  if (it != chunks_.end()) return it->second.get();
  auto chunk = std::make_unique<Chunk>();
  if (!clip.file.empty()) {
    chunk->chunk = Mix_LoadWAV(clip.file.c_str());
  } else if (clip.synthesise) {
    const Pcm pcm = clip.synthesise();
    if (!pcm.samples.empty() && pcm.rate > 0 && Convert(pcm, &chunk->pcm))
      chunk->chunk = Mix_QuickLoad_RAW(chunk->pcm.data(), static_cast<Uint32>(chunk->pcm.size()));
  }
  if (!chunk->chunk) {
    warnings_.Once("clip:" + clip.path, fmt::format("audio clip \"{}\" did not load: {}", clip.path, Mix_GetError()));
    chunk.reset();
  }
  Chunk* out = chunk.get();
  chunks_[clip.path] = std::move(chunk);
  return out;
}

int ChannelMixer::ChannelOf(int voice) const {
  auto it = channel_of_.find(voice);
  if (it == channel_of_.end()) return -1;
  const int ch = it->second;
  return ch < static_cast<int>(owner_.size()) && owner_[static_cast<size_t>(ch)] == voice ? ch : -1;
}

int ChannelMixer::FreeChannel() {
  for (size_t ch = 0; ch < owner_.size(); ++ch)
    if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
  if (static_cast<int>(owner_.size()) >= settings_.max_channels) return -1;
  const int had = static_cast<int>(owner_.size());
  owner_.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(had * 2, settings_.max_channels))), 0);
  return static_cast<int>(owner_.size()) > had ? had : -1;
}

void ChannelMixer::Play(int voice, const AudioClip& clip, bool loop, float volume) {
  if (!open_) return;
  Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int ch = ChannelOf(voice);
  if (ch >= 0) {
    Mix_HaltChannel(ch);
  } else {
    ch = FreeChannel();
    if (ch < 0) return;  // every channel sounding: this one is dropped, as on a busy device
  }
  const int previous = owner_[static_cast<size_t>(ch)];
  if (previous != 0 && previous != voice) channel_of_.erase(previous);
  owner_[static_cast<size_t>(ch)] = voice;
  channel_of_[voice] = ch;
  Mix_Volume(ch, MixVolume(volume));
  if (Mix_PlayChannel(ch, chunk->chunk, loop ? -1 : 0) < 0) {
    owner_[static_cast<size_t>(ch)] = 0;
    channel_of_.erase(voice);
  }
}

void ChannelMixer::Stop(int voice) {
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  owner_[static_cast<size_t>(ch)] = 0;
  channel_of_.erase(voice);
}

void ChannelMixer::SetVolume(int voice, float volume) {
  const int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool ChannelMixer::IsPlaying(int voice) const {
  const int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

void ChannelMixer::Pause(bool paused) {
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace host::sdl
