#pragma once
// The ad objects of the first screen: one root object, "AdsRoot", carrying the Ads controller
// (which attaches the network B controller) and the network A controller with the build's
// identifiers. It is a root of its own so that no screen change destroys it.

namespace host {
class Object;
class Resources;
class World;
}  // namespace host

namespace content {

void RegisterAdsTemplates(host::Resources& resources);  // "Prefabs/AdsRoot"
host::Object& EnsureAdsRoot(host::World& world);        // the live one, or a new one
void BuildAdsRoot(host::Object& root);                  // the template's builder

}  // namespace content
