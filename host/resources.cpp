#include "host/resources.h"

#include <filesystem>
#include <fstream>
#include <fmt/format.h>

#include "host/log.h"

namespace host {
namespace {

std::string FileFor(const std::string& dir, std::string_view path, std::initializer_list<const char*> exts) {
  if (dir.empty()) return {};
  for (const char* ext : exts) {
    std::filesystem::path p = std::filesystem::path(dir) / (std::string(path) + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

// Width and height from a PNG's IHDR chunk; 0 x 0 when the file is not a PNG.
std::pair<int, int> PngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  return {be(16), be(20)};
}

}  // namespace

void Resources::Missing(std::string_view kind, std::string_view path) {
  const std::string key = fmt::format("{}:{}", kind, path);
  if (missing_logged_.insert(key).second && log_) log_->Warn(fmt::format("missing {} \"{}\"", kind, path));
}

void Resources::AddTemplate(std::string path, TemplateBuilder build) { templates_[std::move(path)] = std::move(build); }

void Resources::AddSprite(std::string path, int width, int height, std::function<Pixels()> paint) {
  auto s = std::make_unique<Sprite>();
  s->path = path;
  s->width = width;
  s->height = height;
  s->paint = std::move(paint);
  sprites_[std::move(path)] = std::move(s);
}

void Resources::AddClip(std::string path, double length, std::function<Pcm()> synthesise) {
  auto c = std::make_unique<AudioClip>();
  c->path = path;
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
    if (!it->second->file_checked) {
      it->second->file_checked = true;
      it->second->file = FileFor(content_dir_, path, {".png"});
      if (!it->second->file.empty()) std::tie(it->second->width, it->second->height) = PngSize(it->second->file);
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
  s->file = file;
  s->file_checked = true;
  std::tie(s->width, s->height) = PngSize(file);
  const Sprite* out = s.get();
  sprites_[std::string(path)] = std::move(s);
  return out;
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
  Pixels& pixels = painted_[&sprite];
  // Kept under its size too: a sprite that changed size is painted anew; so is a damaged copy.
  const std::string key = sprite.path + "@" + std::to_string(sprite.width) + "x" + std::to_string(sprite.height);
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
