/*
 * Shows one alliance member's details and lets the player give that member another job or dismiss
 * them. `createWithPlayer` loads the layout first and then hands over the record, and only that
 * step calls `reload`; `onDataResponded` builds the job options and `freshUI` draws the member and
 * preselects the present job. Touches on a row and on its check box both end in `choose`, which
 * keeps a single selection in `selectedIndex_`. Accepted replies change `BattleUnionInfo`,
 * announce the change and close the popup.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionEmpowerUI.h"

#include <cstdio>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/PlayerHeadUI.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"
#include "foundation/TimeUtils.h"
#include "info/PlayerInfo.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionOfficerRequests.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendLook.h"

namespace {

using friendlook::kWhite;
using friendlook::style;
using friendlook::text;

constexpr const char* kSheet = "panel/generalPurpose.plist";
constexpr const char* kRankSheet = "panel/armyrank_icon.plist";
const engine::Size kOptionSize{300.0f, 70.0f};
const engine::Size kSpacing{50.0f, 30.0f};
const engine::Color3B kCaption{165, 188, 228};
const engine::Color3B kRank{231, 174, 92};
const engine::Color3B kGuide{189, 202, 223};
const engine::Color3B kDismissShadow{220, 72, 72};

void confirmBox(const char* key, std::function<void()> onConfirm) {
  _MsgData box;
  box.content = text(key);
  box.okText = text("ButtonTitle_Confirm");
  box.cancelText = text("common_cancelBtn");
  box.closable = true;
  box.okCallback = std::move(onConfirm);
  // Cancelling needs no action, but the box still gets a callable function and not an empty one.
  box.cancelCallback = [] {};
  PopUpViewManager::showMessage(box);
}

// The label's x at the width of its title, its y kept.
void besideTitle(engine::Label* value, const engine::Label* title) {
  if (value && title) value->setPositionX(title->getContentSize().width);
}

}  // namespace

BattleUnionEmpowerUI* BattleUnionEmpowerUI::createWithPlayer(const BattleUnionInfo::BattleUnionItem& record) {
  auto* view = dynamic_cast<BattleUnionEmpowerUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new BattleUnionEmpowerUILoader(), fixedOptions(kViewId, kTitle)));
  // A failed load gives null, which is passed on to the caller without touching the record.
  if (view) view->initWithPlayerInfo(record);
  return view;
}

void BattleUnionEmpowerUI::initWithPlayerInfo(const BattleUnionInfo::BattleUnionItem& record) {
  // The record is copied, so the popup does not depend on the caller's object. It has to be in
  // place before `reload`, because `freshUI` reads it.
  member_ = record;
  reload();
}

bool BattleUnionEmpowerUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                     engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHead", PlayerHeadUI, m_pHead);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sexSignIcon", engine::Sprite, m_sexSignIcon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nickNameLabel", engine::Label, m_nickNameLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_battleRankIcon", engine::Sprite, m_battleRankIcon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_battleRankLabel", engine::Label, m_battleRankLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_unionRankTitle", engine::Label, m_unionRankTitle);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_unionRankLabel", engine::Label, m_unionRankLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_unionScoreTitle", engine::Label, m_unionScoreTitle);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_unionScoreLabel", engine::Label, m_unionScoreLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_lastLogInTitle", engine::Label, m_lastLogInTitle);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_lastLogInLabel", engine::Label, m_lastLogInLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_guideLabel", engine::Label, m_guideLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_dismissButton", ControlButtonBase, m_dismissButton);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_confirmButton", ControlButtonBase, m_confirmButton);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_collectionViewFrame", engine::Node, m_collectionViewFrame);
  return false;
}

engine::LayoutControlHandler BattleUnionEmpowerUI::onResolveCCBCCControlSelector(engine::Object* target,
                                                                                 const char* selectorName) {
  IV_LAYOUT_CONTROL_SELECTOR(this, "onConfirm", &BattleUnionEmpowerUI::onConfirm);
  IV_LAYOUT_CONTROL_SELECTOR(this, "onDismiss", &BattleUnionEmpowerUI::onDismiss);
  return nullptr;
}

void BattleUnionEmpowerUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  friendlook::setText(m_unionRankTitle, "BattleUnion_DistributeUnionRank");
  friendlook::setText(m_unionScoreTitle, "BattleUnion_DistributeScore");
  friendlook::setText(m_lastLogInTitle, "BattleUnion_EmpowerLastLogin");
  friendlook::setText(m_guideLabel, "BattleUnion_EmpowerSubTitle");
  style(m_nickNameLabel, 30, kWhite, true, friendlook::kTitleShadow);
  style(m_unionRankLabel, 30, kWhite);
  style(m_unionScoreLabel, 30, kWhite);
  style(m_unionRankTitle, 30, kCaption);
  style(m_unionScoreTitle, 30, kCaption);
  style(m_battleRankLabel, 30, kRank);
  style(m_lastLogInTitle, 25, kCaption);
  style(m_lastLogInLabel, 25, kWhite);
  style(m_guideLabel, 30, kGuide);
  if (m_dismissButton) {
    m_dismissButton->setTitle(text("BattleUnion_EmpowerDismiss"));
    style(m_dismissButton->getTitleLabel(), 30, kWhite, true, kDismissShadow);
  }
  if (m_confirmButton) {
    m_confirmButton->setTitle(text("ButtonTitle_Confirm"));
    if (engine::Label* title = m_confirmButton->getTitleLabel()) title->setSystemFontName(kGameFontFile);
    style(m_confirmButton->getTitleLabel(), 36, kWhite, true, friendlook::kGoldShadow);
  }
  // Measured only now, because the width of a title depends on the text and font size set above. A
  // title 120 wide puts its value at x 120.
  besideTitle(m_unionRankLabel, m_unionRankTitle);
  besideTitle(m_unionScoreLabel, m_unionScoreTitle);
  if (m_collectionViewFrame) {
    jobList_ = CollectionView::create(this, m_collectionViewFrame->getContentSize());
    jobList_->setMinSpace(kSpacing);
    jobList_->setBounceable(false);
    jobList_->setDelegate(this);
    // No options exist yet, so the list starts empty; it fills once `initWithPlayerInfo` has
    // supplied the member. For the same reason `reload` is not called here.
    jobList_->reloadData();
    m_collectionViewFrame->addChild(jobList_);
  }
}

// Builds the choices from the viewer's own job: job 1 may give 1 to 4, job 2 only 3 and 4. Another
// job gets an empty list, which leaves nothing selected and so nothing to confirm.
std::vector<BattleUnionEmpowerUI::EmpowerJobOption> BattleUnionEmpowerUI::jobOptions(int viewerJob) {
  std::vector<int> jobs;
  if (viewerJob == 1) jobs = {1, 2, 3, 4};
  if (viewerJob == 2) jobs = {3, 4};
  const BattleUnionInfo* info = BattleUnionInfo::instance(true);
  LanguageManager* language = LanguageManager::instance(true);
  std::vector<EmpowerJobOption> options;
  for (const int job : jobs) {
    EmpowerJobOption option;
    option.job = job;
    option.population = info->getPopulationWithUnionRank(job);
    option.quota = info->geMaxPopulationWithUnionRank(job);
    // Large enough for two ints of up to 11 characters, three punctuation marks and the final
    // zero: 26 of 32 bytes.
    char counts[32];
    std::snprintf(counts, sizeof counts, "(%d/%d)", option.population, option.quota);
    // A job with 3 of 10 places taken reads as its name followed by "(3/10)".
    option.label = language->getClubJobNameByJob(job) + counts;
    options.push_back(option);
  }
  return options;
}

// A job needs a free place: 1 of 2 passes, 2 of 2 does not. Job 1 passes even when full, since
// handing it over also moves the present holder to another job.
bool BattleUnionEmpowerUI::isSelectable(const EmpowerJobOption& option) {
  return option.job == 1 || option.population < option.quota;
}

void BattleUnionEmpowerUI::onDataResponded(const std::string&) {
  options_ = jobOptions(BattleUnionInfo::instance(true)->getJobTitle());
  freshUI();
}

void BattleUnionEmpowerUI::freshUI() {
  // Both sheets are loaded before the icons below are set by frame name, because a name is looked
  // up among the frames already in the cache.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kRankSheet);
  if (m_sexSignIcon) {
    m_sexSignIcon->setSpriteFrame("iconRelated/generalPurpose_sex_" + std::to_string(member_.sex) + ".png");
  }
  if (m_pHead) {
    // The field names differ from their use here: `title` supplies the head picture id, while
    // `head` supplies the military rank level for the label and icon below.
    m_pHead->setHeadWithHeadId(member_.title, true);
    m_pHead->setHeadFrameWithHeadFrameId(member_.headFrame, true);
  }
  LanguageManager* language = LanguageManager::instance(true);
  if (m_nickNameLabel) m_nickNameLabel->setString(member_.nickname);
  if (m_battleRankLabel) m_battleRankLabel->setString(language->getMilitaryRankNameByLv(member_.head, true));
  if (m_battleRankIcon) {
    m_battleRankIcon->setSpriteFrame(getMilitaryRankSpriteNameByLv(static_cast<unsigned int>(member_.head), true));
  }
  if (m_unionRankLabel) m_unionRankLabel->setString(language->getClubJobNameByJob(member_.job));
  if (m_unionScoreLabel) m_unionScoreLabel->setString(std::to_string(member_.valueMI));
  if (m_lastLogInLabel) {
    // `online` is 0 or less for a member who is online now; a positive value is formatted as the
    // time shown for the last login.
    m_lastLogInLabel->setString(member_.online <= 0
                                    ? text("chat_player_online")
                                    : text("OnlineState2", {TimeUtils::Util_getTimeToDayHourMinSec(member_.online)}));
  }
  // Finds the option that matches the member's present job. A viewer with job 2 has options 3 and
  // 4, so a member with job 4 gets index 1 and one with job 2 gets -1. The match may be a full
  // job: it is shown as selected although `isSelectable` refuses it.
  selectedIndex_ = -1;
  for (size_t i = 0; i < options_.size(); ++i) {
    if (options_[i].job == member_.job) {
      selectedIndex_ = static_cast<int>(i);
      break;
    }
  }
  if (jobList_) jobList_->reloadData();
}

bool BattleUnionEmpowerUI::nothingChanged() const {
  // -1 counts as unchanged and is tested first, so the index is used only when there is a
  // selection.
  return selectedIndex_ < 0 || options_[static_cast<size_t>(selectedIndex_)].job == member_.job;
}

engine::Size BattleUnionEmpowerUI::itemSizeForTable(CollectionView*) { return kOptionSize; }

int BattleUnionEmpowerUI::numberOfItemsInCollectionView(CollectionView*) { return static_cast<int>(options_.size()); }

CollectionViewItem* BattleUnionEmpowerUI::CollectionItemAtIndex(CollectionView* view, int index) {
  if (index < 0 || static_cast<size_t>(index) >= options_.size()) return nullptr;
  const EmpowerJobOption& option = options_[static_cast<size_t>(index)];
  auto* item = dynamic_cast<CheckBoxWithLabel*>(view ? view->dequeueItem() : nullptr);
  if (!item) item = CheckBoxWithLabel::createWithCCB(kOptionSize);
  if (!item) return nullptr;
  // Set for reused boxes as well as new ones, along with the selection, label and enabled state,
  // since a box from the queue may have served another option.
  item->setDelegate(this);
  item->setSelected(index == selectedIndex_);
  item->setString(option.label);
  item->setEnable(isSelectable(option));
  return item;
}

void BattleUnionEmpowerUI::choose(int index) {
  if (index < 0 || static_cast<size_t>(index) >= options_.size()) return;
  // A full job is refused before anything changes, so the earlier selection and its mark stay.
  if (!isSelectable(options_[static_cast<size_t>(index)])) return;
  // The old box is cleared while `selectedIndex_` still names it. Moving from index 2 to 3 clears
  // box 2, marks box 3 and then stores 3; choosing 2 again skips the clearing.
  if (index != selectedIndex_ && jobList_) {
    if (auto* old = dynamic_cast<CheckBoxWithLabel*>(jobList_->itemAtIndex(selectedIndex_))) old->setSelected(false);
  }
  if (auto* touched = dynamic_cast<CheckBoxWithLabel*>(jobList_ ? jobList_->itemAtIndex(index) : nullptr)) {
    touched->setSelected(true);
  }
  selectedIndex_ = index;
}

void BattleUnionEmpowerUI::collectionItemTouched(CollectionView*, CollectionViewItem* item) {
  if (item) choose(item->getIndex());
}

// Undoes the box's own flip before `choose` decides. Tapping the selected box would leave it
// empty, but it is marked again; tapping a full job's box clears it and `choose` then returns
// early.
void BattleUnionEmpowerUI::onCheckBoxSelectedChanged(CheckBoxWithLabel* checkBox) {
  if (!checkBox) return;
  const int index = checkBox->getIndex();
  if (index < 0 || static_cast<size_t>(index) >= options_.size()) return;
  // The box flipped itself; the list's one choice decides what it shows.
  checkBox->setSelected(index == selectedIndex_);
  choose(index);
}

void BattleUnionEmpowerUI::onConfirm(engine::Object*, int) {
  confirmOrClose([this] {
    // The index needs no range check here: `nothingChanged` reports -1 as no change, and
    // `confirmOrClose` then closes the popup instead of running this block.
    if (options_[static_cast<size_t>(selectedIndex_)].job == BattleUnionInfo::kJobLeader) {
      // Giving away the leader's job also costs the player their own, so this one choice asks
      // first; other jobs are sent at once.
      confirmBox("BattleUnion_EmpowerDemiseAlert", [this] { requestEmpower(); });
    } else {
      requestEmpower();
    }
  });
}

void BattleUnionEmpowerUI::onDismiss(engine::Object*, int) {
  confirmBox("BattleUnion_EmpowerDismissAlert", [this] { requestDismiss(); });
}

void BattleUnionEmpowerUI::requestEmpower() {
  // Checked again because the call can come later, from the confirmation box, and a refresh may
  // have reset the selection by then.
  if (selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= options_.size()) return;
  const int job = options_[static_cast<size_t>(selectedIndex_)].job;
  if (send(allianceofficer::kSetJob, allianceofficer::setJob(member_.playerId, job),
           [this](const std::string& reply) { onEmpowerResponded(reply); })) {
    // Kept only for a request that `send` accepted, so the reply applies the job that was sent and
    // not a row chosen while waiting.
    sentJob_ = job;
  }
}

void BattleUnionEmpowerUI::requestDismiss() {
  // No sent value is kept, as the reply handler needs nothing beyond the id in `member_`.
  send(allianceofficer::kDismiss, allianceofficer::dismiss(member_.playerId),
       [this](const std::string& reply) { onDismissResponded(reply); });
}

void BattleUnionEmpowerUI::onEmpowerResponded(const std::string& reply) {
  if (replyFlag(reply) != 1) return;
  BattleUnionInfo* info = BattleUnionInfo::instance(true);
  // Handing over the leader's job is a swap. If the member had job 3, the player's own entry
  // becomes 3 and the member's becomes `kJobLeader`. `member_` is a copy that still holds the old
  // job, which is where the 3 comes from. The player's id is turned into a string because entries
  // are looked up by string.
  if (sentJob_ == BattleUnionInfo::kJobLeader) {
    info->updateJobByPid(std::to_string(PlayerInfo::instance(true)->getPlayerId()), member_.job);
  }
  info->updateJobByPid(member_.playerId, sentJob_);
  friendlook::normalToast(text("BattleUnion_EmpowerSucceed"));
  // Announced after both entries are updated, so a listener that reads `BattleUnionInfo` does not
  // see a half-finished swap.
  BattleUnionUI::dispatchAllianceChange(2);
  popSelfFromViewStack();
}

void BattleUnionEmpowerUI::onDismissResponded(const std::string& reply) {
  if (replyFlag(reply) != 1) return;
  // The member is removed before the three announcements, so listeners that read the member list
  // already find it without them. A dismissal sends change 1 besides the 2 that a new job sends.
  BattleUnionInfo::instance(true)->removeItemByPid(member_.playerId);
  BattleUnionUI::dispatchAllianceChange(1);
  BattleUnionUI::dispatchAllianceChange(2);
  friendlook::normalToast(text("BattleUnion_EmpowerDismissSucceed"));
  BattleUnionUI::dispatchAllianceChangeWithoutData();
  // Closing comes last, after the handler's final use of `member_`.
  popSelfFromViewStack();
}

engine::Node* BattleUnionEmpowerUILoader::createNode() const {
  return engine::createAutoreleased<BattleUnionEmpowerUI>();
}
