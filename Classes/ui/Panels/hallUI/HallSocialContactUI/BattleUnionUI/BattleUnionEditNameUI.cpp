/*
 * Loads the rename popup, fills it from `BattleUnionInfo` and turns a press on either pay button
 * into a rename request. Loading builds the name box and calls `reload`; `onDataResponded` copies
 * limits and prices into the members that `freshUI` draws from. Both buttons go through
 * `renameWith`, which checks the name, passes the price to `payWith` and sends from its callback.
 * The stored name changes only in the reply handler, so a refused rename leaves `BattleUnionInfo`
 * as it was.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionEditNameUI.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/base/Director.h"
#include "engine/base/Integer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "info/BattleUnionInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionCreateUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinMessages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"

namespace {

using friendlook::style;
using friendlook::text;

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kGoldShadow{124, 75, 22};
const engine::Color4B kBoxColour{135, 151, 180, 255};
const engine::Color4B kPlaceholderColour{70, 75, 90, 255};
constexpr float kFeeLeadSize = 34.0f;
// Positions in `prices_`, which keeps the order of `getMcCosts`; another order there would swap
// what the two buttons charge.
constexpr size_t kDiamondEntry = 0;
constexpr size_t kCrystalEntry = 1;
constexpr int kHeaderRefresh = 1;
constexpr int kRenamed = 1;

// The title is set before the label is fetched for styling; a button without a title label is left
// unstyled.
void titleButton(ControlButtonBase* button, const char* key) {
  if (!button) return;
  button->setTitleForState(text(key), engine::Control::kStateNormal);
  if (button->getTitleLabel()) style(button->getTitleLabel(), 36, kWhite, true, kGoldShadow);
}

}  // namespace

BattleUnionEditNameUI* BattleUnionEditNameUI::createWithCCB() {
  const BaseViewOption options =
      BaseViewOption::Fixed(kViewId, text("BattleUnionModifyName_Title"), kFixedSize, false, true);
  return dynamic_cast<BattleUnionEditNameUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new BattleUnionEditNameUILoader(), options));
}

bool BattleUnionEditNameUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                      engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_guideLabel", engine::Label, m_guideLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_diamondButton", ControlButtonBase, m_diamondButton);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_crystalButton", ControlButtonBase, m_crystalButton);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_feeDescriptionFrame", engine::Node, m_feeDescriptionFrame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_textFieldFrame", engine::Node, m_textFieldFrame);
  return false;
}

engine::LayoutControlHandler BattleUnionEditNameUI::onResolveCCBCCControlSelector(engine::Object* target,
                                                                                  const char* selectorName) {
  IV_LAYOUT_CONTROL_SELECTOR(this, "onEditUnionNameWithDiamond", &BattleUnionEditNameUI::onEditUnionNameWithDiamond);
  IV_LAYOUT_CONTROL_SELECTOR(this, "onEditUnionNameWithCrystal", &BattleUnionEditNameUI::onEditUnionNameWithCrystal);
  return nullptr;
}

void BattleUnionEditNameUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  style(m_guideLabel, 30, kWhite);
  if (m_guideLabel) m_guideLabel->setString(text("BattleUnionCreate_Guide"));
  titleButton(m_diamondButton, "BattleUnionModifyName_CostDiamond");
  titleButton(m_crystalButton, "BattleUnionModifyName_CostCrystal");
  BoxLook look;
  look.textColour = kBoxColour;
  look.placeholderColour = kPlaceholderColour;
  look.placeholder = "Place Holder";
  look.maxLength = maximumLength_;
  buildNameBox(m_textFieldFrame, look);
  // `reload` comes last because `freshUI` writes into the name box, which has to be built by then.
  reload();
}

void BattleUnionEditNameUI::onDataResponded(const std::string&) {
  const BattleUnionInfo* info = BattleUnionInfo::instance(true);
  minimumLength_ = info->getNameMin();
  maximumLength_ = info->getNameMax();
  // Cleared first, so a second response replaces the prices instead of adding to them and entries
  // 0 and 1 keep their meaning.
  prices_.clear();
  for (const CommonAwardInfo& cost : info->getMcCosts()) prices_.push_back({cost.type, cost.id, cost.num});
  freshUI();
}

void BattleUnionEditNameUI::freshUI() {
  BattleUnionCreateUI::showLimitsAndPrices(*this, minimumLength_, maximumLength_, m_feeDescriptionFrame, prices_,
                                           kFeeLeadSize);
  // With one price the size is 1: 1 > 0 enables the diamond button and 1 > 1 leaves the crystal
  // button disabled. With no prices both are disabled.
  if (m_diamondButton) m_diamondButton->setEnabled(prices_.size() > kDiamondEntry);
  if (m_crystalButton) m_crystalButton->setEnabled(prices_.size() > kCrystalEntry);
  // A refresh puts the stored name back in the box, so text typed but not sent is lost.
  if (getNameBox()) getNameBox()->setText(BattleUnionInfo::instance(true)->getName());
}

bool BattleUnionEditNameUI::nothingChanged() const { return nameText() == BattleUnionInfo::instance(true)->getName(); }

bool BattleUnionEditNameUI::isValidUnionName() { return checkName(nameText()); }

void BattleUnionEditNameUI::onEditUnionNameWithDiamond(engine::Object*, int) {
  renameWith(kDiamondEntry, unionjoin::kPayDiamonds);
}

void BattleUnionEditNameUI::onEditUnionNameWithCrystal(engine::Object*, int) {
  renameWith(kCrystalEntry, unionjoin::kPayCrystal);
}

void BattleUnionEditNameUI::renameWith(size_t entry, int payment) {
  confirmOrClose([this, entry, payment] {
    // The entry is checked at the press as well, not just through the button state; an entry
    // outside `prices_` ends here with no payment and no request.
    if (!isValidUnionName() || entry >= prices_.size()) return;
    // Copied into the callback, so the name that passed the check is the one sent even if the box
    // changes before `payWith` runs it.
    const std::string name = nameText();
    payWith(prices_[entry], [this, name, payment] { requsetEditUnionName(name, payment); });
  });
}

void BattleUnionEditNameUI::requsetEditUnionName(const std::string& name, int payment) {
  // The body takes name and emblem together, so the stored emblem goes along unchanged.
  sendName(unionjoin::kRenameRequest, name,
           unionjoin::renameBody(name, BattleUnionInfo::instance(true)->getEmblem(), payment),
           [this](const std::string& sent, const std::string& reply) { onEditUnionNameResponded(sent, reply); });
}

void BattleUnionEditNameUI::onEditUnionNameResponded(const std::string& sentName, const std::string& reply) {
  if (replyFlag(reply) != kRenamed) return;
  // Stored before the event goes out, so a listener that reads `BattleUnionInfo` finds the new
  // name.
  BattleUnionInfo::instance(true)->setName(sentName);
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
      kAllianceEvent, static_cast<engine::Object*>(engine::Integer::create(kHeaderRefresh)));
  popSelfFromViewStack();
}

engine::Node* BattleUnionEditNameUILoader::createNode() const {
  return engine::createAutoreleased<BattleUnionEditNameUI>();
}
