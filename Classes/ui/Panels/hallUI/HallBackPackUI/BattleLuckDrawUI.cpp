/*
 * Runs from layout to draw: onAssignCCBMemberVariable collects the nodes, onNodeLoaded fills in
 * placeholders and wires the buttons, and onSwitchToMySelf paints from BattleLuckDrawInfo or
 * requests the list first. That shared store is what updateUiAfterNet and onBtnClicked read, and
 * replies are written to it before the page is painted again. A press goes through drawGate_, and
 * onLuckDrawRes takes the reply. The box index 0 to 3 ties together the node arrays, the button
 * tags and the store's records.
 */
#include "ui/Panels/hallUI/HallBackPackUI/BattleLuckDrawUI.h"

#include <cstring>
#include <utility>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/LanguageManager.h"
#include "info/BattleLuckDrawInfo.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallBackPackUI/BoxOpeningReplies.h"
#include "ui/Panels/hallUI/HallBackPackUI/LuckDrawOpenAniUI.h"

namespace {

const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kTitleColour{165, 188, 228};
const engine::Color3B kPinkPrice{243, 186, 239};
const engine::Color3B kBluePrice{126, 206, 244};
const engine::Color3B kDarkShadow{34, 45, 68};
const engine::Color3B kBrownShadow{124, 75, 22};
constexpr const char* kOneDrawTitle = "battle_luck_btn_title_1";
constexpr const char* kTenDrawTitle = "battle_luck_btn_title_10";
constexpr const char* kCountTitle = "battle_luck_box_title_1";
constexpr const char* kPlainTitle = "battle_luck_box_title_2";
constexpr float kEffectFrameSeconds = 0.06f;
constexpr float kFloatSeconds = 2.0f;
constexpr float kFloatHeight = 26.0f;

std::string text(const char* key, const std::string& first) {
  return LanguageManager::instance(true)->getLanguage(key, std::vector<std::string>{first});
}

}  // namespace

void BattleLuckDrawUI::styleBoxLabel(engine::Label* label, int size, engine::Color3B colour, bool shadow) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, colour, false, kBlack, false);
  setLabelStyle(label, style, shadow, kBlack, 1);
}

// Any of the three nodes may be null; the others still get their effect.
void BattleLuckDrawUI::startBoxDecorations(engine::Sprite* aperture, engine::Sprite* star, engine::Sprite* box) {
  if (aperture) {
    if (engine::RepeatForever* loop = ActionFactory::createRepeatForever(
            kEffectSheet, "battleBoxEffect/boxAperture/%d.png", kEffectFrameSeconds, 0.0f)) {
      aperture->runAction(loop);
    }
  }
  if (star) {
    if (engine::RepeatForever* loop = ActionFactory::createRepeatForever(
            kEffectSheet, "battleBoxEffect/boxStar/%d.png", kEffectFrameSeconds, 0.0f)) {
      star->runAction(loop);
    }
  }
  if (box) {
    // MoveBy is relative, so the box floats from wherever the layout put it and is back there
    // after each 4 s round.
    box->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(kFloatSeconds, engine::Vec2(0.0f, kFloatHeight)),
                                  engine::MoveBy::create(kFloatSeconds, engine::Vec2(0.0f, -kFloatHeight))})));
  }
}

BattleLuckDrawUI* BattleLuckDrawUI::showUI(const engine::Size& size) {
  // The cast gives null when loading brings no node or one of another type.
  return dynamic_cast<BattleLuckDrawUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new BattleLuckDrawUILoader(), size));
}

// Loaded in the constructor, so the sheet is in the cache before any member is assigned.
BattleLuckDrawUI::BattleLuckDrawUI() { engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet); }

BattleLuckDrawUI::~BattleLuckDrawUI() = default;

