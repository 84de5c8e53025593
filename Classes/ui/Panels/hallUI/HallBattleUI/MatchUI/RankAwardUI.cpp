/*
 * Fills a fixed-size panel with the player's own military rank, a highest rank handed in by the
 * caller and the award that goes with the latter. Loading the layout sets the captions and styles
 * and creates a hidden award item; setRankInfo then supplies the values and passes the highest
 * rank on to setRewardInfo. Data must therefore come after loading, since without the award item
 * the panel falls back to its empty tip. The item and the tip are switched as a pair, so one
 * replaces the other.
 */
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/RankAwardUI.h"

#include <string>
#include <vector>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ListNullTip.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGPhase.h"
#include "foundation/CommonAwardInfo.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"
#include "info/ItemData.h"
#include "info/PlayerInfo.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlueShadow{72, 148, 220};
constexpr engine::Color3B kRankColour{241, 211, 140};
constexpr engine::Color3B kCaptionColour{165, 188, 228};
const engine::Size kPanelSize(1171.0f, 634.0f);
constexpr int kItemStyle = 3;

LanguageManager& language() { return *LanguageManager::instance(true); }

// The shadow colour is the same for every label here, and the flag only turns it on or off. A null
// label is skipped, so layout members can be passed untested.
void styled(engine::Label* label, int size, engine::Color3B fill, bool shadow) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, style, shadow, kBlueShadow, 1);
}

// Name and badge are independent: either may be missing from the layout and the other is still
// set. The badge's frame is found by name, which relies on the sheet onNodeLoaded adds.
void showRank(engine::Label* name, engine::Sprite* badge, unsigned int value) {
  const ItemInfo rank = getItemInfoByType(ItemTypeArmyRank, static_cast<int>(value), false, false);
  if (name) name->setString(rank.name);
  if (badge) badge->setSpriteFrame(rank.icon);
}

}  // namespace

engine::Node* RankAwardUILoader::createNode() const {
  auto* view = new RankAwardUI();
  // A failed init releases the new object and reports null; otherwise autorelease leaves the
  // caller with a view it must retain or add to a parent to keep.
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

RankAwardUI* RankAwardUI::showUI() {
  // The cast also turns a loaded root of another class into null, so the result needs testing
  // before setRankInfo is called on it.
  return dynamic_cast<RankAwardUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new RankAwardUILoader(),
      BaseViewOption::Fixed(kViewId, "MilitaryRankUI/RankAwardUI_title.png", kPanelSize, true, true)));
}

bool RankAwardUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  // Names the layout does not supply leave their members null, and the code below tests for that.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_curRankLabel", engine::Label, m_curRankLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_maxRankLabel", engine::Label, m_maxRankLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_curRankText", engine::Label, m_curRankText);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_maxRankText", engine::Label, m_maxRankText);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_curRankLogo", engine::Sprite, m_curRankLogo);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_maxRankLogo", engine::Sprite, m_maxRankLogo);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_militaryExploitValue", engine::Label, m_militaryExploitValue);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_awardLabel", engine::Label, m_awardLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_awardNode", engine::Node, m_awardNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_awardDecNode", engine::Node, m_awardDecNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, m_listNullTip);
  return false;
}

void RankAwardUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // Loaded here, before any rank is shown, because showRank sets badges by frame name.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/armyrank_icon.plist");
  if (m_listNullTip) m_listNullTip->setString(language().getLanguage("MatchUI_award_none"));
  if (m_awardNode) {
    awardItem_ = CollectionViewCommonItem::createWithCCB(m_awardNode->getContentSize(), static_cast<ItemStyle>(kItemStyle));
    if (awardItem_) {
      awardItem_->setVisible(false);
      // A centred anchor and a position at half the holder's size put the item in the middle: in a
      // holder of 100 by 80 it sits at (50, 40).
      awardItem_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      const engine::Size holder = m_awardNode->getContentSize();
      awardItem_->setPosition(holder.width * 0.5f, holder.height * 0.5f);
      m_awardNode->addChild(awardItem_);
    }
  }
  if (m_curRankLabel) m_curRankLabel->setString(language().getLanguage("RankAwardUI_rankLabel0"));
  if (m_maxRankLabel) m_maxRankLabel->setString(language().getLanguage("RankAwardUI_rankLabel1"));
  if (m_awardLabel) m_awardLabel->setString(language().getLanguage("RankAwardUI_awardLabel"));
  for (engine::Label* caption : {m_curRankLabel, m_maxRankLabel, m_awardLabel}) styled(caption, 30, kWhite, true);
  styled(m_curRankText, 30, kRankColour, false);
  styled(m_maxRankText, 30, kRankColour, false);
  if (m_awardDecNode) {
    // The tag picks both the child and its text, so tag 2 shows "RankAwardUI_awardDec2". A child
    // that is missing or is not a label is passed over.
    for (int tag = 1; tag <= 2; ++tag) {
      auto* line = dynamic_cast<engine::Label*>(m_awardDecNode->getChildByTag(tag));
      if (!line) continue;
      line->setString(language().getLanguage("RankAwardUI_awardDec" + std::to_string(tag)));
      styled(line, 26, kCaptionColour, false);
    }
  }
  styled(m_militaryExploitValue, 32, kCaptionColour, false);
}

void RankAwardUI::setRankInfo(unsigned int maxRankValue) {
  // The player's own rank is read anew on each call, while the highest one is taken as given and
  // not compared with it.
  const int own = PlayerInfo::instance(true)->getMilitaryRank();
  showRank(m_curRankText, m_curRankLogo, static_cast<unsigned int>(own));
  if (m_militaryExploitValue) {
    // The text receives two numbers: the player's value and the upgrade value worked out from it.
    m_militaryExploitValue->setString(language().getLanguage(
        "MatchUI_militaryExploitValue", std::to_string(own),
        std::to_string(getMilitaryUpgradeValue(static_cast<unsigned int>(own)))));
  }
  showRank(m_maxRankText, m_maxRankLogo, maxRankValue);
  setRewardInfo(maxRankValue);
}

// The opposite of the end of setRewardInfo; the two calls belong together, or the item and the tip
// would overlap.
void RankAwardUI::showNoReward() {
  if (awardItem_) awardItem_->setVisible(false);
  if (m_listNullTip) m_listNullTip->setVisible(true);
}

void RankAwardUI::setRewardInfo(unsigned int rankValue) {
  // Zero stands for no rank reached and is answered before any conversion or table lookup.
  if (rankValue == 0) {
    showNoReward();
    return;
  }
  // A level the phase table has no row for shows the tip, as a row without awards does.
  const CFGPhase* row = CFGPhase::getConfig(getMilitaryRankLvByMilitary(rankValue));
  // The row was looked up by the level derived from the rank value, not by the value itself.
  // Without a row the list stays empty and the test below handles it.
  std::vector<CommonAwardInfo> awards;
  if (row) getCommonAwardInfoByJson(row->rewards, awards);
  // A missing award item is treated like a missing award, so the panel shows the tip instead of
  // staying blank.
  if (awards.empty() || !awardItem_) {
    showNoReward();
    return;
  }
  // Only the first award is shown; front() relies on the empty test above.
  ItemData item = itemDataOfAward(awards.front());
  item.text = "";
  // The data goes in before the item is made visible, so an earlier award is not shown again.
  awardItem_->setItemData(item);
  awardItem_->setVisible(true);
  if (m_listNullTip) m_listNullTip->setVisible(false);
}
