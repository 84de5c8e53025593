/*
 * Runs the founding of an alliance from the name box to the server's answer. onNodeLoaded builds
 * the box and calls reload(); onDataResponded then copies the limits and the price from
 * BattleUnionJoinInfo, and freshUI shows them. A press on the button checks the name, goes through
 * payWith and only then sends the request. fees_ is the shared state: it feeds the price line,
 * enables the button and is what payWith receives.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionCreateUI.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "info/BattleUnionJoinInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionJoinMessages.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionNameRules.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"

namespace {

using friendlook::style;
using friendlook::text;

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kGoldShadow{124, 75, 22};
const engine::Color4B kBoxColour{135, 151, 180, 255};
constexpr float kFeeLeadSize = 35.0f;

}  // namespace

BattleUnionCreateUI* BattleUnionCreateUI::createWithCCB() {
  const BaseViewOption options = fixedOptions(kViewId, kTitle);
  return dynamic_cast<BattleUnionCreateUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new BattleUnionCreateUILoader(), options));
}

// Static and working on any PricedNameInput, so that another popup can share it. The same two
// limits go to the name rules, the box and its placeholder, which keeps the hint in step with the
// check.
void BattleUnionCreateUI::showLimitsAndPrices(PricedNameInput& popup, int minimum, int maximum, engine::Node* frame,
                                              const std::vector<Fee>& fees, float leadSize) {
  popup.setRules(BattleUnionNameRules::rules(minimum, maximum));
  popup.setLengthCounter(BattleUnionNameRules::nameLength);
  if (engine::EditBox* box = popup.getNameBox()) {
    box->setMaxLength(maximum);
    box->setPlaceHolder(BattleUnionNameRules::placeholder(minimum, maximum));
  }
  PriceLineLook look;
  look.leadText = text("BattleUnionCreate_Fee");
  look.orText = text("BattleUnionCreate_Or");
  look.leadSize = leadSize;
  drawPriceLine(frame, fees, look);
}

bool BattleUnionCreateUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_roleNode", engine::Node, m_roleNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_diamondButton", ControlButtonBase, m_diamondButton);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_feeDescriptionFrame", engine::Node, m_feeDescriptionFrame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_textFieldFrame", engine::Node, m_textFieldFrame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_inputTeamNick", engine::Label, m_inputTeamNick);
  return false;
}

engine::LayoutControlHandler BattleUnionCreateUI::onResolveCCBCCControlSelector(engine::Object* target,
                                                                                const char* selectorName) {
  IV_LAYOUT_CONTROL_SELECTOR(this, "onCreateWithDiamond", &BattleUnionCreateUI::onCreateWithDiamond);
  return nullptr;
}

void BattleUnionCreateUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_diamondButton) {
    m_diamondButton->setTitleForState(text("BattleUnionCreate_DiamondButton"), engine::Control::kStateNormal);
    if (m_diamondButton->getTitleLabel()) style(m_diamondButton->getTitleLabel(), 36, kWhite, true, kGoldShadow);
  }
  // This placeholder and length are provisional: showLimitsAndPrices overwrites both once the
  // limits have been read. Until then maximumLength_ holds its default of 12.
  BoxLook look;
  look.textColour = kBoxColour;
  look.placeholderColour = kBoxColour;
  look.placeholder = "Place Holder";
  look.maxLength = maximumLength_;
  buildNameBox(m_textFieldFrame, look);
  style(m_inputTeamNick, 30, kWhite);
  if (m_inputTeamNick) m_inputTeamNick->setString(text("BattleUnionCreate_Guide"));
  // Comes last because the refresh that follows writes into the name box, the price frame and the
  // button prepared above.
  reload();
}

// The reply text is not used; limits and price are taken from BattleUnionJoinInfo, so that object
// must already be filled.
void BattleUnionCreateUI::onDataResponded(const std::string&) {
  const BattleUnionJoinInfo* info = BattleUnionJoinInfo::instance(true);
  minimumLength_ = info->getNameMin();
  maximumLength_ = info->getNameMax();
  // Read afresh on every reload, so a second one never lists the price twice.
  fees_.clear();
  // A coin type of 0 stands for no known price: fees_ stays empty, and freshUI then disables the
  // button.
  if (info->getCreateCoinType() != 0) fees_.push_back({1, info->getCreateCoinType(), info->getCreateCost()});
  freshUI();
}

void BattleUnionCreateUI::freshUI() {
  showLimitsAndPrices(*this, minimumLength_, maximumLength_, m_feeDescriptionFrame, fees_, kFeeLeadSize);
  if (m_diamondButton) m_diamondButton->setEnabled(!fees_.empty());
}

bool BattleUnionCreateUI::isValidUnionName() { return checkName(nameText()); }

void BattleUnionCreateUI::onCreateWithDiamond(engine::Object*, int) {
  // The test for an empty list guards fees_.front() below, which is undefined on an empty vector.
  if (!isValidUnionName() || fees_.empty()) return;
  const std::string name = nameText();
  // The name is captured by value, so the request carries the text that was checked even if the
  // box changes before payWith runs the callback.
  payWith(fees_.front(), [this, name] { requsetCreateUnion(name, unionjoin::kPayDiamonds); });
}

void BattleUnionCreateUI::requsetCreateUnion(const std::string& name, int payment) {
  sendName(unionjoin::kFoundRequest, name, unionjoin::foundBody(name, payment),
           [this](const std::string&, const std::string& reply) { onCreateUnionResponded(reply); });
}

void BattleUnionCreateUI::onCreateUnionResponded(const std::string& reply) {
  const std::optional<int32_t> allianceId = unionjoin::readFoundedAllianceId(reply);
  // A reply without an id ends here, so nothing is announced and the typed name stays in the box.
  if (!allianceId) return;
  unionjoin::announceAlliance(*allianceId);
  popSelfFromViewStack();
}

engine::Node* BattleUnionCreateUILoader::createNode() const { return engine::createAutoreleased<BattleUnionCreateUI>(); }