// Numbered names are split into a prefix and one digit: "box_btn3" matches kind 3 and goes to
// buttons_[3]. None of the prefixes begins another, so their order does not matter.
bool BattleLuckDrawUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  if (target != this || !memberName) return false;
  static const char* const kPrefixes[] = {"box_title", "box_coin_icon", "box_coin_lab", "box_btn"};
  for (int kind = 0; kind < 4; ++kind) {
    const size_t length = std::strlen(kPrefixes[kind]);
    if (std::strncmp(memberName, kPrefixes[kind], length) != 0) continue;
    const char* digit = memberName + length;
    // Only a single digit from 0 to 3 at the very end passes, so "box_btn4" and "box_btn10" are
    // not taken as boxes. digit[1] is read only once digit[0] is known to be a digit, which keeps
    // the read within the string.
    if (digit[0] < '0' || digit[0] >= '0' + kBoxCount || digit[1] != '\0') continue;
    const auto box = static_cast<size_t>(digit[0] - '0');
    switch (kind) {
      case 0:
        return engine::assignLayoutMember<engine::Label>(node, titles_[box], __FILE__, __func__, __LINE__);
      case 1:
        return engine::assignLayoutMember<engine::Sprite>(node, coinIcons_[box], __FILE__, __func__, __LINE__);
      case 2:
        return engine::assignLayoutMember<engine::Label>(node, prices_[box], __FILE__, __func__, __LINE__);
      default:
        return engine::assignLayoutMember<ControlButtonBase>(node, buttons_[box], __FILE__, __func__, __LINE__);
    }
  }
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBoxSprite", engine::Sprite, boxSprite_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_boxAperture", engine::Sprite, boxAperture_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_boxStar", engine::Sprite, boxStar_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBoxLeft", engine::Node, boxLeft_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBoxRihgt", engine::Node, boxRight_);
  return false;
}

// `box` must be 0 to 3, as the array access is unchecked.
void BattleLuckDrawUI::setButtonTitle(int box, const std::string& key) {
  ControlButtonBase* button = buttons_[static_cast<size_t>(box)];
  if (!button) return;
  button->setTitle(LanguageManager::instance(true)->getLanguage(key));
  const engine::Color3B shadow = box < 2 ? kDarkShadow : kBrownShadow;
  // Each control state can have a title label of its own, so all four are styled; otherwise the
  // look could change on a press. Boxes 0 and 1 get the dark shadow, 2 and 3 the brown one.
  for (int state : {engine::Control::kStateNormal, engine::Control::kStateHighlighted,
                    engine::Control::kStateDisabled, engine::Control::kStateSelected}) {
    if (engine::Label* title = button->getTitleLabelForState(state)) {
      engine::FontDefinition style = createStrokeByArgs(40, kWhite, false, kBlack, false);
      setLabelStyle(title, style, true, shadow, 1);
    }
  }
}

// The texts set here are placeholders until the store has data: boxes 0 and 2 start as single
// draws with a count of 0, boxes 1 and 3 as ten draws.
void BattleLuckDrawUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  for (int box = 0; box < kBoxCount; ++box) {
    const auto at = static_cast<size_t>(box);
    const bool even = box % 2 == 0;
    if (engine::Label* title = titles_[at]) {
      title->setString(text(even ? kCountTitle : kPlainTitle, "0"));
      styleBoxLabel(title, 26, kTitleColour, false);
    }
    if (engine::Label* price = prices_[at]) {
      price->setString("0");
      styleBoxLabel(price, 36, box < 2 ? kPinkPrice : kBluePrice, false);
    }
    setButtonTitle(box, even ? kOneDrawTitle : kTenDrawTitle);
    if (ControlButtonBase* button = buttons_[at]) {
      // onBtnClicked reads the box index back from this tag.
      button->setTag(box);
      button->addTargetWithActionForControlEvents(
          this, [this](engine::Object* sender, int event) { onBtnClicked(sender, event); },
          engine::Control::kEventTouchUpInside);
    }
  }
  createBoxLightAni();
}

