#include "host/sdl/override_load.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "host/override_files.h"

namespace host::sdl {
namespace {

bool ReadWhole(const std::string& file, size_t max, std::string* bytes, std::string* why) {
  bool complete = false;
  if (!ReadFileStart(file, max, bytes, &complete, why)) return false;
  if (!complete) *why = fmt::format("a file of more than {} bytes", max);
  return complete;
}

}  // namespace

SDL_Surface* DecodeOverridePicture(std::string_view bytes, std::string* why) {
  const OverrideCheck check = CheckPicture(bytes);
  if (!check.ok) {
    *why = check.why;
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // Typed: SDL_image would otherwise sniff the bytes and hand them to any decoder it has.
  SDL_Surface* s = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  if (!s) {
    *why = fmt::format("the PNG did not decode ({})", IMG_GetError());
    return nullptr;
  }
  if (s->w != check.width || s->h != check.height) {
    SDL_FreeSurface(s);
    *why = "the PNG decoded to another size than its header says";
    return nullptr;
  }
  return s;
}

Mix_Chunk* DecodeOverrideSound(std::string_view bytes, std::string* why) {
  const OverrideCheck check = CheckSound(bytes);
  if (!check.ok) {
    *why = check.why;
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    *why = fmt::format("the sound did not decode ({})", Mix_GetError());
    return nullptr;
  }
  // A stream that decodes to far more than its header said is refused all the same.
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) && rate > 0 && channels > 0) {
    const double seconds = static_cast<double>(chunk->alen) /
                           (static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    if (seconds > kMaxSoundSeconds + 1) {
      Mix_FreeChunk(chunk);
      *why = fmt::format("the sound decoded to {:.0f} s, longer than the {:.0f} s allowed", seconds, kMaxSoundSeconds);
      return nullptr;
    }
  }
  return chunk;
}

SDL_Surface* LoadOverridePicture(const std::string& file, std::string* why) {
  std::string bytes;
  if (!ReadWhole(file, kMaxPictureFileBytes, &bytes, why)) return nullptr;
  return DecodeOverridePicture(bytes, why);
}

Mix_Chunk* LoadOverrideSound(const std::string& file, std::string* why) {
  std::string bytes;
  if (!ReadWhole(file, kMaxSoundFileBytes, &bytes, why)) return nullptr;
  return DecodeOverrideSound(bytes, why);
}

}  // namespace host::sdl
