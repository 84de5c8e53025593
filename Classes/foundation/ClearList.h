#pragma once
// An ordered list of clear functions that is run once and then emptied. The
// singleton registry and the table reload list are both of this kind.
#include <cstddef>
#include <functional>
#include <vector>

class ClearList {
 public:
  using ClearFunction = std::function<void()>;

  // Appends a function; functions run in the order they were added.
  void add(ClearFunction function);

  // Runs the functions that were in the list when the run began, in order,
  // then empties the list. Functions added while the run is going on are not
  // run; they are dropped with the rest.
  void run();

  size_t size() const { return functions_.size(); }
  bool empty() const { return functions_.empty(); }

 private:
  std::vector<ClearFunction> functions_;
};
