#include "host/wav_file.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace host {
namespace {

void Put32(std::FILE* f, uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}

void Put16(std::FILE* f, uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}

void Header(std::FILE* f, int rate, int channels, uint32_t data_bytes) {
  std::fwrite("RIFF", 1, 4, f);
  Put32(f, 36 + data_bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, static_cast<uint16_t>(channels));
  Put32(f, static_cast<uint32_t>(rate));
  Put32(f, static_cast<uint32_t>(rate * channels * 2));
  Put16(f, static_cast<uint16_t>(channels * 2));
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, data_bytes);
}

}  // namespace

bool WavWriter::Open(const std::string& file, int rate, int channels) {
  Close();
  file_ = std::fopen(file.c_str(), "wb");
  if (!file_) return false;
  channels_ = channels;
  frames_ = 0;
  failed_ = false;
  rate_ = rate;
  Header(file_, rate, channels, 0);
  return true;
}

void WavWriter::Write(const float* interleaved, size_t frames) {
  if (!file_) return;
  const size_t n = frames * static_cast<size_t>(channels_);
  std::vector<unsigned char> bytes(n * 2);
  for (size_t i = 0; i < n; ++i) {
    const long v = std::lround(std::clamp(interleaved[i], -1.0f, 1.0f) * 32767.0f);
    const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
    bytes[2 * i] = static_cast<unsigned char>(u);
    bytes[2 * i + 1] = static_cast<unsigned char>(u >> 8);
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
  frames_ += frames;
}

bool WavWriter::Close() {
  if (!file_) return !failed_;
  const uint64_t data = frames_ * static_cast<uint64_t>(channels_) * 2;
  if (data > 0xFFFFFFFFull - 36) failed_ = true;  // past what a WAV can say
  std::fseek(file_, 0, SEEK_SET);
  Header(file_, rate_, channels_, static_cast<uint32_t>(std::min<uint64_t>(data, 0xFFFFFFFFull - 36)));
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

}  // namespace host
