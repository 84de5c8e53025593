#pragma once
// The page of three mall tabs: the real-money diamond offers, the gold offers
// and the item shop, each a list of rows of three offer cells. The item shop
// asks the game server for its goods ("10902") each time its tab is chosen,
// shows how many purchases the rules allow and counts down to the end of the
// goods' period; at the end it asks the mall window, once, to load its goods
// again. Touched offers are the mall window's to buy.
#include "Common/component/TabEvent.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/ItemTypes.h"

namespace engine {
class Label;
}  // namespace engine

class HallMallCoinList;

class HallMallItemUI : public BaseView,
                       public engine::LayoutMemberAssigner,
                       public engine::LayoutNodeLoadedListener,
                       public TabViewCenterCellListener {
 public:
  static constexpr const char* kClassName = "HallMallItemUI";
  static constexpr const char* kLayout = "ccbi/panel/HallMallUI/HallMallItemUI.ccbi";
  static constexpr const char* kShopRequest = "10902";
  static constexpr int kOffersPerRow = 3;

  HallMallItemUI();
  static HallMallItemUI* showUI(const engine::Size& size);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;
  void onSwitchToMySelf(TabEvent* event) override;
  void onSwitchToOthSelf(TabEvent* event) override;

  void setItemInfo(CoinType coin, ItemType item);
  void openSchedule();
  void countTime(float dt);
  // The item shop's rows again from the catalogue's goods, after the window
  // has loaded a new set of them; other pages are left as they are.
  void refreshGoods();

  // Rows for `offers` offers: the last row holds what is left over.
  static unsigned int rowsFor(int offers);

  HallMallCoinList* getList() const { return list_; }
  bool isCountDownRunning() const { return countDownRunning_; }

 private:
  void onShopItems(const std::string& reply);
  // Rows for the goods held, or the empty-shop text naming the opening rank.
  void showGoods();
  void stopCountDown();

  HallMallCoinList* list_ = nullptr;
  engine::Node* listNode_ = nullptr;
  engine::Label* explanationLabel_ = nullptr;
  engine::Label* timeLabel_ = nullptr;
  engine::Label* listTip_ = nullptr;
  bool countDownRunning_ = false;
};

class HallMallItemUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
