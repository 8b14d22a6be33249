#include "content/register.h"

#include "content/templates/ads_root.h"
#include "host/resources.h"

namespace content {

void RegisterAll(host::Resources& resources) {
  RegisterAdsTemplates(resources);
}

}  // namespace content
