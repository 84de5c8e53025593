/*
 * Ties the end of a request to the newest serial, so that the end of a replaced request is
 * dropped.
 */
#include "ui/Panels/hallUI/RequestInFlight.h"

#include <utility>

#include "network/Model.h"

void RequestInFlight::track(Model* model, std::function<void()> onEnd) {
  if (!model) {
    *tracked_ = 0;
    return;
  }
  // Never 0, which means none on its way.
  if (++lastSerial_ == 0) ++lastSerial_;
  const uint32_t serial = lastSerial_;
  *tracked_ = serial;
  std::weak_ptr<uint32_t> tracked = tracked_;
  model->setEndCallback([tracked, serial, onEnd = std::move(onEnd)](Model::eNetResult) {
    const std::shared_ptr<uint32_t> latest = tracked.lock();
    if (!latest || *latest != serial) return;
    *latest = 0;
    // The serial is cleared first, so `onEnd` may track a new request without losing it.
    if (onEnd) onEnd();
  });
}
