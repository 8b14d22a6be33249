#include "content/templates/ui_build.h"

#include "host/object.h"
#include "host/ui.h"
#include "host/world.h"

namespace content::ui {

host::Object& MakeObject(host::Object& parent, const std::string& name, host::Vec2 at, host::Vec2 size) {
  host::Object& o = parent.world().CreateObject(name, &parent);
  o.position = {at.x, at.y, 0};
  o.size = size;
  return o;
}

host::Text& MakeText(host::Object& parent, const std::string& name, host::Vec2 at, host::Vec2 size,
                     const std::string& text, int font_size, host::Color color, bool bold) {
  host::Text& t = MakeObject(parent, name, at, size).Add<host::Text>();
  t.text = text;
  t.font_size = font_size;
  t.color = color;
  t.bold = bold;
  return t;
}

host::Image& MakeImage(host::Object& parent, const std::string& name, host::Vec2 at, host::Vec2 size,
                       host::Color color, const host::Sprite* sprite) {
  host::Image& image = MakeObject(parent, name, at, size).Add<host::Image>();
  image.color = color;
  image.sprite = sprite;
  return image;
}

host::Button& MakeButton(host::Object& parent, const std::string& name, host::Vec2 at, host::Vec2 size,
                         host::Color color, const std::string& label, std::function<void()> on_click,
                         const host::Sprite* sprite, int font_size) {
  host::Object& o = MakeObject(parent, name, at, size);
  host::Image& image = o.Add<host::Image>();
  image.color = color;
  image.sprite = sprite;
  host::Button& button = o.Add<host::Button>();
  button.on_click = std::move(on_click);
  if (!label.empty()) MakeText(o, "Label", {0, 0}, size, label, font_size, {1, 1, 1, 1}, true);
  return button;
}

}  // namespace content::ui
