#pragma once
// The reward rows of the event pages: a strip of item icons for what the
// reward gives, a line about its condition and either the receive button or
// the received mark. The state comes from the server alone (0 not yet met:
// greyed, disabled button; 1 ready; 2 received). Receiving sends the row's
// request with {"ID": id} and lets a refused reply reach the row: an accepted
// one shows the row's awards in the award box, and either way the events
// window is asked to reload, which rebuilds the row with the server's state.
// The request's target is the row, so a reply after the row has gone reaches
// nothing. A reward is received once at a time: a press while its request is
// on its way sends nothing (a second one could grant it twice and shows a
// second box); any end of the request (the answer, a refusal, a time-out, a
// cut link) lets the next press send.
//   HallEventPrizeCell   the hour-window reward of a kind 1 page ("11402")
//   HallEventPrizeCell2  a progress reward of a kind 3 page ("11203")
//   HallEventPrizeCell3  a share or download reward of a kind 4 page ("11203")
#include <cstdint>
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/CommonAwardInfo.h"
#include "info/ItemData.h"
#include "ui/Panels/hallUI/GameRequestGate.h"
#include "ui/Panels/hallUI/HallEvent/EventReplies.h"

class ControlButtonBase;
namespace engine {
class Label;
}

// What the three rows share.
class HallEventPrizeRow : public BaseView,
                          public engine::LayoutMemberAssigner,
                          public engine::LayoutNodeLoadedListener,
                          public CollectionViewDataSource,
                          public CollectionViewDelegate {
 public:
  static constexpr float kRowHeight = 154.0f;
  static constexpr int16_t kAwardBoxType = 5;
  static constexpr const char* kEventsChanged = hallevent::kEventsChanged;

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Applies the state table; another state leaves the parts as they are.
  void switchState(int32_t state);
  // The receive button's touch that ends inside it: sends the row's request.
  void onButtonClick(engine::Object* sender, int controlEvent);
  // The receive request's reply, accepted or refused.
  void onRewardData(const std::string& reply);

  // The icon strip.
  int numberOfItemsInCollectionView(CollectionView* view) override;
  engine::Size itemSizeForTable(CollectionView* view) override;
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override;
  void collectionItemTouched(CollectionView* view, CollectionViewItem* item) override;

  int32_t getRewardId() const { return rewardId_; }
  int32_t getState() const { return state_; }
  const std::vector<ItemData>& getIcons() const { return icons_; }
  engine::Node* getHasNode() const { return hasNode_; }
  engine::Node* getHadNode() const { return hadNode_; }
  ControlButtonBase* getGetButton() const { return getBtn_; }
  engine::Label* getConditionLabel() const { return timeLabel_; }
  CollectionView* getStrip() const { return strip_; }

 protected:
  explicit HallEventPrizeRow(const char* receiveRequest) : receiveRequest_(receiveRequest) {}

  // Keeps the id and state, reads the awards of `json`, sets the condition
  // text (`conditionText`), switches to the state and reloads the strip.
  void setRow(int32_t id, int32_t state, const std::string& json);
  // The condition text once the JSON is read; false keeps the label as it is.
  virtual bool conditionText(const hallevent::RowContent& content, std::string& text) const = 0;
  // Runs first in every state switch.
  virtual void beforeSwitch() {}
  void setCondition(const std::string& text);

 private:
  const char* receiveRequest_;
  GameRequestGate receiveGate_;
  int32_t rewardId_ = 0;
  int32_t state_ = -1;
  std::vector<CommonAwardInfo> awards_;
  std::vector<ItemData> icons_;
  engine::Node* hasNode_ = nullptr;
  ControlButtonBase* getBtn_ = nullptr;
  engine::Label* timeLabel_ = nullptr;
  engine::Node* hadNode_ = nullptr;
  engine::Label* hadLabel_ = nullptr;
  engine::Node* listNode_ = nullptr;
  CollectionView* strip_ = nullptr;
};

class HallEventPrizeCell : public HallEventPrizeRow {
 public:
  static constexpr const char* kClassName = "HallEventPrizeCell";
  static constexpr const char* kLayout = "ccbi/panel/HallEvent/HallEventPrizeCell.ccbi";
  static constexpr const char* kReceiveRequest = "11402";
  struct PrizeInfo {
    int32_t id = 0;         // "ID"
    int32_t state = 0;      // "S"
    int32_t startHour = 0;  // "AD"."SHOUR"
    int32_t endHour = 0;    // "AD"."EHOUR"
    std::string json;       // the page's whole "data"
  };

  HallEventPrizeCell() : HallEventPrizeRow(kReceiveRequest) {}
  static HallEventPrizeCell* showUI(const engine::Size& size);
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void setData(const PrizeInfo& info);

 protected:
  bool conditionText(const hallevent::RowContent& content, std::string& text) const override;
  void beforeSwitch() override;

 private:
  PrizeInfo info_;
};

class HallEventPrizeCell2 : public HallEventPrizeRow {
 public:
  static constexpr const char* kClassName = "HallEventPrizeCell2";
  static constexpr const char* kLayout = "ccbi/panel/HallEvent/HallEventPrizeCell2.ccbi";
  static constexpr const char* kReceiveRequest = "11203";
  struct PrizeInfo {
    int32_t id = 0;     // "ID"
    int32_t state = 0;  // "ST"
    std::string json;   // the reward's element of "L"
  };

  HallEventPrizeCell2() : HallEventPrizeRow(kReceiveRequest) {}
  static HallEventPrizeCell2* showUI(const engine::Size& size);
  void setData(const PrizeInfo& info);

 protected:
  bool conditionText(const hallevent::RowContent& content, std::string& text) const override;
};

class HallEventPrizeCell3 : public HallEventPrizeRow {
 public:
  static constexpr const char* kClassName = "HallEventPrizeCell3";
  static constexpr const char* kLayout = "ccbi/panel/HallEvent/HallEventPrizeCell3.ccbi";
  static constexpr const char* kReceiveRequest = "11203";
  using PrizeInfo = HallEventPrizeCell2::PrizeInfo;

  HallEventPrizeCell3() : HallEventPrizeRow(kReceiveRequest) {}
  static HallEventPrizeCell3* showUI(const engine::Size& size);
  void setData(const PrizeInfo& info);

 protected:
  bool conditionText(const hallevent::RowContent& content, std::string& text) const override;
};

class HallEventPrizeCellLoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
class HallEventPrizeCell2Loader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
class HallEventPrizeCell3Loader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
