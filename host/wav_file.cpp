/*
 * Turns float samples into little-endian 16-bit PCM behind a 44-byte header. Open writes that
 * header with a data size of zero, Write appends samples and counts frames, and Close seeks back
 * to rewrite it with the real sizes. A failed sample write is remembered in failed_ until Close,
 * which then abandons the output instead of committing it.
 */
#include "host/wav_file.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace host {
namespace {

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
}

void Put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v);
  out += static_cast<char>(v >> 8);
}

bool Header(OutputFile& f, int rate, int channels, uint32_t data_bytes) {
  std::string h = "RIFF";
  // Counts what follows this field: the other 36 of the 44 header bytes, then the data.
  Put32(h, 36 + data_bytes);
  h += "WAVEfmt ";
  Put32(h, 16);
  Put16(h, 1);  // PCM
  Put16(h, static_cast<uint16_t>(channels));
  Put32(h, static_cast<uint32_t>(rate));
  Put32(h, static_cast<uint32_t>(rate * channels * 2));
  Put16(h, static_cast<uint16_t>(channels * 2));
  Put16(h, 16);
  h += "data";
  Put32(h, data_bytes);
  return f.Write(h.data(), h.size());
}

}  // namespace

bool WavWriter::Open(const std::string& file, int rate, int channels) {
  file_.Abandon();
  if (!file_.Open(file)) return false;
  channels_ = channels;
  frames_ = 0;
  failed_ = false;
  rate_ = rate;
  return Header(file_, rate, channels, 0);
}

void WavWriter::Write(const float* interleaved, size_t frames) {
  if (!file_.is_open()) return;
  const size_t n = frames * static_cast<size_t>(channels_);
  std::vector<unsigned char> bytes(n * 2);
  for (size_t i = 0; i < n; ++i) {
    // Clamping first keeps the cast in range: 1.0 gives 32767, -1.0 gives -32767.
    const long v = std::lround(std::clamp(interleaved[i], -1.0f, 1.0f) * 32767.0f);
    const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
    bytes[2 * i] = static_cast<unsigned char>(u);
    bytes[2 * i + 1] = static_cast<unsigned char>(u >> 8);
  }
  if (!file_.Write(bytes.data(), bytes.size())) failed_ = true;
  frames_ += frames;
}

bool WavWriter::Close() {
  // A repeated Close, such as the destructor's, just reports the earlier result.
  if (!file_.is_open()) return !failed_;
  const uint64_t data = frames_ * static_cast<uint64_t>(channels_) * 2;
  // The 36 is held back because the RIFF size, data plus 36, must also fit in 32 bits.
  if (data > 0xFFFFFFFFull - 36) failed_ = true;  // past what a WAV can say
  // A device (a pipe, /dev/stdout) cannot go back for the sizes; its header keeps 0.
  const auto sizes = static_cast<uint32_t>(std::min<uint64_t>(data, 0xFFFFFFFFull - 36));
  if (file_.Seek(0) && !Header(file_, rate_, channels_, sizes)) failed_ = true;
  if (!file_.error().empty()) failed_ = true;
  if (failed_) file_.Abandon();
  else if (!file_.Commit()) failed_ = true;
  return !failed_;
}

}  // namespace host
