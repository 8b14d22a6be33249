/*
 * Keeps three path-keyed registries and answers lookups from them, letting a file in the content
 * folder take over from registered code. Sprites and clips are checked against the disk on first
 * lookup, and a file can also create an entry nobody registered. Pixels and samples are made
 * later, on request, and cached by the address of the entry, so callers hold on to the pointer a
 * lookup gave them. Warnings share one set of keys, which keeps repeated lookups quiet.
 */
#include "host/resources.h"

#include <filesystem>
#include <fstream>
#include <fmt/format.h>

#include "host/log.h"
#include "host/override_files.h"

namespace host {
namespace {

// Tries the extensions in the order given, so with both present a .wav wins over an .ogg. The
// extension is appended rather than swapped: "ui/a.b" becomes "ui/a.b.png". The error_code
// overload turns a failed file query into "not found" instead of an exception.
std::string FileFor(const std::string& dir, std::string_view path, std::initializer_list<const char*> exts) {
  if (dir.empty()) return {};
  for (const char* ext : exts) {
    std::filesystem::path p = std::filesystem::path(dir) / (std::string(path) + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

}  // namespace

void Resources::Missing(std::string_view kind, std::string_view path) {
  // The kind is part of the key, so a sprite and a clip missing under the same path are each
  // reported.
  const std::string key = fmt::format("{}:{}", kind, path);
  if (missing_logged_.insert(key).second && log_) log_->Warn(fmt::format("missing {} \"{}\"", kind, path));
}

void Resources::AddTemplate(std::string path, TemplateBuilder build) { templates_[std::move(path)] = std::move(build); }

void Resources::AddSprite(std::string path, int width, int height, std::function<Pixels()> paint) {
  auto s = std::make_unique<Sprite>();
  // Copied here because the last line moves the path into the map key.
  s->path = path;
  s->width = s->painted_width = width;
  s->height = s->painted_height = height;
  s->paint = std::move(paint);
  sprites_[std::move(path)] = std::move(s);
}

void Resources::AddClip(std::string path, double length, std::function<Pcm()> synthesise, ClipPlay play) {
  auto c = std::make_unique<AudioClip>();
  c->path = path;
  c->play = play;
  c->length = length;
  c->synthesise = std::move(synthesise);
  clips_[std::move(path)] = std::move(c);
}

const TemplateBuilder* Resources::Template(std::string_view path) {
  auto it = templates_.find(path);
  if (it == templates_.end()) {
    Missing("template", path);
    return nullptr;
  }
  return &it->second;
}

const Sprite* Resources::GetSprite(std::string_view path) {
  auto it = sprites_.find(path);
  if (it != sprites_.end()) {
    // The flag limits the disk check to one per entry; a content folder set afterwards does not
    // affect sprites already looked up.
    if (!it->second->file_checked) {
      it->second->file_checked = true;
      // The result can be ignored: a refused file leaves the entry with its painter and painted
      // size.
      UseFile(*it->second, FileFor(content_dir_, path, {".png"}));
    }
    return it->second.get();
  }
  const std::string file = FileFor(content_dir_, path, {".png"});
  if (file.empty()) {
    Missing("sprite", path);
    return nullptr;
  }
  auto s = std::make_unique<Sprite>();
  s->path = std::string(path);
  s->file_checked = true;
  if (!UseFile(*s, file)) return nullptr;  // said once; nothing paints this path
  const Sprite* out = s.get();
  sprites_[std::string(path)] = std::move(s);
  return out;
}

// The header is read before anything trusts the file: its declared size is what decoding
// would claim in memory, and it becomes the sprite's size.
bool Resources::UseFile(Sprite& sprite, std::string file) {
  sprite.file = std::move(file);
  // No file is not a failure; the painter's size stays in place.
  if (sprite.file.empty()) return true;
  std::string head, why;
  bool complete = false;
  if (!ReadFileStart(sprite.file, kPictureHeadBytes, &head, &complete, &why)) {
    Refuse(sprite, why);
    return false;
  }
  const OverrideCheck check = CheckPicture(head);
  if (!check.ok) {
    Refuse(sprite, check.why);
    return false;
  }
  sprite.width = check.width;
  sprite.height = check.height;
  return true;
}

void Resources::RefuseFile(const Sprite& sprite, const std::string& why) {
  auto it = sprites_.find(sprite.path);
  // Finds the mutable entry behind the const reference; comparing addresses skips a sprite that
  // merely shares the path.
  if (it != sprites_.end() && it->second.get() == &sprite) Refuse(*it->second, why);
}

void Resources::Refuse(Sprite& s, const std::string& why) {
  // The log is tested before the insert, so a refusal with no log set does not use up the single
  // warning.
  if (log_ && missing_logged_.insert("refused:" + s.file).second)
    log_->Warn(fmt::format("content file {} not used: {}; {}", s.file, why,
                           s.paint ? "the painted sprite is shown instead" : "the sprite is left out"));
  // Cleared only after the key and message have used it. A sprite painted at 100x50 whose file
  // said 200x100 returns to 100x50.
  s.file.clear();
  s.width = s.painted_width;
  s.height = s.painted_height;
}

const AudioClip* Resources::Clip(std::string_view path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) {
    if (!it->second->file_checked) {
      it->second->file_checked = true;
      it->second->file = FileFor(content_dir_, path, {".wav", ".ogg"});
    }
    return it->second.get();
  }
  const std::string file = FileFor(content_dir_, path, {".wav", ".ogg"});
  if (file.empty()) {
    Missing("audio clip", path);
    return nullptr;
  }
  auto c = std::make_unique<AudioClip>();
  c->path = std::string(path);
  c->file = file;
  c->file_checked = true;
  const AudioClip* out = c.get();
  clips_[std::string(path)] = std::move(c);
  return out;
}

const Pixels* Resources::Paint(const Sprite& sprite) {
  auto it = painted_.find(&sprite);
  if (it != painted_.end()) return &it->second;
  if (!sprite.paint) return nullptr;
  // Map nodes do not move, so pointers returned earlier survive later insertions.
  Pixels& pixels = painted_[&sprite];
  // Kept under its size too: a sprite that changed size is painted anew; so is a damaged copy.
  const std::string key = PictureKeep::Key(sprite.path, sprite.width, sprite.height);
  // A kept 4x3 picture must hold exactly 12 pixels; otherwise it is painted again and the kept
  // copy replaced.
  if (keep_ && !sprite.path.empty() && keep_->Find(key, &pixels) && pixels.width > 0 && pixels.height > 0 &&
      pixels.rgba.size() == static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height))
    return &pixels;
  pixels = sprite.paint();
  if (keep_ && !sprite.path.empty()) keep_->Keep(key, pixels);
  return &pixels;
}

const Pcm* Resources::Synthesise(const AudioClip& clip) {
  auto it = synthesised_.find(&clip);
  if (it != synthesised_.end()) return &it->second;
  if (!clip.synthesise) return nullptr;
  return &(synthesised_[&clip] = clip.synthesise());
}

}  // namespace host
