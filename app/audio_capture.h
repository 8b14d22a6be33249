#pragma once
// `--audio-out`: the headless run's sound, mixed by the same engine as the window's and
// written to a WAV file in step with the game's clock.

#include <memory>
#include <string>

#include "host/mix_engine.h"
#include "host/wav_file.h"

namespace host {
class Resources;
}

namespace zedi {

class AudioCapture {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  AudioCapture();
  bool Open(const std::string& file);  // false: the file cannot be written
  void SetResources(host::Resources* resources) { resources_ = resources; }
  host::Mixer& mixer() { return *engine_; }

  void CatchUp(double game_seconds);  // mixes and writes up to that moment of the game
  bool Close();                       // false: a write failed (and no file is left)
  const std::string& error() const { return wav_.error(); }  // the system's reason

 private:
  host::Resources* resources_ = nullptr;
  std::unique_ptr<host::MixEngine> engine_;
  host::WavWriter wav_;
  long long written_ = 0;  // frames
};

}  // namespace zedi
