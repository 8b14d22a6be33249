#pragma once
// Named point lists made with a screen's layout (templates add theirs when built).
// Every lookup hands out a fresh copy, so a caller that bends its copy changes nothing else.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/math.h"

namespace host {

class Paths {
 public:
  void Add(std::string name, std::vector<Vec3> points);  // replaces a path of that name
  std::vector<Vec3> Get(std::string_view name) const;    // a copy; empty for an unknown name
  bool Has(std::string_view name) const;
  size_t Count() const { return paths_.size(); }

 private:
  std::map<std::string, std::vector<Vec3>, std::less<>> paths_;
};

}  // namespace host
