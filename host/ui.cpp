/*
 * Lays a text out as one quad per line, stacked downward around the origin, then hands the
 * finished mesh to the hook for recolouring.
 */
#include "host/ui.h"

namespace host {

std::vector<TextVertex> Text::Mesh(float line_width, float line_height, int lines) const {
  std::vector<TextVertex> mesh;
  const float total = line_height * static_cast<float>(lines);
  for (int i = 0; i < lines; ++i) {
    // Y grows upward: two lines of height 30 span 30 to 0, then 0 to -30.
    const float top = total / 2 - line_height * static_cast<float>(i);
    const float bottom = top - line_height;
    const float l = -line_width / 2, r = line_width / 2;
    mesh.push_back({{l, bottom}, color});
    mesh.push_back({{l, top}, color});
    mesh.push_back({{r, top}, color});
    mesh.push_back({{r, bottom}, color});
  }
  if (mesh_modifier) mesh_modifier(mesh);
  return mesh;
}

}  // namespace host
