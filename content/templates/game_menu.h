#pragma once
// "Prefabs/GameMenu", the lobby: the credit, the six buttons named after their handlers
// and the message box.

namespace host {
class Object;
class Resources;
}  // namespace host

namespace content {

void BuildGameMenu(host::Object& root);
void RegisterGameMenu(host::Resources& resources);

}  // namespace content
