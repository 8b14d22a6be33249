#pragma once
// A vertical two-colour gradient over a UI text: attached beside a host::Text, it hooks
// the text's mesh and recolours every vertex by its height, overriding the text colour.

#include <cstdint>
#include <vector>

#include "host/object.h"
#include "host/ui.h"

class TextGradient : public host::Component {
 public:
  struct Color32 {  // four 8-bit channels
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
  };

  Color32 topColor{255, 255, 255, 255};  // the highest vertices
  Color32 bottomColor{0, 0, 0, 255};     // the lowest vertices

  // Each vertex gets bottomColor + (topColor - bottomColor) * t per channel, truncated,
  // with t its height between the lowest (0) and highest (1) vertex. When all vertices
  // lie at one height they take bottomColor. An empty list is left alone.
  void ModifyMesh(std::vector<host::TextVertex>& vh) const;

 protected:
  void OnCreate() override;   // hooks the Text of this object
  void OnStart() override;    // hooks it if the Text was added after this component
  void OnDestroy() override;  // unhooks it

 private:
  void Hook();
  host::Text* hooked_ = nullptr;
};
