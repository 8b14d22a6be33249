/*
 * Fills the caller's resource registry with art, sound and templates by passing the same reference
 * to each module's own registration function in turn; it keeps no state itself.
 */
#include "content/register.h"

#include "content/art/art_register.h"
#include "content/sound/sound_register.h"
#include "content/templates/PlayZeDi_UI02.h"
#include "content/templates/ads_root.h"
#include "content/templates/bonus_templates.h"
#include "content/templates/front_end.h"
#include "host/resources.h"

namespace content {

void RegisterAll(host::Resources& resources) {
  art::RegisterArt(resources);
  sound::RegisterSound(resources);
  RegisterPlayTable(resources);
  RegisterAdsTemplates(resources);
  RegisterBonusTemplates(resources);
  RegisterFrontEnd(resources);
}

}  // namespace content
