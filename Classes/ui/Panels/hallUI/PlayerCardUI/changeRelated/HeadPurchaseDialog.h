#pragma once
// What the buy-head and frame activation dialogs share: a fixed popup with a
// price (`CurrencyLabel` "m_coinLabel") and a buy button that checks the
// player's currency, sends one purchase and, on success, announces the
// bought entry ("event_hall_buy_head"), shows the dialog's toast and closes.
// The button is off while the purchase is on its way, so a second tap never
// sends a second purchase.
#include <cstdint>
#include <string>

#include "Common/viewCorrelation/BaseView.h"
#include "engine/layout/LayoutMemberAssigner.h"
#include "engine/layout/LayoutNodeLoadedListener.h"
#include "ui/Panels/hallUI/GameRequestGate.h"

namespace engine {
class Label;
}  // namespace engine

class ControlButtonBase;
class CurrencyLabel;

class HeadPurchaseDialog : public BaseView, public engine::LayoutMemberAssigner, public engine::LayoutNodeLoadedListener {
 public:
  static const engine::Size kSize;

  ControlButtonBase* getBuyButton() const { return button_; }
  CurrencyLabel* getCoinLabel() const { return m_coinLabel; }
  bool isPurchasePending() const { return gate_.pending(); }

  void toTouchButton(engine::Object* sender, int event);
  void sureBuy();

 protected:
  // What differs between the dialogs.
  struct Purchase {
    const char* request;
    std::string body;
    const char* successKey;
    int16_t boughtType;
    int32_t boughtId;
  };
  HeadPurchaseDialog();
  virtual Purchase purchase() const = 0;
  // Styles the bound button (hidden until a price is set) and the captions with their keys.
  void prepare(std::initializer_list<std::pair<engine::Label*, const char*>> captions);
  // Shows the price and the buy button.
  void setPrice(int32_t coinType, int32_t amount);
  bool assignShared(engine::Object* target, const char* memberName, engine::Node* node, const char* buttonMember);

  CurrencyLabel* m_coinLabel = nullptr;

 private:
  void onBought(int16_t type, int32_t id, const char* successKey);

  ControlButtonBase* button_ = nullptr;
  GameRequestGate gate_;
};
