/*
 * Hides the target, if there is one, when the action steps.
 */
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() { return createAutoreleased<Hide>(); }

void Hide::update(float /*t*/) {
  if (target_) target_->setVisible(false);
}

}  // namespace engine
