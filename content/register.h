#pragma once
// Everything the game loads by resource path: templates, sprites, clips.

namespace host {
class Resources;
}

namespace content {

void RegisterAll(host::Resources& resources);

}  // namespace content
