/*
 * AudioSource passes its plays, stops and volume changes to the mixer in env(), under a voice
 * number drawn from NewVoice. RecordingMixer makes no sound: it logs such calls as events and
 * lists started voices apart from them, so dropping old events leaves IsPlaying unchanged.
 */
#include "host/audio.h"

#include <algorithm>
#include <atomic>

#include "host/env.h"
#include "host/resources.h"

namespace host {

// With keep_ at 100, the 200th event drops the oldest 100.
void RecordingMixer::Record(Event e) {
  events_.push_back(std::move(e));
  // Dropped in halves, so keeping the newest costs nothing per event.
  if (keep_ > 0 && events_.size() >= 2 * keep_) events_.erase(events_.begin(), events_.begin() + static_cast<long>(keep_));
}

void RecordingMixer::Play(int voice, const AudioClip& clip, bool loop, float volume) {
  Record({Event::kPlay, voice, clip.path, loop, volume});
  // A restarted voice is listed once. No clip end is simulated, so even a one-shot counts as
  // playing until Stop.
  if (std::find(playing_.begin(), playing_.end(), voice) == playing_.end()) playing_.push_back(voice);
}

void RecordingMixer::Stop(int voice) {
  Record({Event::kStop, voice, {}, false, 0});
  playing_.erase(std::remove(playing_.begin(), playing_.end(), voice), playing_.end());
}

void RecordingMixer::SetVolume(int voice, float volume) { Record({Event::kVolume, voice, {}, false, volume}); }

void RecordingMixer::SetPan(int voice, float pan) { Record({Event::kPan, voice, {}, false, pan}); }

bool RecordingMixer::IsPlaying(int voice) const {
  return std::find(playing_.begin(), playing_.end(), voice) != playing_.end();
}

std::vector<std::string> RecordingMixer::Played() const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e.kind == Event::kPlay) out.push_back(e.clip);
  return out;
}

int RecordingMixer::PlayCount(const std::string& clip) const {
  return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                        [&](const Event& e) { return e.kind == Event::kPlay && e.clip == clip; }));
}

bool RecordingMixer::PlayedAudible(const std::string& clip) const {
  return std::any_of(events_.begin(), events_.end(),
                     [&](const Event& e) { return e.kind == Event::kPlay && e.clip == clip && e.volume > 0; });
}

int NewVoice() {
  // Starts at 1, as MixEngine takes voice 0 for a sound already let go.
  static std::atomic<int> next{1};
  return next++;
}

void AudioSource::Play() {
  if (!clip) return;
  // Must come before Play: MixEngine uses up a pan with the play that follows it.
  if (pan != 0) env().mixer.SetPan(voice_, pan);
  env().mixer.Play(voice_, *clip, loop, volume);
}

void AudioSource::Stop() { env().mixer.Stop(voice_); }

void AudioSource::SetVolume(float v) {
  volume = v;
  env().mixer.SetVolume(voice_, v);
}

bool AudioSource::IsPlaying() const { return env().mixer.IsPlaying(voice_); }

}  // namespace host
