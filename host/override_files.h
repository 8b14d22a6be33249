#pragma once
// Checks of content override files (pictures and sounds a packager or player puts in the
// content folder) made before anything decodes them: a file's header says how much memory
// its decoding takes, and a file that asks for too much, or is not what its name says, is
// refused with the reason, so the painted or synthesised piece is used instead.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// Past these a file is a mistake or an attack: the largest piece of the game is the
// 480 x 854 screen, the longest sound a few seconds.
inline constexpr uint32_t kMaxPictureSide = 4096;
inline constexpr uint64_t kMaxPicturePixels = 4096ull * 2048;   // 32 MB decoded
inline constexpr size_t kPictureHeadBytes = 33;                 // signature and IHDR chunk
inline constexpr size_t kMaxSoundFileBytes = 16u << 20;
inline constexpr double kMaxSoundSeconds = 300;

struct OverrideCheck {
  bool ok = false;
  int width = 0, height = 0;  // a picture's declared size
  double seconds = 0;         // a sound's declared length
  std::string why;            // when refused: what is wrong, in a few words
};

// A PNG from its first kPictureHeadBytes bytes: signature, IHDR, a size within the limits.
OverrideCheck CheckPicture(std::string_view head);

// A whole sound file: RIFF WAVE of PCM or float samples, or Ogg Vorbis, within the limits.
OverrideCheck CheckSound(std::string_view bytes);

// Up to `max` bytes from the start of a file; false (with the system's reason) when it
// cannot be read. `*complete` says whether that was all of it.
bool ReadFileStart(const std::string& file, size_t max, std::string* bytes, bool* complete, std::string* why);

}  // namespace host
