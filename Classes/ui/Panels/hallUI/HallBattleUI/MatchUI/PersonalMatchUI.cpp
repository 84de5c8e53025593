/*
 * Builds the ranked matching screen and fills it from two separate sources. The reply to the rank
 * request sets currentRank_ and weekRank_, from which the names, badges, stars and weekly reward
 * are drawn. Room states pushed over the match socket set remaining_, which drives the countdown
 * and blocks the buttons while it is above zero. The rank values have to be stored before
 * setRewardInfo runs, since it reads both. Login and connection events are answered separately,
 * guarded by two flags against answering themselves.
 */
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/PersonalMatchUI.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/MessageTip.h"
#include "app/GameController.h"
#include "engine/actions/RepeatForever.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "foundation/CFGPhase.h"
#include "foundation/CommonAwardInfo.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "foundation/LayoutHelpers.h"
#include "info/ItemData.h"
#include "info/MatchMessages.h"
#include "network/Model.h"
#include "network/NetManager.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/RankReplies.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kButtonShadow{34, 45, 68};
constexpr engine::Color3B kGold{250, 205, 90};
constexpr engine::Color3B kDeepShadow{3, 9, 20};
constexpr engine::Color3B kBlueShadow{72, 148, 220};
constexpr engine::Color3B kWaitColour{112, 196, 235};
constexpr const char* kStarFrame = "MRBMatchUI_MRStarN.png";
constexpr const char* kRunningSheet = "panel/militaryRankBattleMatchUI.plist";
constexpr const char* kRunningFrames = "match_RuningEff_%d.png";
constexpr float kRunningFrameSeconds = 0.04f;
constexpr int kItemStyle = 3;

LanguageManager& language() { return *LanguageManager::instance(true); }
std::string text(const char* key) { return language().getLanguage(key); }

// A null label is skipped, so callers can pass layout members without testing them first.
void styled(engine::Label* label, int size, engine::Color3B fill, engine::Color3B shadow) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, style, true, shadow, 1);
}

ItemInfo rankInfo(int value) { return getItemInfoByType(ItemTypeArmyRank, value, false, false); }

// The awards of the phase row keyed `key`; false when the table has no such row.
bool phaseAwards(int key, std::vector<CommonAwardInfo>& awards) {
  // A missing row returns before the list is touched, so whatever the caller had gathered in it
  // stays as it was.
  const CFGPhase* row = CFGPhase::getConfig(key);
  if (!row) return false;
  getCommonAwardInfoByJson(row->rewards, awards);
  return true;
}

}  // namespace

engine::Node* PersonalMatchUILoader::createNode() const {
  auto* view = new PersonalMatchUI();
  // When init fails, the object made by new is released here and null goes back. On success
  // autorelease gives up this function's own reference, so the view lives on only if someone
  // retains it, for instance by adding it to a parent.
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

PersonalMatchUI* PersonalMatchUI::showUI() {
  const char* layout = PopUpViewManager::useIphoneXCCBI() ? kLayoutX : kLayout;
  // The cast gives null both when nothing was loaded and when the loaded root is of another class.
  return dynamic_cast<PersonalMatchUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, layout, new PersonalMatchUILoader(), BaseViewOption::FullScreen(kViewId)));
}

PersonalMatchUI::PersonalMatchUI() {
  g_SocketMatch.addCallback(MatchMessages::kRoomState, this, &PersonalMatchUI::recvMatchingInfo);
  addCustomListener(GameController::kMatchLoginEvent, [this](engine::CustomEvent*) { onMatchLoginIn(); });
  // A connection made anew may be answered once more.
  addCustomListener(GameController::kMatchConnectedEvent, [this](engine::CustomEvent*) {
    // A connection event raised from inside onMatchLoginIn belongs to the answer itself. Clearing
    // the flag for it would let the next login event be answered again, and so on round.
    if (!answeringLogin_) loginAnswered_ = false;
  });
}

// onExit removes the callback too; this call covers a view destroyed without having left the
// screen, whose pointer would otherwise stay registered.
PersonalMatchUI::~PersonalMatchUI() { g_SocketMatch.removeCallback(this); }

