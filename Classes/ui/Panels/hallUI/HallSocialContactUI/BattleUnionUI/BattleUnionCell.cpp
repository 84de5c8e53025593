/*
 * Fills and highlights one list row and answers whether a touch hit its buttons. The layout binds
 * the member pointers by name, onNodeLoaded then sets the fixed texts and styles, and
 * updateCellData(index) writes one record into the row and can be called again for another. Which
 * row is highlighted is not kept here: it is read from the shared BattleUnionList::m_index, both
 * on filling and when kTouchedEvent arrives. Layout pointers may be null, so they are tested
 * before the row calls a method on them.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionCell.h"

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/EfRichText.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/PlayerHeadUI.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"
#include "foundation/TimeUtils.h"
#include "info/BattleUnionInfo.h"
#include "info/PlayerInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"

namespace {

using friendlook::show;
using friendlook::style;
using friendlook::text;

constexpr const char* kSheet = "panel/generalPurpose.plist";
constexpr const char* kRankSheet = "panel/armyrank_icon.plist";
constexpr float kLineSpacing = 18.0f;
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kCaption{165, 188, 228};
const engine::Color3B kOwnName{88, 225, 73};
const engine::Color3B kNameShadow{72, 148, 220};

// Gives null for a missing button, and also when the tagged child is absent or is not a label,
// since dynamic_cast passes null through. Callers need only one test.
engine::Label* titleOf(EffectsLayer* button) {
  return button ? dynamic_cast<engine::Label*>(button->getChildByTag(BattleUnionCell::kButtonTitleTag)) : nullptr;
}

// Jobs 1 and 2 get a colour of their own; every other value, including ones not known here, falls
// through to white.
engine::Color3B jobColour(int32_t job) {
  if (job == 1) return {231, 92, 92};
  if (job == 2) return {231, 174, 92};
  return kWhite;
}

}  // namespace

BattleUnionCell::BattleUnionCell() {
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // The lambda holds a bare `this`, so the listener is registered with the cell as its owner. That
  // owner is the key by which the destructor removes it.
  dispatcher->addCustomEventListener(kTouchedEvent, [this](engine::CustomEvent* e) { onMsgCellBg(e); }, this);
}

BattleUnionCell::~BattleUnionCell() {
  // Without this the dispatcher would keep a lambda that points at a destroyed cell and would call
  // it on the next kTouchedEvent.
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
}

BattleUnionCell* BattleUnionCell::showUI(const engine::Size& size) {
  return dynamic_cast<BattleUnionCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new BattleUnionCellLoader(), size));
}

bool BattleUnionCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMask", engine::NineSliceSprite, mask_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHead", PlayerHeadUI, head_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSex", engine::Sprite, sex_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMedal", engine::Sprite, medal_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Label, name_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMedalName", engine::Label, medalName_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_JobTitleLabel", engine::Label, jobTitleLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_JobTitle", engine::Label, jobTitle_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIntegralLabel", engine::Label, integralLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIntegral", engine::Label, integral_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInstructionsNode", engine::Node, instructionsNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pOkBtn", EffectsLayer, okBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRefuseBtn", EffectsLayer, refuseBtn_);
  return false;
}

void BattleUnionCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (engine::Label* refuse = titleOf(refuseBtn_)) {
    refuse->setString(text("BattleUnionRefuse"));
    style(refuse, 36, kWhite, true, {34, 45, 68});
  }
  if (engine::Label* ok = titleOf(okBtn_)) {
    ok->setString(text("BattleUnionOk"));
    style(ok, 36, kWhite, true, {124, 75, 22});
  }
  style(medalName_, 28, {241, 211, 140});
  style(jobTitleLabel_, 26, kCaption);
  style(integralLabel_, 26, kCaption);
  style(jobTitle_, 28, kWhite);
  style(integral_, 28, kWhite);
  // The rich text line is built in code and exists only if the layout has this node; otherwise
  // online_ stays null and updateCellData leaves out the online text.
  if (instructionsNode_) {
    const engine::Size size = instructionsNode_->getContentSize();
    online_ = EfRichText::create();
    online_->setVerticalAlignment(engine::TextVAlignment::Center);
    online_->setHorizontalAlignment(engine::TextHAlignment::Center);
    online_->setLineSpac(kLineSpacing);
    online_->setContentSize(size);
    online_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    online_->setDimension(engine::Size(size.width, 0.0f));
    online_->commitSetting();
    instructionsNode_->addChild(online_);
  }
}

void BattleUnionCell::updateCellData(int index) {
  const std::vector<BattleUnionInfo::BattleUnionItem> records = BattleUnionInfo::instance(true)->getBattleUnionList();
  // Checked before index_ is written, so a rejected call changes neither the content nor the
  // index. With 3 records, 0 to 2 pass while -1 and 3 return. The sign is tested first because -1
  // cast to size_t would become a huge number.
  if (index < 0 || static_cast<size_t>(index) >= records.size()) return;
  index_ = index;
  const BattleUnionInfo::BattleUnionItem& record = records[static_cast<size_t>(index)];
  // Both sheets go into the frame cache before the sprites below ask for single frames by name.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kRankSheet);
  if (sex_) sex_->setSpriteFrame("iconRelated/generalPurpose_sex_" + std::to_string(record.sex) + ".png");
  if (head_) {
    // The picture id comes from `title`, while `head` is the military rank level used for the
    // medal and its name further down. Swapping them by their names would show the wrong picture
    // and rank.
    head_->setHeadWithHeadId(record.title, true);
    head_->setHeadFrameWithHeadFrameId(record.headFrame, true);
  }
  if (name_) name_->setString(record.nickname);
  if (medalName_) medalName_->setString(LanguageManager::instance(true)->getMilitaryRankNameByLv(record.head, true));
  if (medal_) medal_->setSpriteFrame(getMilitaryRankSpriteNameByLv(static_cast<unsigned int>(record.head), true));
  if (jobTitle_) jobTitle_->setString(LanguageManager::instance(true)->getClubJobNameByJob(record.job));
  if (integral_) integral_->setString(std::to_string(record.valueMI));
  // The parents of the job caption and of the accept button act as containers for the member part
  // and the application part. Hiding a container hides what is in it, and isTouchedButton relies
  // on the same visibility.
  engine::Node* memberPart = jobTitleLabel_ ? jobTitleLabel_->getParent() : nullptr;
  engine::Node* applicationPart = okBtn_ ? okBtn_->getParent() : nullptr;
  const bool member = record.status == BattleUnionInfo::kStatusMember;
  show(memberPart, member);
  show(applicationPart, !member);
  show(online_, member);
  if (member && online_) {
    // Zero or less means online now. A positive value is formatted as the time spent offline and
    // passed as the second argument of the tip, after a line break as the first.
    if (record.online <= 0) {
      online_->setString(text("BattleUnionOnline"));
    } else {
      online_->setString(LanguageManager::instance(true)->getLanguage(
          "FriendLatelyOnlineTip", std::vector<std::string>{"\n", TimeUtils::Util_getFormatOfflineTime(record.online)}));
    }
    online_->commitSetting();
  }
  show(mask_, index_ == BattleUnionList::m_index);
  // The record holds the player id as text, so the local numeric id is converted before comparing.
  const bool own = record.playerId == std::to_string(PlayerInfo::instance(true)->getPlayerId());
  // Both branches set a colour, so a row filled again with another record does not keep the green
  // of the player's own name.
  if (own) {
    style(name_, 30, kOwnName);
  } else {
    style(name_, 30, kWhite, true, kNameShadow);
  }
  style(jobTitle_, 28, jobColour(record.job));
}

bool BattleUnionCell::isTouchedButton(const EffectsLayer* button, const engine::Vec2& point) {
  // Member rows hide the container of the buttons, so a touch there must not count even though the
  // buttons still have a position.
  if (!button || !button->getParent() || !button->getParent()->isVisible()) return false;
  // View coordinates run downwards; the nodes' world space runs upwards.
  const engine::Vec2 world(point.x, engine::Director::getInstance()->getWinSize().height - point.y);
  // A bounding box is given in the parent's coordinates, so the point is converted through the
  // parent and not through the button itself.
  return button->getBoundingBox().containsPoint(button->getParent()->convertToNodeSpace(world));
}

bool BattleUnionCell::isTouchOkBtn(const engine::Vec2& point) const { return isTouchedButton(okBtn_, point); }

bool BattleUnionCell::isTouchRefuseBtn(const engine::Vec2& point) const { return isTouchedButton(refuseBtn_, point); }

// The event's content is ignored and only m_index counts, so it must be set before the event is
// sent. The test for index_ >= 0 keeps a row that was never filled, still at -1, from lighting up
// when m_index is -1 too.
void BattleUnionCell::onMsgCellBg(engine::CustomEvent*) { show(mask_, index_ >= 0 && index_ == BattleUnionList::m_index); }

engine::Node* BattleUnionCellLoader::createNode() const { return engine::createAutoreleased<BattleUnionCell>(); }
