#include "content/register.h"

#include "content/templates/PlayZeDi_UI02.h"
#include "host/resources.h"

namespace content {

void RegisterAll(host::Resources& resources) {
  RegisterPlayTable(resources);
}

}  // namespace content
