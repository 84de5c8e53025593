#pragma once
// The mutant bug infantry.
#include "battle/unit/Soldier.h"

class MutantBug : public Soldier {
 public:
  static MutantBug* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  // Body and colour crawl at 0.12 s a frame.
  void playMoveAction() override;

 protected:
  MutantBug();
};
