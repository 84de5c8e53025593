#pragma once
// The screen cover of a pending HTTP request: a full-window node on top of the
// running scene. In the mask mode it shows the mask picture; unless the mode
// keeps it, it takes itself away once the HTTP client's connect time-out has
// passed, so a lost request never locks the screen for good.
#include "engine/scene/Node.h"
#include "network/Model.h"

class NetTouchNode : public engine::Node {
 public:
  static constexpr int kCoverZOrder = 100000;
  static constexpr const char* kMaskPicture = "base/panelMask.png";

  static NetTouchNode* create();

  // Covers the running scene in `mode`; without a running scene nothing is shown.
  void DoClollect(Model::Sync mode);
  // Takes the cover away; harmless when it is already gone.
  void ClearCover();

  bool isCovering() const { return getParent() != nullptr; }
  bool hasMask() const { return mask_ != nullptr; }
  // The second cover mode's own flag (mode bit 0x02).
  bool isSecondMode() const { return secondMode_; }

 private:
  void expire(float dt);

  engine::Node* mask_ = nullptr;
  bool secondMode_ = false;
};
