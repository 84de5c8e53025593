#include "ui/Panels/hallUI/HallBackPackUI/SellItemUI.h"

#include <algorithm>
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

SellItemUI* SellItemUI::showUI(ItemData item, int owned, int mode) {
  const std::string title = language(mode == kBuyMode ? "sellitem2" : "sellitem1");
  const BaseViewOption option = BaseViewOption::FixedMsgBox(kViewId, title, kDialogSize, false, true);
  auto* dialog = dynamic_cast<SellItemUI*>(
      PopUpViewManager::instance(true)->LoadBaseViewWithOptions(kClassName, kLayout, new SellItemUILoader(), option));
  if (!dialog) return nullptr;
  dialog->item_ = std::move(item);
  dialog->mode_ = mode;
  if (mode == kBuyMode) dialog->count_ = static_cast<int16_t>(dialog->item_.count);
  dialog->owned_ = static_cast<int16_t>(owned);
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
    numNode_->addChild(countBox_);
  }
}

void SellItemUI::setinfo() {
  item_.showCount = false;
  if (repertory_) repertory_->setString(language("itemNum") + std::to_string(owned_));
  if (countBox_) countBox_->setText(std::to_string(count_));
  if (mode_ != kBuyMode) {
    setTotalPrice();
    return;
  }
  if (sellBtn_) sellBtn_->setTitle(language("itemsell2"));
  const CFGItem* row = CFGItem::getConfig(item_.id);
  const int diamonds = row ? row->buyDiamond : 0;
  const int crystal = row ? row->buyCrystal : 0;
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
    sellBtn_->setEnabled(count_ > 0);
    sellBtn_->setGreyState(count_ < 1);
  }
}

void SellItemUI::sellFun(engine::Object*, int) {
  // Selling is the materials page's road; this dialog only buys.
  if (mode_ == kSellMode) return;
  if (PopUpViewManager::haveEnoughCurrency(total_.id, total_.amount, true, [this] { requestBuy(); })) requestBuy();
}

void SellItemUI::requestBuy() {
  const std::string body =
      "{\"IID\":" + std::to_string(item_.id) + ",\"N\":" + std::to_string(static_cast<int>(count_)) + "}";
  Model::RequestWithCallBack(
      this, kBuyRequest, body, [this](std::string reply) { onBuyData(reply); }, Model::SYNC_NONE);
}

void SellItemUI::onBuyData(const std::string&) {
  SoundManager::instance(true)->playSystemSound("buySuccess", kSoundTypeHallEffect, 0, false);
  MessageTip::addShowNormalTip(language("BuyTip").c_str(), 1, 2.0f);
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  events->dispatchCustomEvent(kAssembleEvent);
  events->dispatchCustomEvent(kModifiedEvent);
  popSelfFromViewStack();
}

engine::Node* SellItemUILoader::createNode() const { return engine::createAutoreleased<SellItemUI>(); }
