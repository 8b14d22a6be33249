#include "content/templates/loading.h"

#include "content/art/art_paths.h"
#include "content/templates/ads_root.h"
#include "content/templates/ui_build.h"
#include "frontend/Loading.h"
#include "host/app.h"
#include "host/env.h"
#include "host/resources.h"
#include "host/ui.h"
#include "host/world.h"

namespace content {

void BuildLoading(host::Object& root) {
  // The ad objects start first, so network B's controller exists before the first tick.
  EnsureAdsRoot(root.world());

  root.position = {host::kScreenWidth / 2, host::kScreenHeight / 2, 0};
  root.size = {host::kScreenWidth, host::kScreenHeight};
  host::Resources& res = root.world().env().resources;
  ui::MakeImage(root, "Background", {0, 0}, {host::kScreenWidth, host::kScreenHeight}, {1, 1, 1, 1},
                res.GetSprite(art::kLoadingBackground));
  ui::MakeImage(root, "Logo", {0, 290}, {360, 200}, {1, 1, 1, 1}, res.GetSprite(art::kLoadingLogo));
  ui::MakeText(root, "Title", {0, 150}, {440, 90}, "ZeDi", 72, {1.0f, 0.85f, 0.2f, 1}, true);
  // The loading screen picks the game's language from the device's on its first frame; its
  // subtitle is made before, from the same source.
  const bool chinese = root.world().env().app.DeviceLanguage() == host::Language::kChineseTraditional;
  ui::MakeText(root, "Subtitle", {0, 80}, {440, 40}, chinese ? "跑燈" : "Light Ring", 28, {0.8f, 0.85f, 1.0f, 1});
  // Its loading text too: the screen may be on view before that first frame.
  host::Text& load =
      ui::MakeText(root, "Txt_Load", {0, -220}, {440, 50}, chinese ? "載入中..." : "Loading...", 30, {1, 1, 1, 1}, true);

  auto& loading = root.Add<Loading>();
  loading.Txt_Load = &load;
}

void RegisterLoading(host::Resources& resources) { resources.AddTemplate("Prefabs/Loading", BuildLoading); }

}  // namespace content
