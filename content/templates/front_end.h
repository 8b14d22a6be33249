#pragma once
// The front end's screens: the first screen "Prefabs/Loading", the lobby "Prefabs/GameMenu",
// the fish room "Prefabs/FishRoomUI" and its fish "Prefabs/Fish01" to "Prefabs/Fish16".

namespace host {
class Resources;
}

namespace content {

void RegisterFrontEnd(host::Resources& resources);

}  // namespace content
