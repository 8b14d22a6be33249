// Pictures in the content folder that must not be trusted: each is refused before it is
// decoded (or when decoding fails), said once, and the painted piece is drawn instead.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/sdl/backend.h"
#include "host/ui.h"
#include "tests/host/sdl/canvas_probe.h"
#include "tests/support/fixture.h"

namespace {

using zedi::testing::Near;
using zedi::testing::PixelAt;
using zedi::testing::Rgb;

// The CRC-32 that PNG chunks carry, worked out bit by bit. Subtracting the low bit from 0u gives a
// mask of all ones or all zeros, so the polynomial is folded in just when the bit shifted out is
// 1. The bytes are read as unsigned because a signed char of 0x80 or more would extend into the
// upper bits of c.
uint32_t Crc(const std::string& bytes) {
  uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// Most significant byte first, as PNG stores its numbers: 30000 becomes 00 00 75 30.
std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The length counts the body alone, while the checksum covers the type and the body.
std::string Chunk(const std::string& type, const std::string& body) {
  return Be32(static_cast<uint32_t>(body.size())) + type + body + Be32(Crc(type + body));
}

// A PNG's signature and header chunk for that size (8-bit RGBA), then only its end: a
// header as a hostile file would have it, small on disk whatever it declares.
std::string PngHeader(uint32_t w, uint32_t h) {
  // The explicit lengths 8 and 5 matter: the header's tail holds zero bytes, at which a plain C
  // string would stop.
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", Be32(w) + Be32(h) + std::string("\x08\x06\x00\x00\x00", 5)) +
         Chunk("IEND", "");
}

class ContentOverrideTest : public zedi::testing::GameTest {
 protected:
  ContentOverrideTest() {
    content_ = data_dir() + "/content";
    // The folder must exist before Piece writes into it, since an ofstream does not create
    // directories and would fail without a word.
    std::filesystem::create_directories(content_ + "/Test");
    env().resources.SetContentDir(content_);
    // Gives the backend the log that WarningsNaming reads.
    backend_.SetLog(&log());
  }
  // A 20 x 20 sprite painted green, with `bytes` as its override file.
  const host::Sprite* Piece(const std::string& name, const std::string& bytes) {
    env().resources.AddSprite("Test/" + name, 20, 20, [] {
      return host::Pixels{20, 20, std::vector<uint32_t>(400, 0xff00c000)};
    });
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // GetSprite looks the name up.
    std::ofstream(content_ + "/Test/" + name + ".png", std::ios::binary) << bytes;
    return env().resources.GetSprite("Test/" + name);
  }
  void Show(const host::Sprite* sprite, host::Vec2 at) {
    host::Object& o = world().CreateObject("piece");
    o.position = {at.x, at.y, 0};
    o.size = {40, 40};
    o.Add<host::Image>().sprite = sprite;
  }
  // Counts lines, not occurrences: a line that names the text twice adds one.
  size_t WarningsNaming(const std::string& text) {
    size_t n = 0;
    for (const auto& line : log().Lines()) n += line.find(text) != std::string::npos;
    return n;
  }
  host::Pixels Frame() {
    backend_.Draw(world(), env().resources);
    host::Pixels p;
    EXPECT_TRUE(backend_.ReadPixels(&p));
    return p;
  }
  std::string content_;
  host::sdl::Backend backend_{{.headless = true, .audio = false}};
};

TEST_F(ContentOverrideTest, AnUnusablePictureGivesWayToThePaintedPieceWithOneWarning) {
  const struct {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"Huge", PngHeader(30000, 30000), "30000 x 30000"},   // 3.6 GB if decoded
      {"Wide", PngHeader(8192, 1), "8192 x 1"},
      {"Tall", PngHeader(4096, 4096), "4096 x 4096"},       // each side allowed, the area not
      {"NoPixels", PngHeader(0, 20), "no pixels"},
      {"NotPng", "GIF89a not a picture at all, whatever the name says", "not a PNG file"},
      {"Empty", "", "not a PNG file"},
      {"NoImageData", PngHeader(20, 20), "did not decode"},  // the header passes, decoding fails
  };
  // The seven pieces stand at x = 30, 90 and so on up to 390. At 40 wide and 60 apart they leave
  // gaps of 20 and stay inside the 480 px canvas.
  float x = 30;
  for (const auto& c : cases) {
    const host::Sprite* sprite = Piece(c.name, c.bytes);
    ASSERT_NE(sprite, nullptr) << c.name;
    Show(sprite, {x, 427});
    x += 60;
  }
  Frame();
  const host::Pixels p = Frame();  // a second frame says nothing again
  x = 30;
  for (const auto& c : cases) {
    const std::string file = content_ + "/Test/" + c.name + ".png";
    const host::Sprite* sprite = env().resources.GetSprite(std::string("Test/") + c.name);
    EXPECT_TRUE(Near(PixelAt(p, x, 427), Rgb{0, 192, 0}, 8)) << c.name << ": the painted piece";
    EXPECT_EQ(sprite->width, 20) << c.name << ": the painter's size, not the file's";
    EXPECT_EQ(sprite->height, 20) << c.name;
    EXPECT_EQ(WarningsNaming(file), 1u) << c.name;
    // Both counts being one means that the single line naming the file is the refusal itself, with
    // no second message about the same picture.
    EXPECT_EQ(WarningsNaming(file + " not used: " ), 1u) << c.name;
    bool says_why = false;
    // Path and reason must be in the same line, because the cases share one log and two of them
    // expect the same reason.
    for (const auto& line : log().Lines()) says_why |= line.find(file) != std::string::npos && line.find(c.why) != std::string::npos;
    EXPECT_TRUE(says_why) << c.name << " should say " << c.why;
    x += 60;
  }
}

TEST_F(ContentOverrideTest, AGoodPictureStillOverridesThePaintedOne) {
  // 30 x 10 differs from the painter's 20 x 20 on both sides, so the sprite's size alone tells
  // which picture was taken.
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 30, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(red, nullptr);
  SDL_FillRect(red, nullptr, 0xffff0000);
  const std::string file = content_ + "/Test/Good.png";
  ASSERT_EQ(IMG_SavePNG(red, file.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(red);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Piece writes the same bytes back to the same path, so the good picture takes the route of the
  // refused ones.
  const host::Sprite* sprite = Piece("Good", bytes);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 30);
  EXPECT_EQ(sprite->height, 10);
  Show(sprite, {240, 427});
  EXPECT_TRUE(Near(PixelAt(Frame(), 240, 427), Rgb{255, 0, 0}, 8));
  EXPECT_EQ(WarningsNaming(file), 0u);
}

}  // namespace