bool PersonalMatchUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  // A member whose name the layout does not supply keeps its null initial value, which is why the
  // other methods test these pointers.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_returnBtn", ControlButtonBase, m_returnBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_personalBtn", ControlButtonBase, m_personalBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_teamBtn", ControlButtonBase, m_teamBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_highestLabel", engine::Label, m_highestLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rewardLabel", engine::Label, m_rewardLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rewardDescriptionLabel", engine::Label, m_rewardDescriptionLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_matchingLabel", engine::Label, m_matchingLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_expectedNeedsLabel", engine::Label, m_expectedNeedsLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_expectedNeedsEffSp", engine::Sprite, m_expectedNeedsEffSp);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_curMRName", engine::Label, m_curMRName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_weekMRName", engine::Label, m_weekMRName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_noneRewardLabel", engine::Label, m_noneRewardLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_itemNode", engine::Node, m_itemNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_star0", engine::Sprite, m_star[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_star1", engine::Sprite, m_star[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_star2", engine::Sprite, m_star[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_curMRIcon", engine::Sprite, m_curMRIcon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_weekMRIcon", engine::Sprite, m_weekMRIcon);
  return false;
}

void PersonalMatchUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  for (ControlButtonBase* button : {m_personalBtn, m_teamBtn}) {
    if (!button || !button->getTitleLabel()) continue;
    engine::FontDefinition style = createStrokeByArgs(36, kWhite, false, kBlack, false);
    setLabelStyle(button->getTitleLabel(), style, true, kButtonShadow, 1);
  }
  for (engine::Label* label : {m_curMRName, m_highestLabel, m_rewardLabel, m_matchingLabel}) {
    styled(label, 40, kGold, kDeepShadow);
  }
  styled(m_weekMRName, 40, kWhite, kBlueShadow);
  styled(m_expectedNeedsLabel, 35, kWaitColour, kDeepShadow);
  styled(m_rewardDescriptionLabel, 30, kWaitColour, kDeepShadow);
  styled(m_noneRewardLabel, 40, kWaitColour, kDeepShadow);
  if (m_highestLabel) m_highestLabel->setString(text("MatchUI_thisWeekHighest"));
  if (m_matchingLabel) m_matchingLabel->setString(text("MatchUI_matchingLabel"));
  if (m_rewardDescriptionLabel) m_rewardDescriptionLabel->setString("");
  if (m_rewardLabel) {
    m_rewardLabel->setString(text("MatchUI_thisWeekReward"));
    if (m_noneRewardLabel) gComponentFollowLayout(m_rewardLabel, 10.0f, 0, m_noneRewardLabel, nullptr);
  }
  if (m_personalBtn) m_personalBtn->setTitle(text("MatchUI_personalMatchBtn"));
  if (m_teamBtn) m_teamBtn->setTitle(text("MatchUI_teamMatchBtn"));
  // The three buttons share one handler, which tells them apart by comparing the sender with the
  // members.
  for (ControlButtonBase* button : {m_returnBtn, m_personalBtn, m_teamBtn}) {
    if (!button) continue;
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (m_weekMRIcon) m_weekMRIcon->setScale(0.5f);
  if (m_itemNode) {
    // The reward item takes the size of its holder and starts hidden; setRewardInfo shows it once
    // there is an award to put in it.
    rewardItem_ = CollectionViewCommonItem::createWithCCB(m_itemNode->getContentSize(), static_cast<ItemStyle>(kItemStyle));
    if (rewardItem_) {
      rewardItem_->setVisible(false);
      m_itemNode->addChild(rewardItem_);
    }
  }
  if (m_matchingLabel && m_matchingLabel->getParent()) m_matchingLabel->getParent()->setVisible(false);
  // Rank names, the week badge and the personal button stay hidden until the rank reply arrives,
  // so no placeholder ranks are seen.
  setViewComponentShow(false);
}

void PersonalMatchUI::setViewComponentShow(bool show) {
  for (engine::Label* label : {m_curMRName, m_weekMRName}) {
    // Hiding the parent rather than the label takes everything else in that row with it.
    if (label && label->getParent()) label->getParent()->setVisible(show);
  }
  if (m_weekMRIcon) m_weekMRIcon->setVisible(show);
  if (m_personalBtn) {
    m_personalBtn->setVisible(show);
    // The layout is redone after each change of visibility, for hiding as well as for showing.
    gComponentHorizontalLayout(m_personalBtn->getParent(), 0.0f, m_personalBtn, nullptr);
  }
}

