#pragma once
// Timed waits of the table's controllers.

namespace table {

// True once `now` is strictly later than `since` + `delay`. The clock advances in exact
// frame steps; the small margin keeps a wait that ends exactly on a frame from firing
// early through rounding, so "strictly later" means the frame after the boundary.
inline bool DelayTime_Chk(double now, double since, double delay) { return now - since > delay + 1e-9; }

}  // namespace table
