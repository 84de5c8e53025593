#pragma once
// The ten player rows of the battle loading screen as a battle entry fills
// them: rows 0 to 4 for the first team and 5 to 9 for the other, each side
// filled in order; surplus players of a side overwrite its last row. Every
// row starts with the defaults and a random loading percentage of 0 to 39.
#include <vector>

#include "app/ControllerLinks.h"

class LoadingRowSlots {
 public:
  static constexpr int kRows = 10;

  LoadingRowSlots();

  // The row of the next player of a side.
  ControllerLinks::LoadingRow& next(bool teamOne);
  std::vector<ControllerLinks::LoadingRow>& rows() { return rows_; }

 private:
  std::vector<ControllerLinks::LoadingRow> rows_;
  int teamOne_ = 0;
  int teamTwo_ = 5;
};
