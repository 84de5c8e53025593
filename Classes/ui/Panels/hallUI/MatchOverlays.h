#pragma once
// The quick-matching overlays the hall scene puts on its float layer, above
// the popup screens: the drift-matching window (a custom room the player
// still sits in while back in the hall), a code-made view of a fixed size
// that takes every touch landing on it, so a tap never reaches a screen
// below; its contents and buttons come with the room screens. The matching
// float window (the wait for opponents) lives in the matching folder and is
// included here for the callers.
#include <cstdint>
#include <set>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/touch/TouchListener.h"
#include "info/MatchRoomPlayer.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/MatchingFloatingWindowUI.h"

// The common part: size, and a listener that swallows the touches inside.
class MatchOverlay : public BaseView {
 public:
  bool init() override;
  void onExit() override;
  int getTouchesTaken() const { return touchesTaken_; }

 protected:
  explicit MatchOverlay(const engine::Size& size) : size_(size) {}
  // A touch inside is taken (and swallowed) when this answers true; the
  // moves and the release of a taken touch follow.
  virtual bool touchBegan(engine::Touch* /*touch*/) { return true; }
  virtual void touchMoved(engine::Touch* /*touch*/) {}
  virtual void touchEnded(engine::Touch* /*touch*/) {}

 private:
  engine::Size size_;
  engine::RefPtr<engine::TouchListener> listener_;
  int touchesTaken_ = 0;
};

// The custom room a player still sits in (or watches) while back in the
// hall: the room's count kept from the enter and leave pushes, a box once the
// room fills up, and a tap (a release after no move of more than 5 points)
// back into the room. A kick or a disband takes it away. While it lives the
// match connection is kept.
class HallDriftMatchingUI : public MatchOverlay, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr float kWidth = 360.0f;
  static constexpr float kHeight = 100.0f;
  static constexpr const char* kClassName = "HallDriftMatchingUI";
  static constexpr const char* kLayout = "ccbi/panel/HallBattleRoomsUI/HallDriftMatchingUI.ccbi";
  static constexpr int kStatusTag = 1;
  static constexpr int kCountTag = 2;
  static constexpr int kEffectTag = 3;
  static constexpr int16_t kNoTeam = 0;
  static constexpr int16_t kSpectatorTeam = MatchRoomPlayer::kSpectatorTeam;
  static constexpr float kTapTravel = 5.0f;
  // From its layout; null when the layout cannot be read.
  static HallDriftMatchingUI* showUI();

  ~HallDriftMatchingUI() override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  // Taken off its layer, the indicator takes its full-room box along.
  void onExit() override;

  void showNum(int16_t count, int16_t total);
  void setDriftTitle(std::string title) { title_ = std::move(title); }
  void setDriftLabel(bool watching);
  int16_t getCount() const { return count_; }
  int16_t getTotal() const { return total_; }
  const std::string& getDriftTitle() const { return title_; }
  bool getDriftLabel() const { return watching_; }
  BaseView* getFullRoomBox() const { return fullRoomBox_.get(); }

  void recvInRoom(void* msg, unsigned len);
  void recvOutRoom(void* msg, unsigned len);
  void recvMatchTick(void* msg, unsigned len);
  // Engagement 0, the indicator taken away and the match login sent again.
  void goBackToRoom();

 protected:
  void touchMoved(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  bool touchBegan(engine::Touch* touch) override;

 private:
  friend class HallDriftMatchingUILoader;
  HallDriftMatchingUI();
  static void leaveRoom();
  void closeFullRoomBox();

  int16_t count_ = 0;
  int16_t total_ = 0;
  std::string title_;
  bool watching_ = false;
  bool moved_ = false;
  // Held until this window closes it or goes, whatever else takes it off the
  // stack (its own close button among them): so the address names this box,
  // never a later view made where a freed box lay.
  engine::RefPtr<BaseView> fullRoomBox_;
  // Players the room's pushes named as spectators: their leaving is not counted.
  std::set<int64_t> spectators_;
};

class HallDriftMatchingUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
