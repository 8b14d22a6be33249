#pragma once
// The play table's screen, "Prefabs/PlayZeDi_UI02".

namespace host {
class Resources;
}

namespace content {

void RegisterPlayTable(host::Resources& resources);  // adds the template by its resource path

}  // namespace content
