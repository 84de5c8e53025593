#pragma once
// The process-wide list of singleton clear functions. Running it deletes every
// registered singleton, so the next use of each builds a fresh object.
#include "foundation/ClearList.h"

class SingletonClear {
 public:
  // One entry per registered singleton, in the order the objects were created.
  static ClearList singleton_clear_funs;
};
