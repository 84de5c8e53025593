#pragma once
// The sell and buy count dialog, a fixed message box. In sell mode (1),
// opened by the backpack's materials page, the count runs from 1 up to the
// owned number and a confirmed sale ("10604") announces "ui_update_itemlist"
// with the item and the number sold. In buy mode (2), opened by the unit
// assembly and refit screens for a material the player lacks, it runs from 1
// to 100 and starts at the item's count (the shortfall) held to that range,
// prices it from the item table (diamonds, else crystal, else gold) and on a
// confirmed purchase ("10906") announces "event_Update_SoldierAssemble" and
// "event_Update_SoldierModified" so those screens re-read their counts. The
// confirm button does nothing while the dialog's request is on its way, so a
// second press never sells or buys twice.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Common/component/CurrencyLabel.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "engine/widgets/EditBox.h"
#include "info/ItemData.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class ControlButtonBase;

class SellItemUI : public BaseView,
                   public engine::LayoutMemberAssigner,
                   public engine::LayoutNodeLoadedListener,
                   public engine::EditBoxDelegate {
 public:
  // The user data of "ui_update_itemlist": the item sold and how many.
  struct SoldItemRecord {
    ItemData item;
    int16_t count = 0;
  };

  static constexpr const char* kClassName = "SellItemUI";
  static constexpr const char* kLayout = "ccbi/panel/HallBackPackUI/SellItemUI.ccbi";
  static constexpr int kViewId = 43;
  static constexpr int kSellMode = 1;
  static constexpr int kBuyMode = 2;
  static constexpr const char* kSellRequest = "10604";
  static constexpr const char* kBuyRequest = "10906";
  static constexpr const char* kSoldEvent = "ui_update_itemlist";
  static constexpr int16_t kBuyLimit = 100;
  static constexpr const char* kAssembleEvent = "event_Update_SoldierAssemble";
  static constexpr const char* kModifiedEvent = "event_Update_SoldierModified";

  // The dialog for the item, unpushed; `owned` is the player's count of it
  // (held to the count's 16-bit range, so a large stack stays a positive limit).
  static SellItemUI* showUI(ItemData item, int32_t owned, int mode);

  bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
  void onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) override;

  void setinfo();
  void setTotalPrice();
  void onAddClicked(engine::Object* sender, int controlEvent);
  void sellFun(engine::Object* sender, int controlEvent);
  void requestBuy();
  // The sale went through.
  void onHaveData(const std::string& reply);
  // The purchase went through.
  void onBuyData(const std::string& reply);

  void editBoxReturn(engine::EditBox*) override {}
  void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
  void editBoxEditingDidEndWithAction(engine::EditBox* box, EndAction action) override;

  int16_t getCount() const { return count_; }
  int16_t getOwned() const { return owned_; }
  bool isRequestPending() const { return gate_.pending(); }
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
  // "10604" or "10906" one at a time; every end of the request (a refusal or
  // a lost reply too) frees the button again.
  GameRequestGate gate_;

  int32_t readCount() const;
  // The box's number held to the count's range.
  int16_t countInBox() const;
};

class SellItemUILoader : public engine::LayerLoader {
 public:
  engine::Node* createNode() const override;
};
