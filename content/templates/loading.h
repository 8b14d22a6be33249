#pragma once
// "Prefabs/Loading", the first screen: the blinking loading text with the Loading controller,
// and the long-lived ad objects ("AdsRoot", a root of its own that no screen change destroys).

namespace host {
class Object;
class Resources;
}  // namespace host

namespace content {

void BuildLoading(host::Object& root);
void RegisterLoading(host::Resources& resources);

}  // namespace content
