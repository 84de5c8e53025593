/*
 * Lets the player choose a count, shows the total price and sends a sale or a purchase, depending
 * on mode_. showUI loads the layout, fills in the item, mode and limits, and then calls setinfo,
 * which needs those fields to choose the currency and unit price. From then on the buttons and the
 * edit box both write count_ and call setTotalPrice to refresh the total and the confirm button.
 * Confirming sends a request through gate_, and the reply handler announces the result by event
 * before closing the dialog.
 */
#include "ui/Panels/hallUI/HallBackPackUI/SellItemUI.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/MessageTip.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/render/Color4B.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/EditBox.h"
#include "foundation/CFGItem.h"
#include "info/BackpackInfo.h"
#include "foundation/LanguageManager.h"
#include "network/Model.h"
#include "network/SoundManager.h"

namespace {

const engine::Color3B kInfoColour{165, 188, 228};
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kButtonShadow{124, 75, 22};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color4B kCountColour{135, 151, 180, 255};
const engine::Size kDialogSize{869.0f, 480.0f};
constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";
// These go into total_.id, the same field that takes the store's coinType in setinfo, so they have
// to follow the same numbering.
constexpr int kCoinDiamond = 1;
constexpr int kCoinCrystal = 2;
constexpr int kCoinGold = 3;

std::string language(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

void style(engine::Label* label, int size, engine::Color3B fill) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, definition, false, kBlack, 0);
}

}  // namespace

SellItemUI* SellItemUI::showUI(ItemData item, int32_t owned, int mode) {
  const std::string title = language(mode == kBuyMode ? "sellitem2" : "sellitem1");
  const BaseViewOption option = BaseViewOption::FixedMsgBox(kViewId, title, kDialogSize, false, true);
  auto* dialog = dynamic_cast<SellItemUI*>(
      PopUpViewManager::instance(true)->LoadBaseViewWithOptions(kClassName, kLayout, new SellItemUILoader(), option));
  if (!dialog) return nullptr;
  // The item is moved in first, so the code below reads dialog->item_ and no longer the parameter,
  // whose contents are unspecified after the move.
  dialog->item_ = std::move(item);
  dialog->mode_ = mode;
  // The caller's shortfall starts the count, held to the dialog's own steps (1 to 100).
  if (mode == kBuyMode) dialog->count_ = static_cast<int16_t>(std::clamp<int32_t>(dialog->item_.count, 1, kBuyLimit));
  // Clamping before the narrowing cast matters: 40000 becomes 32767, whereas a bare cast would
  // wrap to -25536 and make the sell limit negative.
  dialog->owned_ = static_cast<int16_t>(
      std::clamp<int32_t>(owned, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
  dialog->setinfo();
  return dialog;
}

bool SellItemUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "content_node", engine::Node, contentNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRepertory", engine::Label, repertory_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "price_label", engine::Label, priceLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_coinLabel", CurrencyLabel, coinLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNumNode", engine::Node, numNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pReductionBtn", ControlButtonBase, reductionBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pAddBtn", ControlButtonBase, addBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sellBtn", ControlButtonBase, sellBtn_);
  return false;
}

void SellItemUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  style(repertory_, 28, kInfoColour);
  style(priceLabel_, 28, kInfoColour);
  if (priceLabel_) priceLabel_->setString(language("itemTotalCost"));
  if (sellBtn_) {
    sellBtn_->setTitle(language("itemsell1"));
    if (engine::Label* title = sellBtn_->getTitleLabel()) {
      engine::FontDefinition definition = createStrokeByArgs(36, kWhite, false, kBlack, false);
      setLabelStyle(title, definition, true, kButtonShadow, 1);
    }
    sellBtn_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { sellFun(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  // Both buttons share one handler, which tells them apart by comparing the sender with addBtn_.
  for (ControlButtonBase* button : {addBtn_, reductionBtn_}) {
    if (!button) continue;
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onAddClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  // The edit box is created here and not bound from the layout, so it exists only if numNode_
  // does. Its width leaves out 10 units and is held at 0, so a very narrow node does not give a
  // negative size.
  if (numNode_) {
    engine::Size size = numNode_->getContentSize();
    size.width = std::max(0.0f, size.width - 10.0f);
    countBox_ = engine::EditBox::create(size, engine::NineSliceSprite::create());
    countBox_->setFont(kFont, 25);
    countBox_->setFontColor(kCountColour);
    countBox_->setInputMode(engine::EditBox::InputMode::Numeric);
    countBox_->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    countBox_->setReturnType(engine::EditBox::KeyboardReturnType::Done);
    countBox_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    countBox_->setPosition(engine::Vec2(0.0f, 0.0f));
    countBox_->setDelegate(this);
    numNode_->addChild(countBox_);
  }
}

void SellItemUI::setinfo() {
  item_.showCount = false;
  if (repertory_) repertory_->setString(language("itemNum") + std::to_string(owned_));
  if (countBox_) countBox_->setText(std::to_string(count_));
  // The sell price is set up in either mode. Buy mode then overwrites the currency and unit price
  // and works out the total again, so the second setTotalPrice call is the one that counts there.
  const CoinPrice sell = BackpackInfo::instance(true)->getSellCoinType(item_.id);
  total_.id = sell.coinType;
  unitPrice_ = sell.amount;
  setTotalPrice();
  if (mode_ != kBuyMode) return;
  if (sellBtn_) sellBtn_->setTitle(language("itemsell2"));
  const CFGItem* row = CFGItem::getConfig(item_.id);
  const int diamonds = row ? row->buyDiamond : 0;
  const int crystal = row ? row->buyCrystal : 0;
  // The first price above zero wins, in the order diamonds, crystal, gold. With 0 diamonds and 5
  // crystal, three items cost 15 crystal. An item with no table row ends up in gold at a price of
  // 0.
  if (diamonds > 0) {
    total_.id = kCoinDiamond;
    unitPrice_ = diamonds;
  } else if (crystal > 0) {
    total_.id = kCoinCrystal;
    unitPrice_ = crystal;
  } else {
    total_.id = kCoinGold;
    unitPrice_ = row ? row->buyGold : 0;
  }
  setTotalPrice();
}

void SellItemUI::setTotalPrice() {
  total_.checkEnough = false;
  total_.amount = static_cast<int32_t>(count_) * unitPrice_;
  if (coinLabel_) coinLabel_->setData(total_);
  if (sellBtn_) {
    // A count of 0 is possible while the player has emptied the box, so the button is disabled and
    // greyed until there is at least one item to trade.
    sellBtn_->setEnabled(count_ > 0);
    sellBtn_->setGreyState(count_ < 1);
  }
}

int32_t SellItemUI::readCount() const {
  // Digits up to the first other character; none read as 0.
  const std::string& text = countBox_ ? countBox_->getText() : std::string();
  int64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    // The value is capped at each digit, so a very long number stays at 2147483647 and the next
    // multiplication by 10 still fits in 64 bits.
    value = std::min<int64_t>(value * 10 + (c - '0'), std::numeric_limits<int32_t>::max());
  }
  return static_cast<int32_t>(value);
}

int16_t SellItemUI::countInBox() const {
  // readCount never returns a negative number, so only the upper end needs holding: 70000 becomes
  // 32767 and does not wrap in the cast.
  return static_cast<int16_t>(std::min<int32_t>(readCount(), std::numeric_limits<int16_t>::max()));
}

void SellItemUI::onAddClicked(engine::Object* sender, int) {
  // The box is read first so that a step starts from the number it shows. When selling with 5
  // owned, 4 steps up to 5 and a further press shows the error; when buying, presses at 100 change
  // nothing. The other button stops at 1.
  count_ = countInBox();
  if (sender == addBtn_) {
    if (mode_ == kSellMode) {
      if (owned_ <= count_) {
        MessageTip::addShowErrorTip(language("hallBackPack_sellErrorTip1").c_str(), 1, 2.0f);
        return;
      }
      ++count_;
    } else if (count_ < kBuyLimit) {
      ++count_;
    }
  } else if (count_ > 1) {
    --count_;
  }
  if (countBox_) countBox_->setText(std::to_string(count_));
  setTotalPrice();
}

void SellItemUI::editBoxTextChanged(engine::EditBox* box, const std::string& text) {
  if (!box) return;
  if (!text.empty()) {
    std::string cleaned = text;
    // Dots are stripped rather than ending the number, so "3.5" turns into "35". The box is
    // rewritten only if something was removed.
    cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), '.'), cleaned.end());
    if (cleaned != text) box->setText(cleaned);
  }
  // The limits are tested on the 32-bit value, before it is narrowed for count_. When buying, 250
  // is replaced by 100 with a tip; when selling, a number above owned_ is replaced by owned_.
  const int32_t value = readCount();
  if (mode_ == kSellMode && value > owned_) {
    box->setText(std::to_string(owned_));
    MessageTip::addShowErrorTip(language("hallBackPack_sellErrorTip1").c_str(), 1, 2.0f);
  } else if (mode_ != kSellMode && value > kBuyLimit) {
    box->setText(std::to_string(kBuyLimit));
    MessageTip::addShowErrorTip(language("hallBackPack_sellErrorTip2").c_str(), 1, 2.0f);
  }
  count_ = countInBox();
  setTotalPrice();
}

