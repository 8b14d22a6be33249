#pragma once
// Templates, sprites and audio clips by resource path.
// A file under the content folder at that path (.png for sprites, .wav or .ogg for clips)
// wins; otherwise the painter or synthesiser registered for the path makes it. A file that
// is not what it says or too large (host/override_files.h) is refused with one warning,
// and the painter's piece is used.
// A missing path is logged once with its name and yields nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Object;
class Log;

// Straight (not premultiplied) RGBA, row-major, top row first.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> rgba;  // 0xAARRGGBB
};

struct Sprite {
  std::string path;
  int width = 0, height = 0;               // natural size in reference pixels (a file's own, when used)
  int painted_width = 0, painted_height = 0;  // the painter's size, back when a file is refused
  std::function<Pixels()> paint;           // vector art made on demand; empty for a file
  std::string file;                        // a PNG in the content folder, when present
  bool file_checked = false;
};

// Mono 16-bit PCM.
struct Pcm {
  int rate = 44100;
  std::vector<int16_t> samples;
};

// How the mixer varies a clip that plays very often, so a thousand repeats do not sound
// like one sample: random pitch and level per play, and a gain that falls as plays crowd.
struct ClipPlay {
  double pitch_jitter = 0;  // up to this many semitones either way
  double level_jitter = 0;  // up to this many dB either way
  double crowd_duck = 0;    // gain 1 / (1 + crowd_duck x plays of the last quarter second)
};

struct AudioClip {
  std::string path;
  ClipPlay play;                      // as registered; a file that overrides the clip keeps it
  double length = 0;                  // seconds, when known
  std::function<Pcm()> synthesise;    // empty for a file
  std::string file;                   // a WAV or OGG in the content folder, when present
  bool file_checked = false;
};

using TemplateBuilder = std::function<void(Object& root)>;

// Where painted pictures outlive the run (a browser's cache storage, named after the build),
// by resource path and natural size ("path@WxH"): a later start finds them instead of
// painting them again.
class PictureKeep {
 public:
  static std::string Key(const std::string& path, int width, int height) {
    return path + "@" + std::to_string(width) + "x" + std::to_string(height);
  }

  virtual ~PictureKeep() = default;
  virtual bool Find(const std::string& path, Pixels* out) = 0;  // false when not kept
  virtual void Keep(const std::string& path, const Pixels& pixels) = 0;
};

class Resources {
 public:
  explicit Resources(Log* log = nullptr) : log_(log) {}
  void SetLog(Log* log) { log_ = log; }
  void SetContentDir(std::string dir) { content_dir_ = std::move(dir); }  // "" = no files
  const std::string& ContentDir() const { return content_dir_; }

  // Registration (content/)
  void AddTemplate(std::string path, TemplateBuilder build);
  void AddSprite(std::string path, int width, int height, std::function<Pixels()> paint);
  void AddClip(std::string path, double length, std::function<Pcm()> synthesise, ClipPlay play = {});

  // Lookups (controllers and the world); nullptr and one log line for an unknown path
  const TemplateBuilder* Template(std::string_view path);
  const Sprite* GetSprite(std::string_view path);
  const AudioClip* Clip(std::string_view path);
  bool HasTemplate(std::string_view path) const { return templates_.count(std::string(path)) > 0; }

  // The backend could not decode a sprite's file: warned once, the painter's piece from now on.
  void RefuseFile(const Sprite& sprite, const std::string& why);

  // Pixels of a sprite made by its painter (the backend loads files itself), cached; with a
  // keep, taken from it when it holds them at the sprite's size, else painted and given to it.
  const Pixels* Paint(const Sprite& sprite);
  void SetPictureKeep(PictureKeep* keep) { keep_ = keep; }  // nullptr: paint every run
  const Pcm* Synthesise(const AudioClip& clip);

 private:
  void Missing(std::string_view kind, std::string_view path);
  bool UseFile(Sprite& sprite, std::string file);  // false: refused (and said)
  void Refuse(Sprite& sprite, const std::string& why);
  Log* log_;
  PictureKeep* keep_ = nullptr;
  std::string content_dir_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  std::map<const Sprite*, Pixels> painted_;
  std::map<const AudioClip*, Pcm> synthesised_;
  std::set<std::string, std::less<>> missing_logged_;
};

}  // namespace host
