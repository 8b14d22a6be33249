#include "content/templates/front_end.h"

#include "content/templates/fish_room_ui.h"
#include "content/templates/game_menu.h"
#include "content/templates/loading.h"

namespace content {

void RegisterFrontEnd(host::Resources& resources) {
  RegisterLoading(resources);
  RegisterGameMenu(resources);
  RegisterFishRoom(resources);
}

}  // namespace content
