/*
 * Supplies the default behaviour of an action: starting and stopping only set and clear a plain
 * target pointer, which is not retained here.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void Action::update(float /*t*/) {}

Action* Action::clone() const {
  IV_LOGE("Action", "%s function:%s line:%d", __FILE__, __func__, __LINE__);
  return nullptr;
}

Action* Action::reverse() const {
  IV_LOGE("Action", "%s function:%s line:%d", __FILE__, __func__, __LINE__);
  return nullptr;
}

}  // namespace engine
