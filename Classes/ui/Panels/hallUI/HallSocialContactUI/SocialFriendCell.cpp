/*
 * Builds a friend row from its layout and fills it from one entry. The layout first hands its
 * nodes to onAssignCCBMemberVariable, then onNodeLoaded sets the fixed captions, styles and the
 * rich text, and after that updateCellData can run any number of times as the row is given other
 * entries. Each fill therefore has to overwrite whatever the previous entry left on screen. Node
 * pointers start null and are tested before use, so a layout lacking a node loses only that part
 * of the row.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendCell.h"

#include <cstdio>
#include <vector>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/EfRichText.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/PlayerHeadUI.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"
#include "foundation/TimeUtils.h"

namespace {

constexpr const char* kSheet = "panel/generalPurpose.plist";
constexpr const char* kRankSheet = "panel/armyrank_icon.plist";
constexpr const char* kMaleIcon = "iconRelated/generalPurpose_sex_1.png";
constexpr const char* kFemaleIcon = "iconRelated/generalPurpose_sex_2.png";
constexpr float kLineSpacing = 18.0f;
constexpr short kShadowBlur = 1;

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

void style(engine::Label* label, int size, engine::Color3B fill) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, fill, false, {0, 0, 0}, false);
  setLabelStyle(label, definition, false, {0, 0, 0}, 0);
}

void styleShadowed(engine::Label* label, int size, engine::Color3B fill, engine::Color3B shadow) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, fill, false, {0, 0, 0}, false);
  setLabelStyle(label, definition, true, shadow, kShadowBlur);
}

// Null when the button is missing or its child with the title tag is not a label; callers then
// leave the title alone.
engine::Label* titleOf(EffectsLayer* button) {
  return button ? dynamic_cast<engine::Label*>(button->getChildByTag(SocialFriendCell::kButtonTitleTag)) : nullptr;
}

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

SocialFriendCell* SocialFriendCell::showUI(const engine::Size& size) {
  return dynamic_cast<SocialFriendCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new SocialFriendCellLoader(), size));
}

// The quoted names must match those in the layout file exactly. A field whose name never arrives
// keeps its null default, and the code that uses it skips it.
bool SocialFriendCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHeadSp", PlayerHeadUI, headSp_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSexIcon", engine::Sprite, sexIcon_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMedal", engine::Sprite, medal_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pUserName", engine::Label, userName_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMedalName", engine::Label, medalName_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTeamName", engine::Label, teamName_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIntimacy", engine::Label, intimacy_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRightDescNode", engine::Node, rightDescNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_refuseBtn", EffectsLayer, refuseBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_okBtn", EffectsLayer, okBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRightBtnNode", engine::Node, rightBtnNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCellBg", engine::NineSliceSprite, cellBg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSelect", engine::NineSliceSprite, select_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBattleTeamLab", engine::Label, battleTeamLab_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIntimacyLab", engine::Label, intimacyLab_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pFriendDesc", engine::Label, friendDesc_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCentNode", engine::Node, centNode_);
  return false;
}

// Does the work that is the same for every entry, so that updateCellData need not repeat it. It
// reads the node fields and therefore has to run after they have been assigned.
void SocialFriendCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  const engine::Color3B white{255, 255, 255};
  if (engine::Label* title = titleOf(refuseBtn_)) {
    title->setString(text("BattleUnionRefuse"));
    styleShadowed(title, 36, white, {34, 45, 68});
  }
  if (engine::Label* title = titleOf(okBtn_)) {
    title->setString(text("BattleUnionOk"));
    styleShadowed(title, 36, white, {124, 75, 22});
  }
  if (friendDesc_) friendDesc_->setString(text("FriendFriendDesc"));
  styleShadowed(userName_, 30, white, {72, 148, 220});
  style(medalName_, 28, {241, 211, 140});
  style(battleTeamLab_, 26, {165, 188, 228});
  style(intimacyLab_, 26, {165, 188, 228});
  style(teamName_, 30, {224, 230, 241});
  style(intimacy_, 28, white);
  style(friendDesc_, 28, {88, 232, 84});
  if (rightDescNode_) {
    const engine::Size size = rightDescNode_->getContentSize();
    // Created only when its holder exists; otherwise richText_ stays null and setRichText does
    // nothing. The field is a plain pointer that holds no reference, so the text depends on
    // staying a child of rightDescNode_.
    richText_ = EfRichText::create();
    richText_->setVerticalAlignment(engine::TextVAlignment::Center);
    richText_->setHorizontalAlignment(engine::TextHAlignment::Center);
    richText_->setLineSpac(kLineSpacing);
    richText_->setContentSize(size);
    richText_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    richText_->setDimension(engine::Size(size.width, 0.0f));
    richText_->commitSetting();
    rightDescNode_->addChild(richText_);
  }
}

void SocialFriendCell::setRichText(const std::string& markup) {
  if (!richText_) return;
  richText_->setString(markup);
  // A new string is followed by a commit, just as the settings made in onNodeLoaded are.
  richText_->commitSetting();
}

// Takes the entry by value and moves it into the row, so later changes to the list's entry reach
// the screen only through another call.
void SocialFriendCell::updateCellData(SocialFriendCellInfo info) {
  info_ = std::move(info);
  if (userName_) userName_->setString(info_.nickname);
  if (intimacy_) intimacy_->setString(std::to_string(info_.intimacy));
  // The icons below are set by frame name, so their sheet goes into the frame cache first; the
  // rank sheet further down follows the same order.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  // Only 1 selects the male icon; every other value, the default 0 included, shows the female one.
  if (sexIcon_) sexIcon_->setSpriteFrame(info_.sex == 1 ? kMaleIcon : kFemaleIcon);
  if (headSp_) {
    headSp_->setHeadWithHeadId(info_.headId, true);
    headSp_->setHeadFrameWithHeadFrameId(info_.headFrameId, true);
  }
  // Both right-hand nodes are hidden first and each case shows just one of them. Without this, a
  // row that last showed an application would keep its buttons when given a friend.
  showNode(rightBtnNode_, false);
  showNode(rightDescNode_, false);
  switch (info_.type) {
    case kFriend: {
      showNode(rightDescNode_, true);
      showNode(centNode_, true);
      if (info_.offlineTime <= 0) {
        setRichText(text("BattleUnionOnline"));
      } else {
        // Empty arguments are left out of the list.
        std::vector<std::string> args;
        const std::string since = TimeUtils::Util_getFormatOfflineTime(info_.offlineTime);
        // The line break is always the first argument and the elapsed time, when there is one, the
        // second. With offlineTime 0 this branch is not reached; with 1 or more the list holds one
        // or two arguments.
        args.emplace_back("\n");
        if (!since.empty()) args.push_back(since);
        setRichText(LanguageManager::instance(true)->getLanguage("FriendLatelyOnlineTip", args));
      }
      break;
    }
    case kApplication:
      showNode(rightBtnNode_, true);
      showNode(centNode_, false);
      break;
    case kRequestReceived:
      showNode(rightDescNode_, true);
      showNode(centNode_, true);
      setRichText(text("FriendRequestFriendSeek"));
      break;
    // Takes requests sent (3) and also any type outside the enum, such as the default 0.
    default:
      showNode(rightDescNode_, true);
      showNode(centNode_, true);
      setRichText(text("FriendRequestSeek"));
      break;
  }
  if (medalName_) {
    medalName_->setString(LanguageManager::instance(true)->getMilitaryRankNameByLv(info_.rankLevel, true));
  }
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kRankSheet);
  if (medal_) {
    medal_->setSpriteFrame(getMilitaryRankSpriteNameByLv(static_cast<unsigned int>(info_.rankLevel), true));
  }
  if (teamName_) teamName_->setString(info_.allianceName.empty() ? text("CommonNone") : info_.allianceName);
  // Goes through the setter so that the selection frame is also hidden when the new entry is not
  // selected.
  setCellSelected(info_.selected);
}

// Changes the row's own copy and its frame only. The list's entry keeps its flag unless
// SocialFriendList::setSelectCellByIdx sets it, and the next fill takes the flag from there.
void SocialFriendCell::setCellSelected(bool selected) {
  info_.selected = selected;
  showNode(select_, selected);
}

bool SocialFriendCell::isTouchedNode(const engine::Node* node, const engine::Vec2& point) {
  if (!node) return false;
  // A bounding box is expressed in the parent's space, so the point is converted there and not
  // into the node's own space. With an unscaled parent whose origin is at (100, 50), a touch at
  // (130, 70) becomes (30, 20), which lies inside a box from (20, 10) to (60, 50). A node without
  // a parent is tested with the point as given.
  const engine::Vec2 local = node->getParent() ? node->getParent()->convertToNodeSpace(point) : point;
  return node->getBoundingBox().containsPoint(local);
}

// The first match wins, so a button takes precedence over the head where they overlap. Hidden
// buttons still match: on a friend's row a touch where the accept button lies gives kPartOk, and
// the receiver needs the entry's type to interpret it.
int SocialFriendCell::touchedPart(const engine::Vec2& point) const {
  if (isTouchedNode(okBtn_, point)) return kPartOk;
  if (isTouchedNode(refuseBtn_, point)) return kPartRefuse;
  if (isTouchedNode(headSp_, point)) return kPartHead;
  return kPartElsewhere;
}

engine::Node* SocialFriendCellLoader::createNode() const { return engine::createAutoreleased<SocialFriendCell>(); }
