#pragma once
// One priced offer of the mall: a real-money diamond offer, a gold offer or a
// shop item, with its picture, amount, bonus line and price. The layout is
// chosen by the kind of the list the cell belongs to.
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "foundation/ItemTypes.h"
#include "info/RechargeInfo.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class HallMallDiamondCellUI : public BaseView,
                              public engine::LayoutMemberAssigner,
                              public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "HallMallDiamondCellUI";
  static constexpr const char* kItemLayout = "ccbi/panel/HallMallUI/HallMallItemCellUI.ccbi";
  static constexpr const char* kGoldLayout = "ccbi/panel/HallMallUI/HallMallGoldCellUI.ccbi";
  static constexpr const char* kDiamondLayout = "ccbi/panel/HallMallUI/HallMallDiamondCellUI.ccbi";
  static constexpr const char* kSheet = "panel/hallMallUI.plist";
  static constexpr const char* kEffectSheet = "panel/hallMallEffect.plist";
  static constexpr int kSparkleTag = 55;

  // The layout for the kind: item type 2, else coin type 3 (gold), else diamonds.
  static const char* layoutFor(ItemType itemType, CoinType coinType);
  static HallMallDiamondCellUI* showUI(const engine::Size& size, ItemType itemType, CoinType coinType);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  // Fills the cell with the offer at `index` of its list; no offer hides it.
  void setRechargeItemIData(const RechargeInfo::RechargeItemInfo* offer, int index);
  // 1 diamond offer, 2 gold offer, other: shop item.
  void setLabelStyleByType(int style);

  engine::Label* getPriceLabel() const { return priceLabel_; }

 private:
  engine::Sprite* itemLogo_ = nullptr;
  engine::Sprite* doubleFlag_ = nullptr;
  engine::Sprite* currencyTypeLogo_ = nullptr;
  engine::Node* labelNode_ = nullptr;
  engine::Label* doubleLabel_ = nullptr;
  engine::Label* coinLabel_ = nullptr;
  engine::Label* unitLabel_ = nullptr;
  engine::Label* additionalLabel_ = nullptr;
  engine::Node* additionalNode_ = nullptr;
  engine::Label* priceLabel_ = nullptr;
};

class HallMallDiamondCellUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
