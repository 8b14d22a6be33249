#pragma once
// Writes 16-bit PCM WAV files as the samples arrive; the sizes are filled in on Close.

#include <cstdint>
#include <string>

#include "host/output_file.h"

namespace host {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter() { Close(); }  // an unclosed file is still finished
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool Open(const std::string& file, int rate, int channels);  // false: cannot create it
  void Write(const float* interleaved, size_t frames);         // -1..1, clamped
  bool Close();                                                // false: a write failed; no file then
  const std::string& error() const { return file_.error(); }   // the system's reason
  uint64_t frames() const { return frames_; }

 private:
  OutputFile file_;
  int rate_ = 0;
  int channels_ = 0;
  uint64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace host
