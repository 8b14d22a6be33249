// Content override files, any bytes at all, through the real readers: the header checks
// and then the decoders they guard (SDL_image for pictures, SDL_mixer for sounds). Never a
// crash, and whatever is accepted stays within the limits; scripts/fuzz runs this target
// under a memory limit, so a file that makes a decoder claim gigabytes fails it.
// The first byte picks the kind; the rest is the file.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/override_files.h"
#include "host/sdl/override_load.h"
#include "tests/fuzz/fuzz_checks.h"

namespace {

int device_rate = 0, device_channels = 0;

void Picture(std::string_view bytes) {
  const host::OverrideCheck check = host::CheckPicture(bytes);
  if (check.ok) {
    FUZZ_EXPECT(check.width > 0 && check.height > 0);
    FUZZ_EXPECT(static_cast<uint32_t>(check.width) <= host::kMaxPictureSide);
    FUZZ_EXPECT(static_cast<uint64_t>(check.width) * static_cast<uint64_t>(check.height) <= host::kMaxPicturePixels);
  }
  std::string why;
  SDL_Surface* s = host::sdl::DecodeOverridePicture(bytes, &why);
  FUZZ_EXPECT((s != nullptr) == why.empty());
  if (s) {
    FUZZ_EXPECT(check.ok && s->w == check.width && s->h == check.height);
    SDL_FreeSurface(s);
  }
}

void Sound(std::string_view bytes) {
  const host::OverrideCheck check = host::CheckSound(bytes);
  if (check.ok) FUZZ_EXPECT(check.seconds > 0 && check.seconds <= host::kMaxSoundSeconds);
  std::string why;
  Mix_Chunk* chunk = host::sdl::DecodeOverrideSound(bytes, &why);
  FUZZ_EXPECT((chunk != nullptr) == why.empty());
  if (chunk) {
    FUZZ_EXPECT(check.ok);
    const double seconds = static_cast<double>(chunk->alen) / (2.0 * device_channels * device_rate);
    FUZZ_EXPECT(seconds <= host::kMaxSoundSeconds + 1);
    Mix_FreeChunk(chunk);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) std::abort();
  Uint16 format = 0;
  Mix_QuerySpec(&device_rate, &format, &device_channels);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1)
    Picture(bytes);
  else
    Sound(bytes);
  return 0;
}
