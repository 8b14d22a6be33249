/*
 * Finds overlapping box pairs by laying a uniform grid over the boxes, so a querying box is
 * compared only with filed boxes that share a cell with it. Build sizes the grid and lists the
 * filed boxes cell by cell; Pairs then walks the cells under each querying box. Build keeps a
 * pointer to the caller's vector, so that vector must stay alive and unchanged until Pairs has
 * run.
 */
#include "host/physics2d_grid.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

constexpr int kMaxCellsPerSide = 128;

bool Overlap(const GridBox& a, const GridBox& b) {
  return a.min_x <= b.max_x && b.min_x <= a.max_x && a.min_y <= b.max_y && b.min_y <= a.max_y;
}

}  // namespace

// The clamp matters at the far edge: with width 128 and cell size 1, a max_x on the edge gives
// 128, but the last cell is 127.
SensorGrid::CellRange SensorGrid::Cells(const GridBox& b) const {
  auto cell = [this](float v, float origin, int n) {
    const int c = static_cast<int>(std::floor((v - origin) * inv_cell_));
    return std::clamp(c, 0, n - 1);
  };
  return {cell(b.min_x, origin_x_, nx_), cell(b.min_y, origin_y_, ny_), cell(b.max_x, origin_x_, nx_),
          cell(b.max_y, origin_y_, ny_)};
}

void SensorGrid::Build(const std::vector<GridBox>& boxes) {
  boxes_ = &boxes;
  // Zero stays if no box queries, and tells Pairs to report nothing.
  nx_ = ny_ = 0;
  float mover_size = 0;
  int mover_count = 0;
  GridBox all{0, 0, 0, 0, false, false};
  for (size_t i = 0; i < boxes.size(); ++i) {
    const GridBox& b = boxes[i];
    if (i == 0) all = b;
    all.min_x = std::min(all.min_x, b.min_x);
    all.min_y = std::min(all.min_y, b.min_y);
    all.max_x = std::max(all.max_x, b.max_x);
    all.max_y = std::max(all.max_y, b.max_y);
    if (b.queries) {
      mover_size += std::max(b.max_x - b.min_x, b.max_y - b.min_y);
      ++mover_count;
    }
  }
  if (mover_count == 0) return;  // nothing queries
  // Cells about twice a mover's size: a mover covers one to four of them.
  const float width = all.max_x - all.min_x, height = all.max_y - all.min_y;
  float cell = 2 * mover_size / static_cast<float>(mover_count);
  // The 1e-6 floor keeps the division below finite when the boxes have no size.
  cell = std::max({cell, width / kMaxCellsPerSide, height / kMaxCellsPerSide, 1e-6f});
  inv_cell_ = 1 / cell;
  origin_x_ = all.min_x;
  origin_y_ = all.min_y;
  nx_ = std::clamp(static_cast<int>(width * inv_cell_) + 1, 1, kMaxCellsPerSide);
  ny_ = std::clamp(static_cast<int>(height * inv_cell_) + 1, 1, kMaxCellsPerSide);

  const size_t cells = static_cast<size_t>(nx_) * static_cast<size_t>(ny_);
  cells_.resize(boxes.size());
  start_.assign(cells + 1, 0);
  for (size_t i = 0; i < boxes.size(); ++i) {
    // Unfiled boxes get their range too, as a mover among them still queries.
    const CellRange r = cells_[i] = Cells(boxes[i]);
    if (!boxes[i].filed) continue;
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) ++start_[static_cast<size_t>(y) * nx_ + x + 1];
  }
  // Counts sit one slot up, so the running sum makes start_[c] the first entry of cell c: counts
  // 2, 0, 3 become 0, 2, 2, 5.
  for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
  entries_.resize(start_[cells]);
  fill_.assign(start_.begin(), start_.end() - 1);
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (!boxes[i].filed) continue;
    const CellRange& r = cells_[i];
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) entries_[fill_[static_cast<size_t>(y) * nx_ + x]++] = static_cast<uint32_t>(i);
  }
}

void SensorGrid::Pairs(std::vector<std::pair<uint32_t, uint32_t>>& out) const {
  if (nx_ == 0) return;
  const std::vector<GridBox>& boxes = *boxes_;
  for (uint32_t i = 0; i < boxes.size(); ++i) {
    const GridBox& a = boxes[i];
    if (!a.queries) continue;
    const CellRange& r = cells_[i];
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int x = r.x0; x <= r.x1; ++x) {
        const size_t c = static_cast<size_t>(y) * nx_ + x;
        for (uint32_t k = start_[c]; k < start_[c + 1]; ++k) {
          const uint32_t j = entries_[k];
          if (j == i) continue;
          const GridBox& b = boxes[j];
          // An unfiled a is kept, since b's query cannot find it.
          if (b.queries && a.filed && j < i) continue;  // j's own query finds this pair first
          if (!Overlap(a, b)) continue;
          // A pair sharing several cells is reported from the one holding its overlap's corner.
          const CellRange& rb = cells_[j];
          // Columns 1..3 and 2..4 share 2 and 3; only 2 reports.
          if (std::max(r.x0, rb.x0) != x || std::max(r.y0, rb.y0) != y) continue;
          out.emplace_back(i, j);
        }
      }
    }
  }
}

}  // namespace host