void SellItemUI::editBoxEditingDidEndWithAction(engine::EditBox* box, EndAction) {
  if (!box) return;
  // An empty box or a 0 is tolerated while typing, so the player can clear it and start again, but
  // becomes 1 once editing ends.
  if (readCount() < 1) box->setText("1");
  count_ = countInBox();
  setTotalPrice();
}

void SellItemUI::sellFun(engine::Object*, int) {
  if (gate_.pending()) return;
  if (mode_ == kSellMode) {
    // Selling item 12 three times over sends {"IID":12,"SN":3}. A purchase uses the key N for the
    // count instead.
    const std::string body =
        "{\"IID\":" + std::to_string(item_.id) + ",\"SN\":" + std::to_string(static_cast<int>(count_)) + "}";
    gate_.send(this, kSellRequest, body, [this](const std::string& reply) { onHaveData(reply); });
    return;
  }
  if (PopUpViewManager::haveEnoughCurrency(total_.id, total_.amount, true, [this] { requestBuy(); })) requestBuy();
}

void SellItemUI::requestBuy() {
  // This method is reached both directly from sellFun and through the callback given to the
  // currency check, so it tests the gate itself and a second arrival sends nothing while the first
  // request is under way.
  if (gate_.pending()) return;
  const std::string body =
      "{\"IID\":" + std::to_string(item_.id) + ",\"N\":" + std::to_string(static_cast<int>(count_)) + "}";
  gate_.send(this, kBuyRequest, body, [this](const std::string& reply) { onBuyData(reply); });
}

void SellItemUI::onHaveData(const std::string&) {
  SoundManager::instance(true)->playSystemSound("backpackSell", kSoundTypeHallEffect, 0, false);
  // The record lives on this method's stack, so a listener must read it during the dispatch and
  // not keep the pointer. Closing the dialog comes last, after which no member is touched.
  SoldItemRecord record{item_, count_};
  record.item.showCount = false;
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kSoldEvent, &record);
  popSelfFromViewStack();
}

void SellItemUI::onBuyData(const std::string&) {
  SoundManager::instance(true)->playSystemSound("buySuccess", kSoundTypeHallEffect, 0, false);
  MessageTip::addShowNormalTip(language("BuyTip").c_str(), 1, 2.0f);
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  // These two events carry no data; they just tell their listeners that the counts have changed.
  // kSoldEvent is not sent for a purchase, because its listener would take the number off the
  // store.
  events->dispatchCustomEvent(kAssembleEvent);
  events->dispatchCustomEvent(kModifiedEvent);
  popSelfFromViewStack();
}

// showUI casts the loaded node to SellItemUI, so this loader has to create that class or the cast
// gives null.
engine::Node* SellItemUILoader::createNode() const { return engine::createAutoreleased<SellItemUI>(); }
