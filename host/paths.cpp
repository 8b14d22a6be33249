/*
 * Keeps point lists in a map whose transparent comparison lets a string_view be looked up without
 * building a std::string.
 */
#include "host/paths.h"

namespace host {

void Paths::Add(std::string name, std::vector<Vec3> points) { paths_[std::move(name)] = std::move(points); }

std::vector<Vec3> Paths::Get(std::string_view name) const {
  auto it = paths_.find(name);
  return it == paths_.end() ? std::vector<Vec3>{} : it->second;
}

bool Paths::Has(std::string_view name) const { return paths_.find(name) != paths_.end(); }

}  // namespace host
