#pragma once
// Writes 16-bit PCM WAV files as the samples arrive; the sizes are filled in on Close.

#include <cstdint>
#include <cstdio>
#include <string>

namespace host {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter() { Close(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool Open(const std::string& file, int rate, int channels);  // false: cannot create it
  void Write(const float* interleaved, size_t frames);         // -1..1, clamped
  bool Close();                                                // false: a write failed
  uint64_t frames() const { return frames_; }

 private:
  std::FILE* file_ = nullptr;
  int rate_ = 0;
  int channels_ = 0;
  uint64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace host
