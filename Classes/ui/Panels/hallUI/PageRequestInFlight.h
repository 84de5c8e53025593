#pragma once
// The page request of a paged list that is on its way, one at a time. A
// list that starts over sends at once and tracks its new request in place of
// the former one; whatever ends the tracked request (reply, refusal,
// time-out, cut link) clears it, and the end of a former one changes
// nothing. The screen owns it; an end that comes after the screen has gone
// touches nothing.
#include <cstdint>
#include <memory>

class Model;

class PageRequestInFlight {
 public:
  // Tracks the request that `model` sent; null (nothing was sent) leaves
  // nothing on its way.
  void track(Model* model);
  // The tracked request's reply has come: the rows it shows may ask again.
  void clear() { *tracked_ = 0; }
  bool pending() const { return *tracked_ != 0; }

 private:
  uint32_t lastSerial_ = 0;
  // The serial of the request on its way, 0 for none; shared with its end.
  std::shared_ptr<uint32_t> tracked_ = std::make_shared<uint32_t>(0);
};
