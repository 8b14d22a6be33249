#pragma once
// The fish picture table shared by the bonus round's targets and the fish room's fish:
// 16 kinds, each with its own number of animation pictures.

#include <array>
#include <string>

namespace host {
class Resources;
struct Sprite;
}  // namespace host

struct FishData {
  static constexpr int kKinds = 16;
  static constexpr int kSlots = 30;

  // Row kind - 1; slots past a kind's count stay nullptr, as does every slot before loading.
  static inline std::array<std::array<const host::Sprite*, kSlots>, kKinds> Spr_Fish{};
  static constexpr std::array<int, kKinds> Spr_Fish_cnt{12, 16, 24, 24, 24, 25, 24, 20,
                                                        24, 12, 16, 24, 24, 24, 24, 20};

  static void LoadFishSpr(host::Resources& resources);  // fills Spr_Fish by resource path
  static std::string SpritePath(int kind, int picture);  // kind 1..16, picture from 1: "...Fish01 (1)"
  static bool IsKind(int kind) { return kind >= 1 && kind <= kKinds; }
  static void Reset();  // back to unloaded: the sprites belong to a game's resources
};
