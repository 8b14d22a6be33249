#pragma once
// Names the bonus round's controllers and templates share: resource paths, tags, wall
// names and the collision groups.

#include <cstdint>
#include <string>

namespace bonus {

inline constexpr const char* kRoundPath = "DodevIvuz/Prefabs/DodevIvuz_UI";
inline constexpr const char* kBulletPath = "DodevIvuz/Prefabs/Bullet";
inline constexpr const char* kWebPath = "DodevIvuz/Prefabs/Web_Sprite";
inline constexpr const char* kCoinPath = "DodevIvuz/Prefabs/Coin_Sprite";
inline constexpr const char* kClockPath = "DodevIvuz/Prefabs/Clock_Sprite";
inline std::string TargetSetPath(int n) { return "DodevIvuz/Prefabs/F0" + std::to_string(n); }  // n 1..7

inline constexpr const char* kBulletTag = "Bullet";
inline constexpr const char* kFishTag = "fish";
inline constexpr const char* kWallTop = "Wall_T";
inline constexpr const char* kWallBottom = "Wall_D";
inline constexpr const char* kWallLeft = "Wall_L";
inline constexpr const char* kWallRight = "Wall_R";
inline constexpr const char* kAimMarker = "Aim_Marker";  // where keys and pads aim; hidden until they do

// Collision groups: bullets meet the targets and walls but not each other; the touch surface
// meets nothing and is there for the cannon's ray alone. Colliders of other screens keep the
// default group (0x0001), so neither bullets nor the cannon's ray ever meet them: the fish of
// the room beneath the table among them.
inline constexpr uint16_t kGroupBullet = 0x0002;
inline constexpr uint16_t kGroupTarget = 0x0004;
inline constexpr uint16_t kGroupWall = 0x0008;
inline constexpr uint16_t kGroupTouch = 0x0010;
inline constexpr uint16_t kBulletMeets = kGroupTarget | kGroupWall;
inline constexpr uint16_t kRayMeets = kGroupTouch | kGroupTarget | kGroupWall | kGroupBullet;

inline constexpr float kRayReach = 1000.0f;  // how far the cannon's touch ray looks

}  // namespace bonus