void PersonalMatchUI::onDidCreateAtForeground() {
  // The callback holds a counted reference, so the view is still alive when the reply comes even
  // if the player has left the screen by then. A plain this could dangle.
  engine::RefPtr<PersonalMatchUI> self(this);
  Model::RequestWithCallBack(
      this, kRankRequest, "{}",
      [self](const std::string& reply) {
        rankreplies::RankValues values;
        rankreplies::readRankValues(reply, values);
        // Each value is applied only if the reply carried it. With neither present both ranks keep
        // their earlier values, 0 on a new screen, and setRewardInfo then shows the text for no
        // reward.
        if (values.hasCurrent) {
          self->currentRank_ = values.current;
          self->setCurMilitaryRankInfo();
        }
        if (values.hasWeekHighest) {
          self->setWeekInfo(values.weekHighest);
          self->setCurMilitaryRankInfo();
        }
        // This has to follow both blocks above, because the choice of reward depends on the
        // current rank as well as on the week's highest.
        self->setRewardInfo();
        self->setViewComponentShow(true);
      },
      Model::SYNC_NONE);
}

void PersonalMatchUI::setCurMilitaryRankInfo() {
  if (currentRank_ < kFirstRankValue) return;
  // The badge is set by frame name below, so its sheet must be in the frame cache first.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/armyrank_icon.plist");
  const ItemInfo rank = rankInfo(currentRank_);
  if (m_curMRName) m_curMRName->setString(rank.name);
  // The remainder is the star count: 4002 gives 2 and lights the first two stars, 4000 gives 0 and
  // lights none. A remainder above 3, as in 4005, lights all three because the loop stops at the
  // end of the array.
  const int stars = currentRank_ % kFirstRankValue;
  for (int i = 0; i < 3 && i < stars; ++i) {
    if (m_star[i]) m_star[i]->setSpriteFrame(kStarFrame);
  }
  if (m_curMRIcon) m_curMRIcon->setSpriteFrame(rank.icon);
  if (m_curMRName && m_curMRName->getParent()) m_curMRName->getParent()->setVisible(true);
}

void PersonalMatchUI::setWeekInfo(int value) {
  // Stored before the range test, so that setRewardInfo also sees values too low to name a rank.
  weekRank_ = value;
  if (value >= kFirstRankValue) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/armyrank_icon.plist");
    const ItemInfo rank = rankInfo(value);
    if (m_weekMRIcon) {
      m_weekMRIcon->setSpriteFrame(rank.icon);
      m_weekMRIcon->setVisible(true);
    }
    if (m_weekMRName) m_weekMRName->setString(rank.name);
  } else {
    if (m_weekMRIcon) m_weekMRIcon->setVisible(false);
    if (m_weekMRName) m_weekMRName->setString(text("MatchUI_noneReward"));
  }
  if (m_weekMRName && m_weekMRName->getParent()) m_weekMRName->getParent()->setVisible(true);
}

void PersonalMatchUI::setRewardInfo() {
  // Only an exact 0 ends here; other values go on to the phase table, where a missing row leads to
  // the empty case further down.
  if (weekRank_ == 0) {
    if (m_noneRewardLabel) m_noneRewardLabel->setString(text("MatchUI_noneReward"));
    return;
  }
  std::vector<CommonAwardInfo> awards;
  // A rank value the phase table has no row for gives no awards (and the tip), never a missing row read.
  phaseAwards(weekRank_, awards);
  std::string argument;
  bool withCount = false;
  // The player's current rank decides the wording, not the week's. With a current rank of 4200 the
  // description names the week's rank and the count may show; with 3002 it carries the tip text,
  // the row for 4000 is read as well and the count stays off.
  if (currentRank_ >= kRewardThreshold) {
    argument = language().getMilitaryRankNameByLv(weekRank_, true);
    withCount = true;
  } else {
    argument = text("MatchUI_rewardTip");
    phaseAwards(kRewardThreshold, awards);
  }
  if (m_rewardDescriptionLabel) {
    m_rewardDescriptionLabel->setString(language().getLanguage("MatchUI_rewardDescription", argument));
  }
  // Tested after both lookups, and needed before front() below, which is undefined on an empty
  // list.
  if (awards.empty()) {
    if (rewardItem_) rewardItem_->setVisible(false);
    if (m_noneRewardLabel) m_noneRewardLabel->setString(text("MatchUI_noneReward"));
    return;
  }
  if (m_noneRewardLabel) m_noneRewardLabel->setString("");
  if (!rewardItem_) return;
  // Only the first award is shown, however many the row lists.
  ItemData item = itemDataOfAward(awards.front());
  item.text = "";
  // A count of 0 or less is kept off the item even when the rank would allow it.
  item.showCount = withCount && item.count > 0;
  rewardItem_->setItemData(item);
  rewardItem_->setVisible(true);
}

// Asks the scheduler instead of testing remaining_, so it reports whether the tick is really
// installed.
bool PersonalMatchUI::isCounting() const { return isScheduled(&PersonalMatchUI::countTime); }

