/*
 * Carries one purchase from a tap on the buy button to the closing of the dialog, with the
 * subclass supplying the request through purchase(). The nodes are bound by assignShared, then
 * prepare styles them and setPrice reveals what can be bought. A tap enters toTouchButton, which
 * reaches sureBuy directly or through the currency check's continuation. gate_ holds the pending
 * state that blocks further taps, and onBought finishes a successful purchase.
 */
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ProfileTabs.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/HeadPurchaseDialog.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/MessageTip.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeHeadChildUI.h"

namespace {
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kButtonShadow{124, 75, 22};
const engine::Color3B kCaptionColour{165, 188, 228};

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }
}  // namespace

const engine::Size HeadPurchaseDialog::kSize{1171.0f, 634.0f};

HeadPurchaseDialog::HeadPurchaseDialog() = default;

bool HeadPurchaseDialog::assignShared(engine::Object* target, const char* memberName, engine::Node* node,
                                      const char* buttonMember) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_coinLabel", CurrencyLabel, m_coinLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, buttonMember, ControlButtonBase, button_);
  return false;
}

void HeadPurchaseDialog::prepare(std::initializer_list<std::pair<engine::Label*, const char*>> captions) {
  dressProfileButton(button_, this, "HallBuyHeadUI_buyBtn", [this] { toTouchButton(nullptr, 0); });
  // A dialog whose entry has no price never calls setPrice, so its button stays hidden.
  if (button_) button_->setVisible(false);
  for (const auto& [label, key] : captions) {
    if (!label) continue;
    engine::FontDefinition font = createStrokeByArgs(24, kCaptionColour, false, kBlack, false);
    setLabelStyle(label, font, false, kBlack, 0);
    label->setString(text(key));
  }
}

void HeadPurchaseDialog::setPrice(int32_t coinType, int32_t amount) {
  if (m_coinLabel) {
    _CurrencyLabelData price;
    price.id = coinType;
    price.amount = amount;
    price.checkEnough = false;
    m_coinLabel->setData(price);
    m_coinLabel->setVisible(true);
  }
  if (button_) button_->setVisible(true);
}

void HeadPurchaseDialog::toTouchButton(engine::Object*, int) {
  // The price is read back from the label, so the amount checked is the amount on display. Without
  // that label there is nothing to check and the tap is dropped.
  if (gate_.pending() || !m_coinLabel) return;
  if (PopUpViewManager::haveEnoughCurrency(m_coinLabel->getCurrencyId(), m_coinLabel->getAmount(), true,
                                           [this] { sureBuy(); })) {
    sureBuy();
  }
}

void HeadPurchaseDialog::sureBuy() {
  // The callbacks run after `what` is gone, so they capture copies. successKey is copied as a bare
  // pointer: a subclass must return a string that outlives the request, such as a literal.
  const Purchase what = purchase();
  const int16_t type = what.boughtType;
  const int32_t id = what.boughtId;
  const char* successKey = what.successKey;
  ControlButtonBase* button = button_;
  // The button stays off while the purchase is on its way.
  const bool sent = gate_.send(
      this, what.request, what.body, [this, type, id, successKey](const std::string&) { onBought(type, id, successKey); },
      [button] {
        if (button) button->setEnabled(true);
      });
  if (sent && button_) button_->setEnabled(false);
}

void HeadPurchaseDialog::onBought(int16_t type, int32_t id, const char* successKey) {
  // The event carries a pointer to this local, so a listener must copy what it wants to keep after
  // the dispatch.
  ChangeHeadChildUI::Bought bought{type, id};
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ChangeHeadChildUI::kBoughtEvent, &bought);
  MessageTip::addShowNormalTip(text(successKey).c_str(), 1, 2.0f);
  // Closing comes last because nothing of this dialog is needed after it.
  popSelfFromViewStack();
}
