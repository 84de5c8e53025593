#include "foundation/ClearList.h"

#include <utility>

void ClearList::add(ClearFunction function) { functions_.push_back(std::move(function)); }

void ClearList::run() {
  // The entries to run are fixed at the start. Calling through a copy of the
  // list keeps every function alive while it runs, even when it appends to the
  // list (which may reallocate it).
  const std::vector<ClearFunction> pending = functions_;
  for (const ClearFunction& function : pending) {
    if (function) function();
  }
  functions_.clear();
}
