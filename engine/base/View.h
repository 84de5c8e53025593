#pragma once
// The surface the game draws on: its frame size in pixels and the design
// resolution that maps it to points. Headless: the host or a test sets the
// frame size.
#include <string>

#include "engine/base/Object.h"
#include "engine/base/Size.h"

namespace engine {

enum class ResolutionPolicy {
  // The design height fills the screen; the width follows the screen's shape.
  FixedHeight,
  // The design width fills the screen; the height follows the screen's shape.
  FixedWidth,
};

class View : public Object {
 public:
  static View* create(const std::string& name, const Size& frameSize);

  const std::string& getName() const { return name_; }
  void setFrameSize(const Size& frameSize);
  const Size& getFrameSize() const { return frameSize_; }

  void setDesignResolutionSize(const Size& designSize, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return designSize_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }

  // The window in points after the policy (the frame size until a design
  // resolution is set).
  const Size& getWindowSize() const { return windowSize_; }
  // Pixels per point.
  float getScale() const;

  bool init(const std::string& name, const Size& frameSize);

 private:
  void updateWindowSize();

  std::string name_;
  Size frameSize_;
  Size designSize_;
  ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
  bool hasDesignSize_ = false;
  Size windowSize_;
};

}  // namespace engine
