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
std::string TableState();                                // the table's flow state (its static)
std::string OpenTableState(const host::World& world);    // the same while a table is open, else ""
std::vector<std::string> FlowStates(const host::World& world);  // loading, table, party, ring, bonus round: live ones
int64_t CreditInMemory(const host::World& world);        // the table's or fish room's, else the lobby's
int32_t BonusScore();                                    // the last bonus round's score; multiplied once paid out
int32_t HappyRate(const host::World& world);             // the open table's bonus multiplier, 0 without a table

}  // namespace zedi
