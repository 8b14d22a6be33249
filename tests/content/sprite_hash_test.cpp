#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "content/art/art_register.h"
#include "host/resources.h"

namespace {

struct Golden {
  const char* path;
  uint64_t hash;
};

// Every painted sprite's pixels, hashed. The table pins the art to the same pixels on every
// compiler and target: a painter whose output depends on evaluation order or on a platform's
// arithmetic shows up here as a changed row.
constexpr Golden kGolden[] = {
#include "tests/content/sprite_hashes.inc"
};

uint64_t HashPixels(const host::Pixels& px) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a, 64 bits
  auto add = [&h](uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xffu;
      h *= 1099511628211ull;
    }
  };
  add(static_cast<uint32_t>(px.width));
  add(static_cast<uint32_t>(px.height));
  for (uint32_t p : px.rgba) add(p);
  return h;
}

std::string Row(const std::string& path, uint64_t hash) {
  char hex[24];
  std::snprintf(hex, sizeof hex, "0x%016llxull", static_cast<unsigned long long>(hash));
  return "{\"" + path + "\", " + hex + "},";
}

// When the art changes on purpose, ZEDI_SPRITE_HASHES_OUT=FILE writes the new table to FILE.
TEST(Art, EverySpriteMatchesItsGoldenHash) {
  std::map<std::string, uint64_t> golden;
  for (const Golden& g : kGolden) golden[g.path] = g.hash;
  const char* out_path = std::getenv("ZEDI_SPRITE_HASHES_OUT");
  std::ofstream out;
  if (out_path) out.open(out_path);
  size_t checked = 0;
  for (const art::SpriteDef& def : art::Catalogue()) {
    const uint64_t hash = HashPixels(def.paint());
    if (out.is_open()) out << Row(def.path, hash) << "\n";
    const auto it = golden.find(def.path);
    if (it == golden.end()) {
      ADD_FAILURE() << "no golden hash; the row would be " << Row(def.path, hash);
      continue;
    }
    EXPECT_EQ(it->second, hash) << "painted differently; the row would be " << Row(def.path, hash);
    ++checked;
  }
  EXPECT_EQ(checked, golden.size()) << "the table names sprites the catalogue no longer has";
}

}  // namespace