void BattleLuckDrawUI::onSwitchToMySelf(TabEvent*) {
  // The last index stands for the whole list: once box 3 is held, no request is made.
  if (BattleLuckDrawInfo::instance(true)->hasData(kBoxCount - 1)) {
    updateUiAfterNet();
    return;
  }
  // The list request goes to Model directly, so it neither waits for drawGate_ nor makes pending()
  // true. Joining the two flags yields an integer, hence the cast back.
  Model::RequestWithCallBack(
      this, kBoxListRequest, "{}", [this](const std::string& reply) { onHaveData(reply); },
      static_cast<Model::Sync>(Model::SYNC_COVER | Model::SYNC_COVER_SECOND));
}

void BattleLuckDrawUI::updateUiAfterNet() {
  const BattleLuckDrawInfo* store = BattleLuckDrawInfo::instance(true);
  // With an incomplete list the page keeps the texts it has.
  if (!store->hasData(kBoxCount - 1)) return;
  for (int box = 0; box < kBoxCount; ++box) {
    const BattleLuckDrawInfo::BattleLuckBoxInfo record = store->getInfoByIndex(box);
    const auto at = static_cast<size_t>(box);
    if (prices_[at]) prices_[at]->setString(std::to_string(record.price));
    // From 10 draws on the button shows the ten-draw title; 9 still gets the single one. The
    // record decides here, not the even or odd place used for the placeholders.
    setButtonTitle(box, record.drawTimes > 9 ? kTenDrawTitle : kOneDrawTitle);
    if (titles_[at]) {
      // A box without a count text gets the plain title with "1".
      titles_[at]->setString(record.countText.empty() ? text(kPlainTitle, "1") : text(kCountTitle, record.countText));
    }
  }
}

// The checks run from cheap to visible: a press during a draw, or on a box the store lacks, ends
// before the currency check, which needs the record's coin type and price.
void BattleLuckDrawUI::onBtnClicked(engine::Object* sender, int) {
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  const int box = button->getTag();
  if (drawGate_.pending()) return;
  const BattleLuckDrawInfo* store = BattleLuckDrawInfo::instance(true);
  if (!store->hasData(box)) return;
  const BattleLuckDrawInfo::BattleLuckBoxInfo record = store->getInfoByIndex(box);
  if (!PopUpViewManager::haveEnoughCurrency(record.coinType, record.price, true, nullptr)) return;
  // The body carries the record's box id, not the button's index: a record with id 7 sends
  // {"I":7}. No onEnd is needed, as the gate itself follows the end of the request.
  drawGate_.send(this, kDrawRequest, "{\"I\":" + std::to_string(record.boxId) + "}",
                 [this](const std::string& reply) { onLuckDrawRes(reply); }, nullptr, GameRequestGate::Server::Game,
                 Model::SYNC_COVER_SECOND);
}

// The reader's outcome is not looked at here; updateUiAfterNet checks the store itself and changes
// nothing while the last box is missing.
void BattleLuckDrawUI::onHaveData(const std::string& reply) {
  boxreplies::readLuckBoxList(reply, *BattleLuckDrawInfo::instance(true));
  updateUiAfterNet();
}

// The title and the items are handled separately: a reply with a box id but no items still
// refreshes the count, and one with items but no box id still opens the overlay. `draw` is a local
// copy, so its texts and items can be moved out.
void BattleLuckDrawUI::onLuckDrawRes(const std::string& reply) {
  boxreplies::LuckDraw draw = boxreplies::readLuckDraw(reply);
  if (!draw.hasData) return;
  if (draw.hasBoxId) {
    BattleLuckDrawInfo::instance(true)->changeDrawCount(draw.boxId, std::move(draw.countText));
    updateUiAfterNet();
  }
  if (draw.items.empty()) return;
  if (LuckDrawOpenAniUI* overlay = LuckDrawOpenAniUI::showUI()) overlay->openBoxByData(std::move(draw.items));
}

void BattleLuckDrawUI::createBoxLightAni() { startBoxDecorations(boxAperture_, boxStar_, boxSprite_); }

engine::Node* BattleLuckDrawUILoader::createNode() const { return engine::createAutoreleased<BattleLuckDrawUI>(); }
