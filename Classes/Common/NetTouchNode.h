#pragma once
// The screen cover of a pending HTTP request: a full-window view in the
// running scene's net-touch layer (a scene without one gets no cover). After a delay (2.0 s, 1.0 s with mode bit 0x10) the mask
// mode (0x01) dims the screen and turns two spinners; the blocking mode
// (0x02) swallows touches from the start. Unless the mode keeps it (0x40) the
// cover takes itself away once the HTTP client's connect time-out has passed,
// so a lost request never locks the screen for good. Every live cover is
// listed, so the back key can tell that a request is pending.
#include <vector>

#include "Common/RequestSync.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Sprite;
class TouchListener;
}  // namespace engine

class NetTouchNode : public BaseView {
 public:
  static constexpr int kCoverZOrder = 100000;
  static constexpr float kUpdateInterval = 0.1f;
  static constexpr float kShowDelay = 2.0f;
  static constexpr float kEarlyShowDelay = 1.0f;
  static constexpr uint8_t kCoverOpacity = 76;
  static constexpr float kSpinSeconds = 4.0f;
  static constexpr const char* kMaskPicture = "base/panelMask.png";
  static constexpr const char* kSheet = "panel/generalPurpose.plist";
  static constexpr const char* kOuterSpinnerFrame = "generalPurpose_netTouch_2.png";
  static constexpr const char* kInnerSpinnerFrame = "generalPurpose_netTouch_1.png";

  static NetTouchNode* create();
  NetTouchNode();
  ~NetTouchNode() override;

  // Covers the running scene in `sync`; without a net-touch layer nothing is shown.
  void DoClollect(RequestSync::Sync sync);
  // Takes the cover away (with cleanup); harmless when it is already gone.
  void ClearCover();
  static void ClearAllCovers();
  // True while any cover exists (also one taken off the screen but still held).
  static bool HasCovers();

  // A cover shows no reconnection prompt.
  void showReconnectionMessageBox(engine::CustomEvent* /*event*/) override {}
  void onEnter() override;
  void onExit() override;

  bool isCovering() const { return getParent() != nullptr; }
  bool hasMask() const { return cover_ != nullptr; }
  bool isShown() const { return shown_; }
  bool isSwallowing() const { return swallow_; }
  float getShowDelay() const { return showDelay_; }
  engine::Sprite* getCoverSprite() const { return cover_; }
  engine::Sprite* getOuterSpinner() const { return outerSpinner_; }
  engine::Sprite* getInnerSpinner() const { return innerSpinner_; }

 private:
  void tick(float dt);

  static std::vector<NetTouchNode*> m_arrCollecters;

  engine::Sprite* cover_ = nullptr;
  engine::Sprite* outerSpinner_ = nullptr;
  engine::Sprite* innerSpinner_ = nullptr;
  bool clearOnTimeout_ = true;
  bool swallow_ = true;
  bool shown_ = false;
  float timeout_ = 0.0f;
  float elapsed_ = 0.0f;
  float showDelay_ = kShowDelay;
  engine::RefPtr<engine::TouchListener> touchListener_;
};
