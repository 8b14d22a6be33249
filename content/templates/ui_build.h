#pragma once
// Shared helpers for building screens in templates: a plain object, a text, an image and
// a button at a position. Positions are local to the parent, in reference pixels (y up);
// an object's position is the centre of its rect.

#include <functional>
#include <string>

#include "host/math.h"

namespace host {
class Object;
class Text;
class Image;
class Button;
struct Sprite;
}  // namespace host

namespace content::ui {

// An object with a rect and nothing on it (a group or a panel root).
host::Object& MakeObject(host::Object& parent, const std::string& name, host::Vec2 at, host::Vec2 size);

// A text filling its rect.
host::Text& MakeText(host::Object& parent, const std::string& name, host::Vec2 at, host::Vec2 size,
                     const std::string& text, int font_size, host::Color color = {1, 1, 1, 1}, bool bold = false);

// An image; without a sprite it draws as a rectangle in its colour.
host::Image& MakeImage(host::Object& parent, const std::string& name, host::Vec2 at, host::Vec2 size,
                       host::Color color, const host::Sprite* sprite = nullptr);

// A button with its image and, when `label` is not empty, a centred label text named "Label".
host::Button& MakeButton(host::Object& parent, const std::string& name, host::Vec2 at, host::Vec2 size,
                         host::Color color, const std::string& label, std::function<void()> on_click,
                         const host::Sprite* sprite = nullptr, int font_size = 22);

}  // namespace content::ui
