/*
 * Makes the target visible on each update and does nothing without a target.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return createAutoreleased<Show>(); }

void Show::update(float /*t*/) {
  if (target_) target_->setVisible(true);
}

}  // namespace engine
