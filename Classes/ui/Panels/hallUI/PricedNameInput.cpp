/*
 * Provides the steps of a paid name popup: building the box, checking the text, drawing the
 * prices, checking the balance and sending. A popup sets its rules and length counter first, since
 * checkName applies whatever is set at that moment. drawPriceLine and payWith are static and use
 * nothing but their arguments, while nameBox_, rules_, lengthCounter_ and sentName_ belong to the
 * popup. The functions do not call one another in sequence, so the popup decides the order from
 * check to payment to request.
 */
#include "ui/Panels/hallUI/PricedNameInput.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/MessageTip.h"
#include "engine/label/Label.h"
#include "engine/scene/Node.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "foundation/ItemInfo.h"

namespace {

constexpr const char* kAmountMeasureFont = "Helvetica";
constexpr float kAmountMeasureSize = 35.0f;
constexpr float kToastSeconds = 2.0f;

engine::Label* lineLabel(const std::string& text, float size, const engine::Color3B& colour) {
  engine::Label* label = engine::Label::createWithSystemFont(text, PricedNameInput::kFont, size);
  if (label) {
    label->setColor(colour);
    // The left-middle anchor is what drawPriceLine relies on: x is a part's left edge, and y is
    // the middle of the line.
    label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  }
  return label;
}

// The currency icon centred in a box as wide as the icon and as high as a
// system-font line of the amount's digits, so icons of any height sit on the
// text's middle.
engine::Node* iconBox(int32_t currency, const std::string& digits) {
  engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(PricedNameInput::currencyIcon(currency));
  // This label is measured for its height and never added to a parent.
  engine::Label* measure = engine::Label::createWithSystemFont(digits, kAmountMeasureFont, kAmountMeasureSize);
  // A null result is allowed: drawPriceLine skips it, and the amount moves up to the text before
  // it.
  if (!icon || !measure) return nullptr;
  engine::Node* box = engine::Node::create();
  box->setContentSize(engine::Size(icon->getContentSize().width, measure->getContentSize().height));
  box->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  icon->setPosition(engine::Vec2(box->getContentSize().width / 2.0f, box->getContentSize().height / 2.0f));
  box->addChild(icon);
  return box;
}

}  // namespace

// The length is counted once and passed to each rule tried; without a counter it is the size in
// bytes. Rules are tried in order, and one without a `broken` function counts as kept. With rules
// for empty, space and length in that order, "a b" returns 1 and the length rule is not tried.
int PricedNameInput::firstBrokenRule(const std::vector<Rule>& rules, const LengthCounter& length,
                                     const std::string& text) {
  const int counted = length ? length(text) : static_cast<int>(text.size());
  for (size_t i = 0; i < rules.size(); ++i) {
    if (rules[i].broken && rules[i].broken(text, counted)) return static_cast<int>(i);
  }
  return -1;
}

std::string PricedNameInput::currencyIcon(int32_t currency) {
  return getItemInfoByType(ItemTypeCoin, currency, true, false).icon;
}

// No continuation is passed to the currency check, so a shortfall ends in its prompt and false.
// Otherwise `proceed` has already run when this returns true.
bool PricedNameInput::payWith(const Fee& fee, const std::function<void()>& proceed) {
  if (!PopUpViewManager::haveEnoughCurrency(fee.currency, fee.amount, true, nullptr)) return false;
  if (proceed) proceed();
  return true;
}

