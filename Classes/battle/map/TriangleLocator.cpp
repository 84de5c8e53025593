#include "battle/map/TriangleLocator.h"

#include <algorithm>
#include <cmath>

#include "battle/map/MapManager.h"
#include "battle/map/NavTriangle.h"

namespace {

// No grid side has more cells than this, however thin the mesh's bounds.
constexpr float kMostCellsPerSide = 1024.0f;

struct Bounds {
  float minX, minY, maxX, maxY;
};

Bounds boundsOf(const NavTriangle& t) {
  const engine::Vec2& p0 = t.point[0];
  const engine::Vec2& p1 = t.point[1];
  const engine::Vec2& p2 = t.point[2];
  return {std::min(p0.x, std::min(p1.x, p2.x)), std::min(p0.y, std::min(p1.y, p2.y)),
          std::max(p0.x, std::max(p1.x, p2.x)), std::max(p0.y, std::max(p1.y, p2.y))};
}

}  // namespace

void TriangleLocator::clear() {
  triangles_ = nullptr;
  columns_ = rows_ = 0;
  cellStart_.clear();
  entries_.clear();
}

// Both cell functions only grow with their argument (a product by a positive
// factor, then the floor), so a point inside a triangle's bounds falls in a
// cell between those of the bounds' corners.
int TriangleLocator::column(float x) const {
  const float cell = std::floor((x - minX_) * cellsPerPoint_);
  return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(columns_ - 1)));
}

int TriangleLocator::row(float y) const {
  const float cell = std::floor((y - minY_) * cellsPerPoint_);
  return static_cast<int>(std::clamp(cell, 0.0f, static_cast<float>(rows_ - 1)));
}

void TriangleLocator::build(const std::vector<NavTriangle>& triangles) {
  clear();
  if (triangles.empty()) return;
  triangles_ = &triangles;
  Bounds all = boundsOf(triangles.front());
  for (const NavTriangle& t : triangles) {
    const Bounds b = boundsOf(t);
    all = {std::min(all.minX, b.minX), std::min(all.minY, b.minY), std::max(all.maxX, b.maxX),
           std::max(all.maxY, b.maxY)};
  }
  minX_ = all.minX;
  minY_ = all.minY;
  maxX_ = all.maxX;
  maxY_ = all.maxY;
  // About one cell per triangle.
  const float width = maxX_ - minX_, height = maxY_ - minY_;
  cellSize_ = std::sqrt(width * height / static_cast<float>(triangles.size()));
  cellSize_ = std::max({cellSize_, width / kMostCellsPerSide, height / kMostCellsPerSide, 1.0f});
  cellsPerPoint_ = 1.0f / cellSize_;
  columns_ = static_cast<int>(width / cellSize_) + 1;
  rows_ = static_cast<int>(height / cellSize_) + 1;

  // Each triangle's cells, and the counts per cell; then the lists in triangle order.
  cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
  spans_.resize(triangles.size());
  for (size_t k = 0; k < triangles.size(); ++k) {
    const Bounds b = boundsOf(triangles[k]);
    const CellSpan span{column(b.minX), row(b.minY), column(b.maxX), row(b.maxY)};
    spans_[k] = span;
    for (int r = span.row0; r <= span.row1; ++r) {
      for (int c = span.column0; c <= span.column1; ++c) ++cellStart_[static_cast<size_t>(r) * columns_ + c + 1];
    }
  }
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  entries_.resize(static_cast<size_t>(cellStart_.back()));
  std::vector<int32_t> filled(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t k = 0; k < triangles.size(); ++k) {
    const CellSpan& span = spans_[k];
    for (int r = span.row0; r <= span.row1; ++r) {
      for (int c = span.column0; c <= span.column1; ++c) {
        entries_[static_cast<size_t>(filled[static_cast<size_t>(r) * columns_ + c]++)] = static_cast<int32_t>(k);
      }
    }
  }
}

int32_t TriangleLocator::locate(const engine::Vec2& p) const {
  if (triangles_ == nullptr) return -1;
  const std::vector<NavTriangle>& triangles = *triangles_;
  if (std::isnan(p.x) || std::isnan(p.y)) {
    // Such a point passes every bounds test; the scan decides, as it always has.
    for (size_t k = 0; k < triangles.size(); ++k) {
      if (MapManager::triContains(triangles[k], p)) return static_cast<int32_t>(k);
    }
    return -1;
  }
  if (p.x < minX_ || p.x > maxX_ || p.y < minY_ || p.y > maxY_) return -1;
  const size_t cell = static_cast<size_t>(row(p.y)) * columns_ + column(p.x);
  for (int32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
    const int32_t index = entries_[static_cast<size_t>(k)];
    if (MapManager::triContains(triangles[static_cast<size_t>(index)], p)) return index;
  }
  return -1;
}
