#include "engine/actions/CallFunc.h"

#include "engine/base/RefPtr.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
  return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
  function_ = std::move(function);
  return static_cast<bool>(function_);
}

void CallFunc::update(float /*t*/) {
  // The function may stop this action; keep it alive until the call returns.
  RefPtr<CallFunc> keep(this);
  function_();
}

}  // namespace engine
