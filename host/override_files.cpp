/*
 * Judges picture and sound files from their headers, before any decoder spends memory on them.
 * ReadFileStart loads a bounded part of a file, and CheckPicture or CheckSound then reads format
 * and size straight from those bytes. The result carries either ok with the picture's dimensions
 * or the sound's length, or the reason for refusal. Pixel and sample data are not decoded, so a
 * file that passes can still fail later.
 */
#include "host/override_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>

namespace host {
namespace {

// The caller makes sure that four bytes exist at `at`. Going through unsigned char keeps bytes
// above 0x7F from being sign-extended over the others.
uint32_t Be32(std::string_view b, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// Starts at the last byte, the most significant: 44 AC 00 00 in hex gives 44100. Holds up to 8
// bytes.
uint64_t Le(std::string_view b, size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

OverrideCheck Refuse(std::string why) {
  OverrideCheck c;
  c.why = std::move(why);
  return c;
}

bool ValidDepth(int colour, int depth) {
  switch (colour) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: case 4: case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

OverrideCheck CheckWav(std::string_view b) {
  if (b.size() < 12 || b.substr(8, 4) != "WAVE") return Refuse("not a WAVE file");
  int format = -1, channels = 0, bits = 0;
  uint64_t rate = 0, data = 0;
  bool have_data = false;
  // Chunks: id, little-endian size, body padded to an even length.
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string_view id = b.substr(at, 4);
    const uint64_t size = Le(b, at + 4, 4);
    const size_t body = at + 8;
    // SDL's reader allocates what a chunk declares before it reads: a claim past the end
    // of the file would be gigabytes taken for nothing.
    if (size > b.size() - body) return Refuse("a WAVE chunk larger than the file");
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) return Refuse("a cut format chunk");
      format = static_cast<int>(Le(b, body, 2));
      channels = static_cast<int>(Le(b, body + 2, 2));
      rate = Le(b, body + 4, 4);
      bits = static_cast<int>(Le(b, body + 14, 2));
      // 0xFFFE marks the extensible layout, where the real format code is the first two bytes of
      // the sub-format field, 24 bytes into the chunk.
      if (format == 0xFFFE && size >= 40 && body + 26 <= b.size()) format = static_cast<int>(Le(b, body + 24, 2));
    } else if (id == "data") {
      if (format < 0) return Refuse("samples before their format");
      data = size;
      have_data = true;
      break;
    }
    // The declared size leaves out the pad byte: a 5-byte body moves `at` on by 6 from the body's
    // start.
    at = body + size + (size & 1);
  }
  if (format != 1 && format != 3) return Refuse("WAVE samples neither PCM nor float");
  if (channels < 1 || channels > 8 || rate < 1000 || rate > 192000 || (bits != 8 && bits != 16 && bits != 24 && bits != 32))
    return Refuse(fmt::format("an unusual WAVE format ({} channels, {} Hz, {} bits)", channels, rate, bits));
  if (!have_data) return Refuse("no samples");
  OverrideCheck c;
  c.ok = true;
  // Bytes over bytes per second: 176400 bytes of 16-bit stereo at 44100 Hz last 1 s. The checks
  // above keep the divisor from being zero. An empty data chunk gives 0 s, which CheckSound
  // refuses.
  c.seconds = static_cast<double>(data) / (static_cast<double>(channels) * (bits / 8) * static_cast<double>(rate));
  return c;
}

OverrideCheck CheckOgg(std::string_view b) {
  // The first page carries the Vorbis identification header: channels and rate.
  if (b.size() < 28 + 30) return Refuse("a cut Ogg file");
  const size_t segments = static_cast<unsigned char>(b[26]);
  // The page header is 27 bytes plus one per segment, so with a single segment the packet starts
  // at 28. Seven bytes of type and name and four of version come before the channel count.
  const size_t packet = 27 + segments;
  if (packet + 16 > b.size() || b.substr(packet, 7) != std::string_view("\x01vorbis", 7)) return Refuse("not Ogg Vorbis");
  const int channels = static_cast<unsigned char>(b[packet + 11]);
  const uint64_t rate = Le(b, packet + 12, 4);
  if (channels < 1 || channels > 8 || rate < 1000 || rate > 192000)
    return Refuse(fmt::format("an unusual Vorbis format ({} channels, {} Hz)", channels, rate));
  // The length is the granule position of the last page: samples per channel.
  const size_t last = b.rfind("OggS");
  if (last == std::string_view::npos || last + 14 > b.size()) return Refuse("a cut Ogg file");
  const uint64_t granule = Le(b, last + 6, 8);
  // A page on which no packet ends stores -1 here, which reads as a huge unsigned number and would
  // pass for a length.
  if (granule > (1ull << 62)) return Refuse("no length");
  OverrideCheck c;
  c.ok = true;
  c.seconds = static_cast<double>(granule) / static_cast<double>(rate);
  return c;
}

}  // namespace

OverrideCheck CheckPicture(std::string_view head) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // The size test comes first because every fixed offset below relies on it.
  if (head.size() < kPictureHeadBytes || head.substr(0, 8) != kSignature) return Refuse("not a PNG file");
  if (Be32(head, 8) != 13 || head.substr(12, 4) != "IHDR") return Refuse("a PNG without its header chunk");
  const uint32_t w = Be32(head, 16), h = Be32(head, 20);
  const int depth = static_cast<unsigned char>(head[24]);
  const int colour = static_cast<unsigned char>(head[25]);
  if (w == 0 || h == 0) return Refuse("a PNG of no pixels");
  // Both the sides and the area are limited. The product is taken in 64 bits, since 65536 x 65536
  // would wrap to 0 in 32.
  if (w > kMaxPictureSide || h > kMaxPictureSide || static_cast<uint64_t>(w) * h > kMaxPicturePixels)
    return Refuse(fmt::format("a PNG of {} x {} pixels, more than the {} x {} (and {} pixels) allowed", w, h,
                              kMaxPictureSide, kMaxPictureSide, kMaxPicturePixels));
  // PNG defines only method 0 for compression and for filtering, and 0 or 1 for interlacing.
  if (!ValidDepth(colour, depth) || head[26] != 0 || head[27] != 0 || static_cast<unsigned char>(head[28]) > 1)
    return Refuse("a PNG header of no known kind");
  OverrideCheck c;
  c.ok = true;
  c.width = static_cast<int>(w);
  c.height = static_cast<int>(h);
  return c;
}

