#pragma once
// The leaping spider.
#include "battle/unit/Soldier.h"

class Spider : public Soldier {
 public:
  static Spider* create();

  // Set when the spider leaps at its target with its bullet; the crowd then
  // ignores it.
  bool isLeaping() const { return leaping_; }
  void setLeaping(bool leaping) { leaping_ = leaping; }

 protected:
  Spider();

 private:
  bool leaping_ = false;
};
