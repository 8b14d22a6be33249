#pragma once
// The bonus round's templates: the round's screen "DodevIvuz/Prefabs/DodevIvuz_UI", the
// seven target sets "DodevIvuz/Prefabs/F01".."F07", and the bullet, net and popups.

namespace host {
class Object;
class Resources;
}  // namespace host

namespace content {

void RegisterBonusTemplates(host::Resources& resources);  // every template above, by its resource path

// The parts, one file each
void BuildBonusRound(host::Object& root);       // bonus_round.cpp
void RegisterBonusSets(host::Resources& resources);     // bonus_sets.cpp
void RegisterBonusPieces(host::Resources& resources);   // bonus_pieces.cpp: bullet, net, popups

}  // namespace content
