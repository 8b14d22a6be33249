#pragma once
// What the program reports of the game: the open screen, the flows' states and the credit.

#include <cstdint>
#include <string>
#include <vector>

namespace host {
class World;
}

namespace zedi {

inline constexpr const char* kFirstScreen = "Prefabs/Loading";  // the start-up screen

std::string OpenScreen(const host::World& world);        // name of the topmost screen, "" if none
std::string TableState();                                // the table's flow state
std::vector<std::string> FlowStates(const host::World& world);  // every live flow's state
int64_t CreditInMemory(const host::World& world);        // the table's or fish room's, else the lobby's

}  // namespace zedi
