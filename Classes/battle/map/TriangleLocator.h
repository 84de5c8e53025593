#pragma once
// Finds the first triangle of the mesh's list that holds a point, without a
// scan of every triangle: a uniform grid over the mesh's bounds lists, per
// cell, the triangles whose bounding boxes reach into it, in list order. A
// triangle holds only points inside its bounding box, so the first holder in
// a point's cell is the first holder in the whole list.
#include <cstdint>
#include <vector>

#include "engine/base/Vec2.h"

struct NavTriangle;

class TriangleLocator {
 public:
  // Rebuilds the grid over the triangles (the list must outlive the grid or
  // the next rebuild).
  void build(const std::vector<NavTriangle>& triangles);
  void clear();

  // The position in the list of the first triangle that contains `p`
  // (MapManager::triContains), or -1.
  int32_t locate(const engine::Vec2& p) const;

 private:
  int column(float x) const;
  int row(float y) const;

  // The cells a triangle's bounding box reaches, both ends included.
  struct CellSpan {
    int column0, row0, column1, row1;
  };

  const std::vector<NavTriangle>* triangles_ = nullptr;
  float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
  float cellSize_ = 1;
  float cellsPerPoint_ = 1;  // 1 / cellSize_, rounded
  int columns_ = 0;
  int rows_ = 0;
  std::vector<int32_t> cellStart_;  // cell c lists entries [cellStart_[c], cellStart_[c + 1])
  std::vector<int32_t> entries_;    // triangle indices, ascending within a cell
  std::vector<CellSpan> spans_;     // [triangle], kept between builds
};
