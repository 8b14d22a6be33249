#pragma once
// Decoding content override files, only after their headers pass host/override_files.h:
// the bytes decoded are the bytes checked (a file changed in between cannot slip past).

#include <string>
#include <string_view>

struct SDL_Surface;
struct Mix_Chunk;

namespace host::sdl {

inline constexpr size_t kMaxPictureFileBytes = 32u << 20;

// A PNG's bytes as a surface of the size its header declared; nullptr with the reason.
SDL_Surface* DecodeOverridePicture(std::string_view bytes, std::string* why);

// A WAVE or Ogg Vorbis file's bytes as a chunk in the open audio device's format; nullptr
// with the reason. Needs SDL_mixer's device open.
Mix_Chunk* DecodeOverrideSound(std::string_view bytes, std::string* why);

// The same from a file, read whole (within the limits) first.
SDL_Surface* LoadOverridePicture(const std::string& file, std::string* why);
Mix_Chunk* LoadOverrideSound(const std::string& file, std::string* why);

}  // namespace host::sdl