engine::Node* PersonalMatchUI::getExpectedRow() const {
  return m_expectedNeedsLabel ? m_expectedNeedsLabel->getParent() : nullptr;
}

void PersonalMatchUI::toTouchButton(engine::Object* sender, int) {
  // The test comes before the sender is looked at, so the return button is refused too. The
  // buttons work again once the countdown runs out or a room state arrives with no time left.
  if (remaining_ > 0) {
    MessageTip::addShowErrorTip(text("MatchUI_matchTip").c_str(), 1, 2.0f);
    return;
  }
  if (sender == m_personalBtn) {
    GameController::instance(true)->getMatchSocketData(kRankedRoomType);
  } else if (sender == m_teamBtn) {
    // Straight to the hall, as the team button always has: the controller's
    // remembered room type stays what it was, and nothing reads it here.
    g_SocketHall.send(MatchMessages::matchAddress(MatchMessages::kTeamMatchAddress, kRankedRoomType));
  } else if (sender == m_returnBtn) {
    popSelfFromViewStack();
  }
}

void PersonalMatchUI::recvMatchingInfo(void* msg, unsigned len) {
  MatchMessages::RoomState room;
  // An unreadable message leaves a running countdown untouched.
  if (!MatchMessages::readRoomState(msg, len, room)) return;
  // Two server values: their difference is taken in 64 bits and kept within
  // the seconds the countdown holds.
  const int64_t seconds = static_cast<int64_t>(room.estimate) - static_cast<int64_t>(room.waited);
  // An estimate of 60 with 15 waited starts a countdown from 45; with 75 waited the result is -15,
  // which setMatchingStatus treats as nothing left and stops.
  setMatchingStatus(static_cast<int>(std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max())));
}

void PersonalMatchUI::setMatchingStatus(int seconds) {
  if (seconds < 1) {
    // Zeroing this is what frees the buttons in toTouchButton.
    remaining_ = 0;
    if (engine::Node* row = getExpectedRow()) row->setVisible(false);
    // A countdown still running would tick below zero for ever.
    unschedule(&PersonalMatchUI::countTime);
    return;
  }
  // A later push replaces the local count, so the server's figure wins over whatever the ticks had
  // reached.
  remaining_ = seconds;
  if (m_expectedNeedsLabel) {
    m_expectedNeedsLabel->setString(language().getLanguage("MatchUI_expectedNeedsTime", std::to_string(seconds)));
  }
  if (m_expectedNeedsEffSp) {
    // Room states can come repeatedly; without this each one would add another endless animation
    // to the same sprite.
    m_expectedNeedsEffSp->stopAllActions();
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kRunningSheet);
    // If no action could be made the sprite just stays still, and the countdown goes on.
    if (auto* running = ActionFactory::createRepeatForever("", kRunningFrames, kRunningFrameSeconds, 0.0f)) {
      m_expectedNeedsEffSp->runAction(running);
    }
  }
  if (engine::Node* row = getExpectedRow()) row->setVisible(true);
  schedule(&PersonalMatchUI::countTime, 1.0f);
}

void PersonalMatchUI::countTime(float) {
  // Counts calls, not the time passed in, relying on the one-second interval set above. Starting
  // from 3, the label reads 3, 2, 1, and the third tick unschedules without writing a 0.
  --remaining_;
  if (remaining_ <= 0) {
    remaining_ = 0;
    unschedule(&PersonalMatchUI::countTime);
    return;
  }
  if (m_expectedNeedsLabel) {
    m_expectedNeedsLabel->setString(language().getLanguage("MatchUI_expectedNeedsTime", std::to_string(remaining_)));
  }
}

void PersonalMatchUI::onMatchLoginIn() {
  if (loginAnswered_) return;
  // Both flags are set before the call: a login event raised during it returns at once, and a
  // connection event raised during it does not reset loginAnswered_. A connection event that comes
  // after the call has returned does reset it.
  loginAnswered_ = true;
  answeringLogin_ = true;
  GameController::instance(true)->toMatchSocketConnect(0.0f);
  answeringLogin_ = false;
}

void PersonalMatchUI::onExit() {
  BaseView::onExit();
  unschedule(&PersonalMatchUI::countTime);
  // The view may outlive this call, for example while a rank reply is pending, so its registration
  // ends here and not just in the destructor.
  g_SocketMatch.removeCallback(this);
  // The controller ends the link, so its state follows; it keeps the link
  // while the matching float window holds it, so the float's cancel still
  // reaches the server.
  if (GameController* controller = GameController::existingInstance()) controller->closeMatchSocket(false);
}
