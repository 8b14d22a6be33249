#include "content/register.h"

#include "content/art/art_register.h"
#include "host/resources.h"

namespace content {

void RegisterAll(host::Resources& resources) {
  art::RegisterArt(resources);
}

}  // namespace content
