#pragma once
// Timed waits of the table's controllers.

#include "host/time.h"

namespace table {

// True once `now` is strictly later than `since` + `delay`: the one rule of every timed wait.
inline bool DelayTime_Chk(double now, double since, double delay) { return host::DelayPassed(now, since, delay); }

}  // namespace table