// Needs the whole file, not its start: a cut WAVE is refused because its data chunk overruns the
// bytes, and a cut Ogg would be measured by an earlier page. The length limit applies to playing
// time, as a small compressed file can still decode to very long audio.
OverrideCheck CheckSound(std::string_view bytes) {
  if (bytes.size() > kMaxSoundFileBytes)
    return Refuse(fmt::format("a sound file of {} bytes, more than the {} allowed", bytes.size(), kMaxSoundFileBytes));
  OverrideCheck c;
  if (bytes.substr(0, 4) == "RIFF") c = CheckWav(bytes);
  else if (bytes.substr(0, 4) == "OggS") c = CheckOgg(bytes);
  else return Refuse("neither a WAVE nor an Ogg file");
  if (c.ok && c.seconds > kMaxSoundSeconds)
    return Refuse(fmt::format("a sound of {:.0f} s, longer than the {:.0f} s allowed", c.seconds, kMaxSoundSeconds));
  if (c.ok && c.seconds <= 0) return Refuse("a sound of no samples");
  return c;
}

bool ReadFileStart(const std::string& file, size_t max, std::string* bytes, bool* complete, std::string* why) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) {
    *why = std::strerror(errno);
    return false;
  }
  // Sized by the file, read to one byte past `max` to know whether there was more.
  size_t want = max + 1;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long size = std::ftell(f);
    // With max 100, a 100-byte file asks for 101 bytes, gets 100 and is complete; a 500-byte file
    // gets 101, so it is marked incomplete and cut to 100. Where the size cannot be told, `want`
    // stays at max + 1.
    if (size >= 0) want = std::min(want, static_cast<size_t>(size) + 1);
    std::rewind(f);
  }
  bytes->resize(want);
  const size_t got = std::fread(bytes->data(), 1, want, f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    *why = "a read error";
    return false;
  }
  *complete = got <= max;
  bytes->resize(std::min(got, max));
  return true;
}

}  // namespace host
