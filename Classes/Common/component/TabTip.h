#pragma once
// The pop-up tip of the hall (view 50): a small panel placed next to the node
// the player touched, gone with the next touch anywhere. It shows one content
// at a time, chosen by the tip type: an item's description, a float menu of
// actions, a drop-down button's entries or the soldier menu. A request while
// the tip is the top view replaces its content in place.
//
// Placement: the content says where it wants to be relative to the target
// (`getOffSet`) and on which axis touching a window edge counts as not
// fitting; then it is tried at its second offset (`getOffSetSecond`), if any.
// Either way the panel is clamped inside the window. The root of the tip's
// layout is anchored at (0, 0): its position is its lower-left corner.
#include <cstdint>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/RefPtr.h"
#include "engine/touch/TouchListener.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/ItemTypes.h"

class TabTipListener;

class TabTip : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr int kViewId = 50;
  static constexpr const char* kLayout = "ccbi/panel/CommonUI/TabTip/TabTip.ccbi";

  enum TipType : int32_t {
    TipType_None = 0,
    TipType_Item = 1,
    TipType_FloatMenu = 2,
    TipType_DropList = 3,
    TipType_SoldierMenu = 4,
  };
  enum LimitAlignment : int32_t { LimitAlignment_None = 0, LimitAlignment_Horizontal = 1, LimitAlignment_Vertical = 2 };

  // The data of an item tip; negative points hide the points line.
  struct ItemRecord {
    ItemType type = static_cast<ItemType>(0);
    int32_t id = 0;
    int32_t points = -1;
  };

  struct TipInfo {
    engine::Node* target = nullptr;
    TipType type = TipType_None;
    // Taken over by the content (its type follows the tip type).
    void* data = nullptr;
    bool swallow = false;
  };

  TabTip() = default;
  ~TabTip() override;
  static TabTip* create();

  // The open tip when it is the top view, or a new one pushed on the stack.
  static TabTip* showUI();
  static TabTip* showUI(TipInfo& info);
  // Closes the tip when it is the top view and shows this type.
  static void closeUI(TipType type);
  // Frees a request's data by its type and clears it (for a request no content took).
  static void freeData(TipInfo& info);

  void setData(TipInfo& info);
  bool fixPos(engine::Node* target, const engine::Vec2& offset, engine::Vec2& position, LimitAlignment alignment);

  void onDidRemove() override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;

  engine::Node* getRoot() const { return root_; }
  TabTipListener* getContent() const { return content_; }
  // The node the shown content was opened from (held while the tip shows it).
  engine::Node* getTarget() const { return target_.get(); }
  TipType getTipType() const { return tipType_; }

 private:
  void replaceTouchListener(bool swallow);

  engine::Node* root_ = nullptr;
  TabTipListener* content_ = nullptr;
  // Held: the content reads it while it shows, and the stack asks whose it is.
  engine::RefPtr<engine::Node> target_;
  // Held, so the tip can always take it off the dispatcher.
  engine::RefPtr<engine::TouchListener> touchListener_;
  TipType tipType_ = TipType_None;
};

// The base of every content of the tip.
class TabTipListener : public BaseView {
 public:
  virtual void setData(TabTip::TipInfo& /*info*/) {}
  virtual void onTabTipDidRemove() {}
  virtual engine::Vec2 getOffSet() { return engine::Vec2(0.0f, 0.0f); }
  virtual engine::Vec2 getOffSetSecond() { return engine::Vec2(0.0f, 0.0f); }
  virtual TabTip::LimitAlignment getLimitAlignment() { return TabTip::LimitAlignment_None; }
  virtual void setRootPos(const engine::Vec2& /*position*/) {}
};

class TabTipLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override { return TabTip::create(); }
};
