/*
 * Shows and edits an alliance's settings from the locally held BattleUnionInfo. Loading data
 * copies the stored values into this popup's fields, rebuilds the rank options and redraws;
 * touches on the boxes and the drop list then change those fields and leave the info alone.
 * Confirming sends the rule and rank to the server, and the shared info is written only after a
 * reply flag of 1, followed by an alliance event so that listeners redraw. The emblem and the name
 * are edited on screens of their own, opened from here.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionProfileUI.h"

#include <algorithm>
#include <cstdint>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/CheckBox.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/FilterDropList.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGPhase.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "info/BattleUnionInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionEditNameUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionEmblemUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionOfficerRequests.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"

namespace {

using friendlook::kGoldShadow;
using friendlook::kTitleShadow;
using friendlook::kWhite;
using friendlook::style;
using friendlook::text;

const engine::Color3B kBoxText{135, 151, 180};

// Returns null when the layout supplied no frame, so callers must test the result. onTouch
// receives the touched object, which toTouchCheckBox compares with both boxes to tell them apart.
CheckBox* makeBox(engine::Node* frame, const char* key, std::function<void(engine::Object*)> onTouch) {
  if (!frame) return nullptr;
  CheckBox* box = CheckBox::create();
  if (!box) return nullptr;
  const engine::FontDefinition look = createStrokeByArgs(30, kBoxText, false, friendlook::kBlack, false);
  box->setCheckBoxLabelFontDefinition(look, look);
  box->setString(text(key), true);
  box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  box->setPosition(engine::Vec2(0.0f, 0.0f));
  box->setContentSize(frame->getContentSize());
  box->commitSettings();
  box->setTouchCallBack(std::move(onTouch));
  frame->addChild(box);
  return box;
}

}  // namespace

BattleUnionProfileUI::BattleUnionProfileUI() {
  // An alliance event leads to a reload whatever value it carries, even none, and the reload
  // replaces the fields with the stored settings.
  addCustomListener(BattleUnionUI::kAllianceEvent,
                    [this](engine::CustomEvent* event) { onBattleUnionProfileChanged(event); });
}

BattleUnionProfileUI::~BattleUnionProfileUI() {
  // rankList_ is still null here when the layout had no frame for the drop list.
  if (rankList_) rankList_->removeFromGroup();
}

BattleUnionProfileUI* BattleUnionProfileUI::createWithCCB() {
  return dynamic_cast<BattleUnionProfileUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new BattleUnionProfileUILoader(), fixedOptions(kViewId, kTitle)));
}

bool BattleUnionProfileUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                     engine::Node* node) {
  // The quoted names have to match those in the layout file. A node the layout lacks leaves its
  // pointer null, hence the null tests in the methods below.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_emblemIconSprite", engine::Sprite, m_emblemIconSprite);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_unionNameLabel", engine::Label, m_unionNameLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_applyFrame", engine::Node, m_applyFrame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_approveFrame", engine::Node, m_approveFrame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_minBattleRankGuideLabel", engine::Label, m_minBattleRankGuideLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pullDownListFrame", engine::Node, m_pullDownListFrame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_confirmButton", ControlButtonBase, m_confirmButton);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBadgeBtn", ControlButtonBase, m_pBadgeBtn);
  return false;
}

engine::LayoutControlHandler BattleUnionProfileUI::onResolveCCBCCControlSelector(engine::Object* target,
                                                                                 const char* selectorName) {
  IV_LAYOUT_CONTROL_SELECTOR(this, "onReplaceEmblem", &BattleUnionProfileUI::onReplaceEmblem);
  IV_LAYOUT_CONTROL_SELECTOR(this, "onEditUnionTeamName", &BattleUnionProfileUI::onEditUnionTeamName);
  IV_LAYOUT_CONTROL_SELECTOR(this, "onConfirm", &BattleUnionProfileUI::onConfirm);
  return nullptr;
}

void BattleUnionProfileUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_unionNameLabel) m_unionNameLabel->setOverflow(engine::Label::Overflow::Shrink);
  style(m_unionNameLabel, 28, kWhite, true, kTitleShadow);
  applyBox_ = makeBox(m_applyFrame, "BattleUnion_AllowApply", [this](engine::Object* box) { toTouchCheckBox(box); });
  approveBox_ =
      makeBox(m_approveFrame, "BattleUnion_NeedApprove", [this](engine::Object* box) { toTouchCheckBox(box); });
  style(m_minBattleRankGuideLabel, 28, kWhite, true, kTitleShadow);
  if (m_pullDownListFrame) {
    // The options are not known yet; freshUI puts their names in through refreshTitle once data
    // has been read.
    rankList_ = FilterDropList::create();
    rankList_->addTitle("");
    rankList_->createSVEx(1, m_pullDownListFrame, m_pullDownListFrame->getContentSize());
    rankList_->setSelCallBack([this](int index) { onSelectMinBattleRankIndex(index); });
  }
  if (m_confirmButton) {
    m_confirmButton->setTitle(text("ButtonTitle_Confirm"));
    style(m_confirmButton->getTitleLabel(), 36, kWhite, true, kGoldShadow);
  }
  if (m_pBadgeBtn) {
    m_pBadgeBtn->setTitle(text("BattleUnion_Badge"));
    style(m_pBadgeBtn->getTitleLabel(), 28, kWhite, true, kTitleShadow);
  }
  // Comes last because the refresh fills the boxes and the drop list created above.
  reload();
}

// With rows for 1001 to 1010, a min of 1001, a max of 1010 and a rate of 3, the loop keeps 1001,
// 1004 and 1007, and 1010 is appended after it.
std::vector<BattleUnionProfileUI::BattleRankData> BattleUnionProfileUI::rankOptions(int min, int max, int rate) {
  // The ids of the range are taken from the rank table's rows rather than
  // counted one by one, so a range as wide as int costs no more than the table.
  CFGPhase::load(false);
  std::vector<int> tableIds;
  for (const CFGPhase& row : CFGPhase::array) tableIds.push_back(row.id);
  // Sorting makes the options run upwards, and unique needs sorted input to drop an id that occurs
  // in several rows.
  std::sort(tableIds.begin(), tableIds.end());
  tableIds.erase(std::unique(tableIds.begin(), tableIds.end()), tableIds.end());
  std::vector<int> ids;
  for (const int id : tableIds) {
    // max is left out here because it is appended after the loop; letting it through would list it
    // twice whenever it falls on a step.
    if (id < min || id >= max) continue;
    // Widened before subtracting, since an id minus a strongly negative min can overflow int.
    const int64_t step = static_cast<int64_t>(id) - min;
    // A rate of 0 or less must not reach the modulo as a divisor; it keeps only the id equal to
    // min.
    if (rate > 0 ? step % rate == 0 : step == 0) ids.push_back(id);
  }
  // Added even when it is not a whole number of steps from min. If min is above max, this is the
  // only candidate left.
  ids.push_back(max);
  std::vector<BattleRankData> options;
  LanguageManager* language = LanguageManager::instance(true);
  for (const int id : ids) {
    const CFGPhase* row = CFGPhase::getConfig(id);
    if (!row) continue;
    // The id 1007 gives a rankInGroup of 7.
    options.push_back({id, id % 1000, language->getMilitaryRankNameByLv(row->beginPoints, false)});
  }
  return options;
}

// Closed wins over approval: with applications off, the second box has no influence on the rule.
int BattleUnionProfileUI::ruleOf(bool allowApply, bool needApprove) {
  if (!allowApply) return kRuleClosed;
  return needApprove ? kRuleApproval : kRuleOpen;
}

// The reply text is not used; the values come from the shared info. The fields and options must be
// set before freshUI, which draws from them alone.
void BattleUnionProfileUI::onDataResponded(const std::string&) {
  const BattleUnionInfo* info = BattleUnionInfo::instance(true);
  name_ = info->getName();
  emblem_ = info->getEmblem();
  joinRule_ = info->getJoinConditionCode();
  // A code other than the three known rules leaves both flags as they were, which on a first load
  // means both false.
  if (joinRule_ == kRuleOpen) {
    allowApply_ = true;
    needApprove_ = false;
  } else if (joinRule_ == kRuleApproval) {
    allowApply_ = true;
    needApprove_ = true;
  } else if (joinRule_ == kRuleClosed) {
    allowApply_ = false;
    needApprove_ = false;
  }
  lowestRank_ = info->getBattleUnionLv();
  options_ = rankOptions(info->getDlMin(), info->getDlMax(), info->getDlRate());
  freshUI();
}

int BattleUnionProfileUI::optionIndexOf(int rankId) const {
  // Walks down from the end so that the last match wins; the test decrements i before the body
  // uses it, so the unsigned index never passes below 0.
  for (size_t i = options_.size(); i-- > 0;) {
    if (options_[i].rankId == rankId) return static_cast<int>(i);
  }
  return -1;
}

void BattleUnionProfileUI::freshUI() {
  if (m_emblemIconSprite) {
    m_emblemIconSprite->setSpriteFrame(getItemInfoByType(ItemTypeTeamLogo, emblem_, false, false).icon);
  }
  if (m_unionNameLabel) m_unionNameLabel->setString(name_);
  if (rankList_) {
    std::vector<std::string> titles;
    for (const BattleRankData& option : options_) titles.push_back(option.name);
    rankList_->refreshTitle(titles);
    rankList_->refresh(true);
    const int shown = optionIndexOf(lowestRank_);
    // A stored rank that is not among the options selects none of them, and the button face is set
    // directly instead.
    if (shown >= 0) {
      rankList_->selButtonBy(shown, false);
    } else {
      FilterDropList::setFaceBtnTitle(m_pullDownListFrame, "");
    }
  }
  if (applyBox_) applyBox_->setSelected(allowApply_);
  if (approveBox_) approveBox_->setSelected(needApprove_);
}

void BattleUnionProfileUI::toTouchCheckBox(engine::Object* sender) {
  if (sender == applyBox_ && applyBox_) {
    allowApply_ = applyBox_->getIsSelect();
    // Approval has no meaning without applications, so its flag and its box are cleared too.
    // Starting from rule 2, unticking the first box gives 3, and ticking it again gives 1, not 2.
    if (!allowApply_) {
      needApprove_ = false;
      if (approveBox_) approveBox_->setSelected(false);
    }
  } else if (sender == approveBox_ && approveBox_) {
    needApprove_ = approveBox_->getIsSelect();
  }
  joinRule_ = ruleOf(allowApply_, needApprove_);
}

void BattleUnionProfileUI::onSelectMinBattleRankIndex(int index) {
  // Guards the access below against an index outside the current options.
  if (index < 0 || static_cast<size_t>(index) >= options_.size()) return;
  // The rank id is kept rather than the index, because a reload rebuilds the options and can shift
  // their positions.
  lowestRank_ = options_[static_cast<size_t>(index)].rankId;
  if (rankList_) rankList_->selButtonBy(optionIndexOf(lowestRank_), false);
}

bool BattleUnionProfileUI::nothingChanged() const {
  // Compares the two values that the confirm request saves; the emblem and the name do not count
  // here.
  const BattleUnionInfo* info = BattleUnionInfo::instance(true);
  return joinRule_ == info->getJoinConditionCode() && lowestRank_ == info->getBattleUnionLv();
}

void BattleUnionProfileUI::onConfirm(engine::Object*, int) {
  confirmOrClose([this] { requestEditProfile(); });
}

void BattleUnionProfileUI::requestEditProfile() {
  // Derived again from the flags, so the rule sent is one of 1, 2 or 3 even if the stored code was
  // something else.
  joinRule_ = ruleOf(allowApply_, needApprove_);
  const int index = optionIndexOf(lowestRank_);
  // Nothing is sent while the chosen rank is missing from the options.
  if (index < 0) return;
  const int rule = joinRule_;
  const int rankId = options_[static_cast<size_t>(index)].rankId;
  send(allianceofficer::kSaveJoinRules, allianceofficer::joinRules(rule, rankId), [this](const std::string& reply) { onEditProfileResponded(reply); });
}

void BattleUnionProfileUI::onEditProfileResponded(const std::string& reply) {
  // Any other flag leaves the info unchanged and the popup open with the player's choices.
  if (replyFlag(reply) != 1) return;
  BattleUnionInfo* info = BattleUnionInfo::instance(true);
  // The info is updated before the event goes out, since listeners read their values from it. The
  // value 1 makes the member screen redraw its header.
  info->setJoinConditionCode(joinRule_);
  if (const CFGPhase* row = CFGPhase::getConfig(lowestRank_)) info->setBattleUnionLv(row->beginPoints);
  BattleUnionUI::dispatchAllianceChange(1);
  popSelfFromViewStack();
}

void BattleUnionProfileUI::onReplaceEmblem(engine::Object*, int) {
  if (BattleUnionEmblemUI* picker = BattleUnionEmblemUI::createWithCCB()) picker->pushSelfToViewStack();
}

void BattleUnionProfileUI::onEditUnionTeamName(engine::Object*, int) {
  if (BattleUnionEditNameUI* rename = BattleUnionEditNameUI::createWithCCB()) rename->pushSelfToViewStack();
}

void BattleUnionProfileUI::onBattleUnionProfileChanged(engine::CustomEvent*) { reload(); }

engine::Node* BattleUnionProfileUILoader::createNode() const {
  return engine::createAutoreleased<BattleUnionProfileUI>();
}
