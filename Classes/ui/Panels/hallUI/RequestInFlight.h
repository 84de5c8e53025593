#pragma once
// A screen's request that is on its way, one at a time. A screen that starts
// over (a list asked for from its first page again) tracks its new request
// in place of the former one; whatever ends the tracked request (reply,
// refusal, time-out, cut link) clears it and calls its `onEnd`, and the end
// of a former one changes nothing. The screen owns it; an end that comes
// after the screen has gone touches nothing.
#include <cstdint>
#include <functional>
#include <memory>

class Model;

class RequestInFlight {
 public:
  // Tracks the request that `model` sent; null (nothing was sent) leaves
  // nothing on its way.
  void track(Model* model, std::function<void()> onEnd = nullptr);
  // The tracked request's reply has come: the rows it shows may ask again.
  void clear() { *tracked_ = 0; }
  bool pending() const { return *tracked_ != 0; }

 private:
  uint32_t lastSerial_ = 0;
  // The serial of the request on its way, 0 for none; shared with its end.
  std::shared_ptr<uint32_t> tracked_ = std::make_shared<uint32_t>(0);
};
