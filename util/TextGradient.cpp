/*
 * Blends two colours over a text's vertices through a callback that Hook installs in the Text
 * beside it. Creation and start both try to hook, and the first success makes later tries do
 * nothing. The callback captures this component, so OnDestroy must clear it.
 */
#include "util/TextGradient.h"

#include <algorithm>
#include <cmath>

namespace {

// Written so that a NaN (from a degenerate or non-finite mesh) falls to 0.
float Clamp01(float t) { return t > 1 ? 1 : (t > 0 ? t : 0); }

// Mixing in float lets top be smaller than bottom. From 0 to 255 at t = 0.5, 127.5 is cut to 127.
float Channel(uint8_t bottom, uint8_t top, float t) {
  const float mixed = static_cast<float>(bottom) + (static_cast<float>(top) - static_cast<float>(bottom)) * t;
  return std::trunc(mixed) / 255.0f;  // a whole 8-bit step, as the host keeps colours 0..1
}

}  // namespace

void TextGradient::ModifyMesh(std::vector<host::TextVertex>& vh) const {
  if (vh.empty()) return;
  const auto [low, high] = std::minmax_element(vh.begin(), vh.end(), [](const host::TextVertex& a, const host::TextVertex& b) {
    return a.position.y < b.position.y;
  });
  const float bottom = low->position.y, top = high->position.y;
  const float height = top - bottom;
  for (host::TextVertex& v : vh) {
    // The height test avoids dividing by zero when the mesh is flat.
    const float t = height > 0 ? Clamp01((v.position.y - bottom) / height) : 0;
    v.color = {Channel(bottomColor.r, topColor.r, t), Channel(bottomColor.g, topColor.g, t),
               Channel(bottomColor.b, topColor.b, t), Channel(bottomColor.a, topColor.a, t)};
  }
}

void TextGradient::Hook() {
  if (hooked_) return;
  hooked_ = object().Get<host::Text>();
  if (hooked_) hooked_->mesh_modifier = [this](std::vector<host::TextVertex>& vh) { ModifyMesh(vh); };
}

void TextGradient::OnCreate() { Hook(); }
void TextGradient::OnStart() { Hook(); }

void TextGradient::OnDestroy() {
  if (hooked_) hooked_->mesh_modifier = nullptr;
  hooked_ = nullptr;
}
