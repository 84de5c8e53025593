#pragma once
// A named event with an untyped payload pointer, delivered synchronously; the
// payload is only valid during the dispatch. Subclasses may carry more data.
#include <string>

namespace engine {

class CustomEvent {
 public:
  explicit CustomEvent(std::string eventName, void* userData = nullptr)
      : eventName_(std::move(eventName)), userData_(userData) {}
  virtual ~CustomEvent() = default;
  CustomEvent(const CustomEvent&) = default;
  CustomEvent& operator=(const CustomEvent&) = default;

  const std::string& getEventName() const { return eventName_; }
  void* getUserData() const { return userData_; }
  void setUserData(void* userData) { userData_ = userData; }

  // Listeners after the current one are not called for this dispatch.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  std::string eventName_;
  void* userData_;
  bool stopped_ = false;
};

}  // namespace engine
