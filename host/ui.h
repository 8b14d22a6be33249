#pragma once
// The UI model: texts, images and buttons on screen objects. The object's rect (size,
// centred on its position) is where a text is laid out, an image drawn and a button hit.

#include <functional>
#include <string>
#include <vector>

#include "host/math.h"
#include "host/object.h"

namespace host {

struct Sprite;

enum class Align { kLeft, kCenter, kRight };

// One vertex of a text's mesh, in the text's local reference pixels (origin at its centre).
struct TextVertex {
  Vec2 position;
  Color color;
};

class Text : public Component {
 public:
  std::string text;
  int font_size = 24;            // reference pixels
  Color color;
  Align align = Align::kCenter;
  bool bold = false;
  Color outline{0, 0, 0, 0};     // alpha 0: no outline
  // Kept inside its rect when drawn: long lines break at spaces and, if that is not enough,
  // the size steps down (to half at most). The text itself is never changed.
  bool fit = false;
  // Rewrites the vertex colours of the text's mesh before drawing (a gradient, say).
  // The mesh is one quad per line: bottom-left, top-left, top-right, bottom-right.
  std::function<void(std::vector<TextVertex>&)> mesh_modifier;

  std::vector<TextVertex> Mesh(float line_width, float line_height, int lines) const;  // with the hook applied
};

class Image : public Component {
 public:
  const Sprite* sprite = nullptr;  // nullptr: a plain rectangle in `color`
  Color color;
  bool raycast_target = false;     // blocks touches to what lies beneath
  bool preserve_aspect = false;
  void SetAlpha(float a) { color.a = a; }
};

class Button : public Component {
 public:
  std::function<void()> on_click;  // touch went down and up on the button
  std::function<void()> on_down;   // touch went down on the button
  std::function<void()> on_up;     // the touch that went down on it was lifted, anywhere
  bool interactable = true;
  bool pressed() const { return pressed_; }  // held down right now (for the pressed look)

 private:
  friend class World;
  bool pressed_ = false;
};

// A sprite drawn in the 2D scene (fish, bullets, nets): same space as the UI. It fills its
// object's rect (size x world scale), turned by the world rotation; the bonus targets rest at
// scale 60, so their rect is given in sixtieths.
class SpriteRenderer : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color;
  bool flip_x = false;
};

// A text drawn in the 2D scene (score popups).
class TextMesh : public Component {
 public:
  std::string text;
  int font_size = 28;
  Color color;
};

}  // namespace host
