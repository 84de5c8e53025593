#pragma once
// One row (or column) of a table view. The table gives each cell it shows an
// index and takes it back (index reset to kInvalidIndex) when the cell scrolls
// out of sight, keeping it for reuse.
#include <sys/types.h>

#include "engine/scene/Node.h"

namespace engine {

class TableViewCell : public Node {
 public:
  static constexpr ssize_t kInvalidIndex = -1;

  static TableViewCell* create();

  ssize_t getIdx() const { return index_; }
  void setIdx(ssize_t index) { index_ = index; }
  // Forgets the index (the table does this when it recycles the cell).
  void reset() { index_ = kInvalidIndex; }

 private:
  ssize_t index_ = kInvalidIndex;
};

}  // namespace engine
