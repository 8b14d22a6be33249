#pragma once
// A camera looking into the screen (+z) from its object's z. The view is the screen itself
// (orthographic, reference pixels), so a screen point is the same x and y in the world.

#include "host/object.h"

namespace host {

inline constexpr float kMainCameraZ = -10.0f;  // the scene's main camera, when no camera object is asked

class Camera : public Component {
 public:
  float Z() const { return object().WorldPosition().z; }
};

}  // namespace host
