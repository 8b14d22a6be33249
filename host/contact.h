#pragma once
// A trigger contact as a component receives it.

#include <string>

namespace host {

class Object;

struct Contact {
  Object* other = nullptr;  // valid for the delivery; may be destroyed at the end of the frame
  std::string other_tag;
  std::string other_name;
};

}  // namespace host
