/*
 * Owns one reference for as long as it points at an object; copies take a reference of their own,
 * while moves hand over the existing one.
 */
#pragma once
// A strong reference to an engine object: retains on copy or assignment,
// releases on destruction. Use it for members and containers that keep objects.
#include <cstddef>
#include <utility>

namespace engine {

template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  // Adds a reference and leaves the caller's own in place, so a creator that still holds its first
  // reference must release it.
  RefPtr(T* object) : object_(object) {
    if (object_) object_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  ~RefPtr() {
    if (object_) object_->release();
  }

  RefPtr& operator=(const RefPtr& other) {
    reset(other.object_);
    return *this;
  }
  RefPtr& operator=(RefPtr&& other) noexcept {
    // Without this test a self-move would null the pointer and drop its reference.
    if (this != &other) {
      T* old = object_;
      object_ = other.object_;
      other.object_ = nullptr;
      if (old) old->release();
    }
    return *this;
  }
  RefPtr& operator=(T* object) {
    reset(object);
    return *this;
  }

  void reset(T* object = nullptr) {
    // Retain comes before release so that resetting to the object already held cannot free it. The
    // member is switched before the release, so a destructor that reaches back here sees the new
    // value.
    if (object) object->retain();
    T* old = object_;
    object_ = object;
    if (old) old->release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const T* object) const { return object_ == object; }
  bool operator!=(const T* object) const { return object_ != object; }

 private:
  T* object_ = nullptr;
};

}  // namespace engine