engine::EditBox* PricedNameInput::buildNameBox(engine::Node* holder, const BoxLook& look) {
  if (!holder) return nullptr;
  const engine::Size size = holder->getContentSize();
  // The inset comes off the right side, because the box sits at the holder's left edge: a holder
  // 400 wide with an inset of 20 gives a box 380 wide.
  engine::EditBox* box =
      engine::EditBox::create(engine::Size(size.width - look.widthInset, size.height), engine::NineSliceSprite::create());
  if (!box) return nullptr;
  box->setDelegate(this);
  box->setFont(kFont, kBoxFontSize);
  box->setFontColor(look.textColour);
  box->setPlaceholderFont(kFont, kBoxFontSize);
  box->setPlaceholderFontColor(look.placeholderColour);
  box->setPlaceHolder(look.placeholder);
  box->setMaxLength(look.maxLength);
  box->setInputMode(engine::EditBox::InputMode::SingleLine);
  box->setReturnType(engine::EditBox::KeyboardReturnType::Done);
  box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  box->setPosition(engine::Vec2(0.0f, 0.0f));
  holder->addChild(box);
  // The holder owns the box as its child, so this pointer is valid while the holder keeps it. It
  // is set only on success; until then nameText gives an empty text.
  nameBox_ = box;
  return box;
}

std::string PricedNameInput::nameText() const { return nameBox_ ? nameBox_->getText() : std::string(); }

bool PricedNameInput::checkName(const std::string& text) const {
  const int broken = firstBrokenRule(rules_, lengthCounter_, text);
  if (broken < 0) return true;
  const Rule& rule = rules_[static_cast<size_t>(broken)];
  // A rule without a toast function still refuses the name, with an empty toast.
  const std::string toast = rule.toast ? rule.toast() : std::string();
  MessageTip::addShowErrorTip(toast.c_str(), 1, kToastSeconds);
  return false;
}

engine::Node* PricedNameInput::drawPriceLine(engine::Node* frame, const std::vector<Fee>& fees,
                                             const PriceLineLook& look) {
  if (!frame) return nullptr;
  // Clears the frame of everything, not just an earlier price line, so it should hold nothing
  // else. Redrawing therefore does not pile up rows.
  frame->removeAllChildren();
  engine::Node* row = engine::Node::create();
  row->setName(kPriceLineName);
  // Two prices give six parts: lead text, icon, amount, "or" text, icon, amount.
  std::vector<engine::Node*> parts;
  parts.push_back(lineLabel(look.leadText, look.leadSize, look.colour));
  for (size_t i = 0; i < fees.size(); ++i) {
    if (i > 0) parts.push_back(lineLabel("  " + look.orText + "  ", look.amountSize, look.colour));
    const std::string digits = std::to_string(fees[i].amount);
    parts.push_back(iconBox(fees[i].currency, digits));
    parts.push_back(lineLabel(digits, look.amountSize, look.colour));
  }
  // The first pass sets the parts side by side and finds the tallest. Parts 100, 30 and 50 wide
  // start at 0, 100 and 130 and make a row 180 wide.
  float x = 0.0f;
  float height = 0.0f;
  for (engine::Node* part : parts) {
    if (!part) continue;
    part->setPosition(engine::Vec2(x, 0.0f));
    row->addChild(part);
    x += part->getContentSize().width;
    if (part->getContentSize().height > height) height = part->getContentSize().height;
  }
  row->setContentSize(engine::Size(x, height));
  // This needs a second pass because the row's height is known only after all parts are measured.
  // With a tallest part of 44, each part's middle goes to 22.
  for (engine::Node* part : row->getChildren()) part->setPositionY(height / 2.0f);
  row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  row->setPosition(engine::Vec2(frame->getContentSize().width / 2.0f, frame->getContentSize().height / 2.0f));
  frame->addChild(row);
  return row;
}

bool PricedNameInput::sendName(const std::string& func, const std::string& name, const std::string& body,
                               std::function<void(const std::string& sentName, const std::string& reply)> onReply) {
  if (isRequestPending()) return false;
  // Copied because `name` is a reference that may not live until the reply.
  const std::string sent = name;
  if (!send(func, body, [this, sent, onReply](const std::string& reply) {
        if (onReply) onReply(sent, reply);
      })) {
    return false;
  }
  // Recorded only after the request was accepted, so a refused send leaves the earlier sent name
  // in place.
  sentName_ = sent;
  return true;
}
