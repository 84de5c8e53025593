#pragma once
// The drawing-design page of the backpack (tab 1): the designs still open
// in one of three unit tabs, the selected one's icon, name, armour and
// battle values, its price and research time, and the one research of the
// account: started ("20004"), hastened at once for diamonds ("20006"), or
// cancelled after a confirm box ("20005"). The hall keeps the count-down
// and announces the seconds left; the page follows it, and a research that
// ends adds its drawing and moves the page to the tab that still offers
// something. One research action at a time: a start, hasten or cancel
// pressed while one is on its way does nothing (a second one could pay
// twice); any end of the action lets the next one go.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/component/CollectionView.h"
#include "Common/component/TabEvent.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/CFGUnitPack.h"
#include "foundation/EventAutoManager.h"
#include "info/ItemData.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class CustomEvent;
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine
class BaseButton;
class CollectionViewCommonItem;
class ControlButtonBase;
class CurrencyLabel;
class EfRichText;
class ListNullTip;
class TimeLabel;

namespace drawingdesign {

// The bar's percentage: seconds left × 100 / research time, full for a
// research time of 0 or less (no division by zero).
int progressPercent(int32_t secondsLeft, int32_t designTime);

// What the attribute rows show of a unit: the category, armour and splash
// texts' language keys (splash empty: its row hidden) and the six values.
struct Attributes {
  std::string categoryKey;
  std::string armourKey;
  std::string splashKey;
  std::string values[6];
};
// Empty for a unit type missing from the unit table.
std::optional<Attributes> attributesOf(int32_t unitType);

}  // namespace drawingdesign

class DrawingDesignUI : public BaseView,
                        public engine::LayoutMemberAssigner,
                        public engine::LayoutNodeLoadedListener,
                        public CollectionViewDataSource,
                        public CollectionViewDelegate,
                        public TabViewCenterCellListener,
                        public EventAutoManager {
 public:
  static constexpr const char* kClassName = "DrawingDesignUI";
  static constexpr const char* kLayout = "ccbi/panel/HallBackPackUI/DrawingDesignUI.ccbi";
  static constexpr const char* kInfoRequest = "20003";
  static constexpr const char* kStartRequest = "20004";
  static constexpr const char* kCancelRequest = "20005";
  static constexpr const char* kHastenRequest = "20006";

  // The page at the host's content size, opening at `drawingId` (0 none); not on the stack.
  static DrawingDesignUI* showUI(const engine::Size& size, int32_t drawingId);

  DrawingDesignUI();

  void selectMenuWithTabs(const std::vector<int>& tabs, void* data) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  engine::Size itemSizeForTable(CollectionView* view) override;
  CollectionViewItem* CollectionItemAtIndex(CollectionView* view, int index) override;
  int numberOfItemsInCollectionView(CollectionView* view) override;
  void collectionItemTouched(CollectionView* view, CollectionViewItem* item) override;
  void onSwitchToMySelf(TabEvent* event) override;

  void setSoldierList(int16_t tab);
  void showDetailInfo();
  void showUnitAttribute(int32_t unitType);
  // Loops the designing effect's frames on the sprite, its own actions stopped first.
  void showDrawingDesignEffect(engine::Sprite* sprite);
  void timeCount(engine::CustomEvent* event);
  void startDesignHandle();
  void toRequestDrawingDesign();
  void toTouchCancel();
  void toTouchQuicken();
  void toTouchDetailsButton();
  void onHaveData(const std::string& reply);
  void onDrawingDesign(const std::string& reply);
  void onCancelDrawingDesign(const std::string& reply);
  void onQuickenDrawingDesign(const std::string& reply);

  int16_t getCurrentTab() const { return currentTab_; }
  int32_t getTargetDrawingId() const { return targetDrawingId_; }
  int32_t getSelectedDrawingId() const { return selectedDrawingId_; }
  const std::vector<CFGUnitPack>& getPacks() const { return packs_; }
  engine::ProgressTimer* getProgressBar() const { return progressBar_; }
  CollectionView* getCollectionView() const { return collection_; }

 private:
  void request(const char* func, const std::string& body, void (DrawingDesignUI::*handler)(const std::string&));
  // A start, hasten or cancel, through the research gate.
  void act(const char* func, const std::string& body, void (DrawingDesignUI::*handler)(const std::string&));
  void selectIndex(int index);
  // The research ended (hastened, cancelled): the hall's count-down stopped and the tab filled again.
  void endResearch();

  GameRequestGate researchGate_;
  int16_t currentTab_ = 0;
  int32_t targetDrawingId_ = 0;
  std::vector<CFGUnitPack> packs_;
  std::vector<ItemData> cells_;
  int selectedIndex_ = 0;
  int32_t selectedDrawingId_ = 0;
  CollectionViewCommonItem* selectedCell_ = nullptr;
  engine::ProgressTimer* progressBar_ = nullptr;
  EfRichText* timeText_ = nullptr;

  engine::Node* m_baseNode = nullptr;
  engine::Node* m_contentList = nullptr;
  TabView* m_menuTab = nullptr;
  BaseButton* m_tabButtons[3] = {nullptr, nullptr, nullptr};
  engine::Node* m_detailNode = nullptr;
  engine::Sprite* m_detailIcon = nullptr;
  engine::Label* m_detailName = nullptr;
  engine::Label* m_costCaption = nullptr;
  engine::Label* m_timeCaption = nullptr;
  engine::Label* m_retainCaption = nullptr;
  engine::Label* m_detailTip = nullptr;
  ControlButtonBase* m_startBtn = nullptr;
  engine::Node* m_detailLabelNode = nullptr;
  engine::Node* m_jiasuNode = nullptr;
  engine::Node* m_nameNode = nullptr;
  ListNullTip* m_listNullTip = nullptr;
  engine::Node* m_progressBarNode = nullptr;
  engine::Node* m_progressLightNode = nullptr;
  engine::Sprite* m_progressLight = nullptr;
  ControlButtonBase* m_cancelBtn = nullptr;
  ControlButtonBase* m_jiasuBtn = nullptr;
  ControlButtonBase* m_detailsBtn = nullptr;
  CurrencyLabel* m_coinLabel = nullptr;
  CurrencyLabel* m_jiasuCoinLabel = nullptr;
  TimeLabel* m_timeLabel = nullptr;
  engine::Node* m_richTextNode = nullptr;
  engine::Node* m_labelsNode = nullptr;
  engine::Label* m_values[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  engine::Label* m_attributes[3] = {nullptr, nullptr, nullptr};
  CollectionView* collection_ = nullptr;
};

class DrawingDesignUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
