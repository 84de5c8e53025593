#pragma once
// The sell and buy count dialog, a fixed message box. In buy mode (2), opened
// by the unit assembly and refit screens for a material the player lacks, it
// starts at the item's count (the shortfall), prices it from the item table
// (diamonds, else crystal, else gold) and on a confirmed purchase ("10906")
// announces "event_Update_SoldierAssemble" and "event_Update_SoldierModified"
// so those screens re-read their counts. The count editing and the selling
// road belong to the backpack's materials page.
#include <cstdint>
#include <string>

#include "Common/component/CurrencyLabel.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "info/ItemData.h"

namespace engine {
class EditBox;
class Label;
class Node;
}  // namespace engine
class ControlButtonBase;

class SellItemUI : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static constexpr const char* kClassName = "SellItemUI";
  static constexpr const char* kLayout = "ccbi/panel/HallBackPackUI/SellItemUI.ccbi";
  static constexpr int kViewId = 43;
  static constexpr int kSellMode = 1;
  static constexpr int kBuyMode = 2;
  static constexpr const char* kBuyRequest = "10906";
  static constexpr const char* kAssembleEvent = "event_Update_SoldierAssemble";
  static constexpr const char* kModifiedEvent = "event_Update_SoldierModified";

  // The dialog for the item, unpushed; `owned` is the player's count of it.
  static SellItemUI* showUI(ItemData item, int owned, int mode);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setinfo();
  void setTotalPrice();
  void sellFun(engine::Object* sender, int controlEvent);
  void requestBuy();
  // The purchase went through.
  void onBuyData(const std::string& reply);

  int16_t getCount() const { return count_; }
  const _CurrencyLabelData& getTotal() const { return total_; }

 private:
  ItemData item_;
  int mode_ = kSellMode;
  int16_t owned_ = 0;
  int16_t count_ = 1;
  int32_t unitPrice_ = 0;
  _CurrencyLabelData total_;

  engine::Node* contentNode_ = nullptr;
  engine::Label* repertory_ = nullptr;
  engine::Label* priceLabel_ = nullptr;
  CurrencyLabel* coinLabel_ = nullptr;
  engine::Node* numNode_ = nullptr;
  ControlButtonBase* reductionBtn_ = nullptr;
  ControlButtonBase* addBtn_ = nullptr;
  ControlButtonBase* sellBtn_ = nullptr;
  engine::EditBox* countBox_ = nullptr;
};

class SellItemUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
