#pragma once
// The transport plane: carries soldiers.
#include "battle/unit/Aircraft.h"

class TransportPlane : public Aircraft {
 public:
  static TransportPlane* create();

 protected:
  TransportPlane();
};
