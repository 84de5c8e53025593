/*
 * Gives each tracked request a serial, so that only the newest one's end clears the mark.
 */
#include "ui/Panels/hallUI/PageRequestInFlight.h"

#include "network/Model.h"

void PageRequestInFlight::track(Model* model) {
  if (!model) {
    *tracked_ = 0;
    return;
  }
  // Zero means none on its way, so a counter that wraps goes on to 1.
  if (++lastSerial_ == 0) ++lastSerial_;
  const uint32_t serial = lastSerial_;
  *tracked_ = serial;
  std::weak_ptr<uint32_t> tracked = tracked_;
  model->setEndCallback([tracked, serial](Model::eNetResult) {
    const std::shared_ptr<uint32_t> latest = tracked.lock();
    if (latest && *latest == serial) *latest = 0;
  });
}
