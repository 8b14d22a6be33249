/*
 * Clears PlayFishUI::Js_Fish when the set it points to is destroyed; a reference to another set
 * stays.
 */
#include "bonus/Ani_SetFish.h"

#include "bonus/PlayFishUI.h"

void Ani_SetFish::OnDestroy() {
  if (PlayFishUI::Js_Fish == this) PlayFishUI::Js_Fish = nullptr;
}
