#pragma once
// The process-wide table clear list: every configuration table appends a
// function here on its first load that empties the table and marks it
// unloaded. The update manager runs it when new tables have arrived, so every
// table loads again on its next use.
#include "foundation/ClearList.h"

class TableClear {
 public:
  // One entry per loaded table, in the order the tables were first loaded.
  static ClearList table_clear_funs;
};
