#pragma once
// The trigger layer's broad phase: a uniform grid rebuilt every step.
//
// Every collider is a sensor whose position the game sets each frame, so there is nothing to
// keep from one step to the next: the grid is sized to the boxes of this step, filled by a
// counting sort and queried once. Only pairs with at least one mover (a dynamic body) can
// meet, so only movers query; a box that no querier can meet (a bullet, among bullets that
// never meet each other) is not filed.

#include <cstdint>
#include <utility>
#include <vector>

namespace host {

struct GridBox {
  float min_x, min_y, max_x, max_y;
  bool queries;  // looks for its pairs (a mover)
  bool filed;    // can be found by a querier
};

class SensorGrid {
 public:
  // Files the boxes (indices 0..n-1) that are `filed`.
  void Build(const std::vector<GridBox>& boxes);
  // Every pair (i, j), i != j, with overlapping boxes where i queries and j is filed (or the
  // other way round), once each. Pairs are appended in no particular order.
  void Pairs(std::vector<std::pair<uint32_t, uint32_t>>& out) const;

 private:
  struct CellRange {
    int x0, y0, x1, y1;
  };
  CellRange Cells(const GridBox& b) const;

  const std::vector<GridBox>* boxes_ = nullptr;
  std::vector<CellRange> cells_;  // of each box
  float origin_x_ = 0, origin_y_ = 0, inv_cell_ = 1;
  int nx_ = 0, ny_ = 0;
  std::vector<uint32_t> start_;    // per cell, into entries_; one past the end at [cells]
  std::vector<uint32_t> entries_;  // box indices, cell by cell
  std::vector<uint32_t> fill_;     // scratch of Build
};

}  // namespace host
