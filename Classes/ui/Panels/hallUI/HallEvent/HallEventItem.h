#pragma once
// The event pages in the centre of the events window, one per event kind:
//   HallEventItem1  kind 1: one reward with an hour window ("11401")
//   HallEventItem2  kind 3: rewards for progress counts ("11202")
//   HallEventItem3  kind 4: rewards for sharing or downloading ("11202"), with
//                   the share panel that hands a share to the Java layer
// Each page shows its event's time range, the description of the server and
// its reward rows stacked from the top of the prize area without gaps, and
// asks for its details each time its tab becomes the current one. A refused
// detail reply makes the window reload the event list.
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/HallEvent/EventReplies.h"

class ControlButtonBase;
class HallEventPrizeRow;
namespace engine {
class Label;
class NineSliceSprite;
class TouchListener;
}  // namespace engine

// What the three pages share.
class HallEventPage : public BaseView,
                      public engine::LayoutMemberAssigner,
                      public engine::LayoutNodeLoadedListener,
                      public TabViewCenterCellListener {
 public:
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* event) override;

  // Keeps the event's record and shows its time range.
  void setData(const hallevent::EventInfo& info);
  // Sends the page's detail request.
  virtual void refreshUI() = 0;

  const hallevent::EventInfo& getInfo() const { return info_; }
  engine::Label* getTimeLabel() const { return timeLabel_; }
  engine::Label* getDescriptionLabel() const { return connetLabel_; }
  engine::Node* getPrizeNode() const { return prizeNode_; }

 protected:
  HallEventPage() = default;
  // Sends `request` with {"NO": event number}, a refused reply reaching `handle` too.
  void requestDetails(const char* request, std::function<void(const std::string&)> handle);
  // True when the reply was refused, after asking the window to reload the list.
  bool refused(const std::string& reply) const;
  void setDescription(const std::string& text);

 private:
  hallevent::EventInfo info_;
  engine::Label* timeLabel_ = nullptr;
  engine::Node* centetNode_ = nullptr;
  engine::Label* connetLabel_ = nullptr;
  engine::Node* prizeNode_ = nullptr;
};

class HallEventItem1 : public HallEventPage {
 public:
  static constexpr const char* kClassName = "HallEventItem1";
  static constexpr const char* kLayout = "ccbi/panel/HallEvent/HallEventItem1.ccbi";
  static constexpr const char* kDetailRequest = "11401";

  static HallEventItem1* showUI(const engine::Size& size);
  void refreshUI() override;

 private:
  void onDetails(const std::string& reply);
};

// A page of reward rows from "11202".
class HallEventRowsPage : public HallEventPage {
 public:
  static constexpr const char* kDetailRequest = "11202";

  void refreshUI() override;
  // Stacks the rows from the top of the prize area, edge to edge.
  void updateView();
  const std::vector<HallEventPrizeRow*>& getRows() const { return rows_; }

 protected:
  // A new row of the page's class at `size`, filled from the row record.
  virtual HallEventPrizeRow* createRow(const engine::Size& size, const hallevent::RewardList::Row& row) = 0;

 private:
  void onDetails(const std::string& reply);

  // The rows in reply order; each is a child of the prize area, which keeps it.
  std::vector<HallEventPrizeRow*> rows_;
};

class HallEventItem2 : public HallEventRowsPage {
 public:
  static constexpr const char* kClassName = "HallEventItem2";
  static constexpr const char* kLayout = "ccbi/panel/HallEvent/HallEventItem2.ccbi";

  static HallEventItem2* showUI(const engine::Size& size);

 protected:
  HallEventPrizeRow* createRow(const engine::Size& size, const hallevent::RewardList::Row& row) override;
};

class HallEventItem3 : public HallEventRowsPage {
 public:
  static constexpr const char* kClassName = "HallEventItem3";
  static constexpr const char* kLayout = "ccbi/panel/HallEvent/HallEventItem3.ccbi";
  static constexpr const char* kShareReport = "11205";
  static constexpr const char* kShareObject = "SDKPlusRealization";
  static constexpr const char* kShareMethod = "sendShare";
  static constexpr const char* kShareSignature = "(Ljava/lang/String;)V";
  // The platform whose build offers all four share targets.
  static constexpr const char* kAllTargetsPlatform = "21451";
  static constexpr int kTargets = 4;

  ~HallEventItem3() override;
  static HallEventItem3* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Shows the targets the platform offers and places them and the panel.
  void refreshShareUI();
  // The share button toggles the panel; target k closes it and shares with type k + 1.
  void onButtonClick(engine::Object* sender, int controlEvent);
  // Hands the share to the Java layer and, once it was handed over, reports it ("11205").
  void sendShare(int32_t type);

  ControlButtonBase* getShareButton() const { return shareBtn_; }
  engine::Node* getShareNode() const { return shareNode_; }
  engine::NineSliceSprite* getShareBackground() const { return shareToBg_; }
  ControlButtonBase* getTarget(int k) const { return k >= 0 && k < kTargets ? targets_[k] : nullptr; }

 protected:
  HallEventPrizeRow* createRow(const engine::Size& size, const hallevent::RewardList::Row& row) override;

 private:
  // Whether the share went to the Java layer's share object.
  static bool handToJava(const std::string& text);

  ControlButtonBase* shareBtn_ = nullptr;
  engine::Node* shareNode_ = nullptr;
  engine::NineSliceSprite* shareToBg_ = nullptr;
  engine::Label* shareToLabel_ = nullptr;
  ControlButtonBase* targets_[kTargets] = {};
  engine::RefPtr<engine::TouchListener> panelListener_;
};

class HallEventItem1Loader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
class HallEventItem2Loader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
class HallEventItem3Loader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
