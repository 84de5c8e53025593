/*
 * Removes the target from its parent when stepped. Removal can stop this action, so update touches
 * no member afterwards.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
  cleanup_ = cleanup;
  return true;
}

void RemoveSelf::update(float /*t*/) {
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
