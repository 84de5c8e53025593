#pragma once
// The layout design size of the game's screens and a font size scaled to the
// design resolution. The design resolution of the view (1704 × 960) and the
// layouts' design size (1706 × 960) are two different figures; both are kept.
#include <string>

#include "engine/base/Object.h"
#include "engine/base/Size.h"
#include "foundation/Singleton.h"

// A resource set of one kind of device: its design size and its folder.
struct Resource {
  engine::Size size;
  std::string directory;
};

class Global : public engine::Object, public Singleton<Global> {
 public:
  static const Resource iphoneResource;
  static const Resource iphoneHdResource;
  static const Resource ipadResource;
  static const Resource ipadHdResource;

  Global() = default;
  ~Global() override = default;

  // 1706 × 960.
  static engine::Size getCCBDesignResolutionSize();
  // `size` × the view's design width ÷ the reference width (1706; half the
  // iPad width on an iPad, which this platform never is).
  static float getFontSize_ResolutionRelated(float size);
};
