#include "content/register.h"

#include "host/resources.h"

namespace content {

void RegisterAll(host::Resources& resources) {
  (void)resources;
}

}  // namespace content
