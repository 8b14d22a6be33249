#pragma once
// A quiet loop under a whole screen (the lobby's and the table's bed, the fish room's water),
// so no screen falls silent while the sound is on: it starts with the screen and goes with
// it, and the sound switch mutes it with everything else. A copy of the screen made by
// another screen (the fish room beside the table) is silent.

#include <string>

#include "host/object.h"

namespace host {
class AudioSource;
}

class AmbientSound : public host::Component {
 public:
  std::string clip;  // resource path of a loop

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  host::AudioSource* source_ = nullptr;
};
