/*
 * Hosts the paged gift-pack list and keeps the title, the countdown and the two arrows in step
 * with the page shown. The list reports its page through onLoadDataFinish, which stores the pack's
 * id, and a timer running each second reads the time left by that id. A mall refresh event makes
 * the panel count the packs again and commit the list, which leads back to onLoadDataFinish.
 */
#include "ui/Panels/hallUI/HallMallUI/HallMallActivityUI.h"

#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/Qmx_TableView.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "foundation/LayoutHelpers.h"
#include "foundation/TimeUtils.h"
#include "info/RechargeInfo.h"
#include "recharge/RechargeManager.h"
#include "ui/Panels/hallUI/HallMallUI/MallCommon.h"

namespace {

constexpr float kArrowPadding = 200.0f;
const char* const kCountTimeKey = "packCountTime";
const engine::Color3B kBlack{0, 0, 0};

void styleLabel(engine::Label* label, int size, engine::Color3B colour, bool shadow, engine::Color3B shadowColour) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, colour, false, kBlack, shadow);
  setLabelStyle(label, style, shadow, shadowColour, 1);
}

// Enabled and plain, or disabled and greyed.
void setArrow(engine::ControlButton* arrow, bool enabled) {
  if (!arrow) return;
  arrow->setVisible(true);
  arrow->setEnabled(enabled);
  // Greying needs a ControlButtonBase; an arrow of another type is still enabled or disabled, but
  // keeps its look.
  if (auto* base = dynamic_cast<ControlButtonBase*>(arrow)) base->setGreyState(!enabled);
}

}  // namespace

HallMallActivityUI::HallMallActivityUI() {
  // Purchases made from a page send this event after changing the catalogue, so the list follows
  // without the page knowing this panel.
  addCustomListener(RechargeManager::kMallRefreshEvent, [this](engine::CustomEvent*) { toRefreshTableView(); });
}

HallMallActivityUI* HallMallActivityUI::showUI(const engine::Size& size) {
  return dynamic_cast<HallMallActivityUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallMallActivityUILoader(), size));
}

unsigned int HallMallActivityUI::packCount() { return static_cast<unsigned int>(mall::giftPackCount()); }

bool HallMallActivityUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                   engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_timeLabel", engine::Label, timeLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_timeText", engine::Label, timeText_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_activityTitle", engine::Label, activityTitle_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_activityInstructions", engine::Label, activityInstructions_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNode", engine::Node, listNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_bg", engine::Node, bg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_leftBtn", engine::ControlButton, leftBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rightBtn", engine::ControlButton, rightBtn_);
  return false;
}

void HallMallActivityUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (listNode_) {
    const engine::Size size = listNode_->getContentSize();
    list_ = HallMallActivityList::create();
    list_->initTableView(size, engine::ScrollView::Direction::Horizontal, engine::TableView::VerticalFillOrder::TopDown,
                         nullptr);
    // The cell is as large as the list node and one cell is shown at a time, so each scroll page
    // holds exactly one pack.
    list_->setDefaultCellSize(size);
    list_->setCellSize(size);
    list_->setNumOfCellsToShow(1);
    list_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    list_->setIgnoreAnchorPointForPosition(false);
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/hallMallUI.plist");
    list_->setArrowPadding(kArrowPadding);
    list_->setScrollPageMode(true);
    listNode_->addChild(list_);
    list_->setNumOfCells(packCount());
    // The delegate has to be set before commitSettings: finishing the commit reports the current
    // page, and that first report fills in the title, starts the countdown and sets the arrows.
    list_->setTableViewDelegate(this);
    list_->commitSettings();
  }
  styleLabel(activityTitle_, 50, {255, 255, 255}, true, {255, 192, 130});
  styleLabel(timeLabel_, 25, {127, 225, 67}, false, kBlack);
  styleLabel(timeText_, 25, {127, 225, 67}, false, kBlack);
  styleLabel(activityInstructions_, 25, {144, 164, 186}, true, kBlack);
  LanguageManager* language = LanguageManager::instance(true);
  if (timeLabel_) timeLabel_->setString(language->getLanguage("HallMallUI_endTimeLabel"));
  if (timeText_) {
    // The placeholder gives the label a typical width while the row is laid out. It is then
    // cleared, so no false time is visible before countTime sets the real one.
    timeText_->setString("00::00::00");
    if (timeLabel_ && timeLabel_->getParent()) {
      gComponentHorizontalLayout(timeLabel_->getParent(), 0.0f, timeLabel_, timeText_, nullptr);
    }
    timeText_->setString("");
  }
  if (activityInstructions_) activityInstructions_->setString(language->getLanguage("hallMallUI_giftPackageTip"));
  for (engine::ControlButton* arrow : {leftBtn_, rightBtn_}) {
    if (!arrow) continue;
    arrow->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

void HallMallActivityUI::onSwitchToMySelf(TabEvent*) {
  // Committing again when the tab is shown refills the pages from the catalogue and reports the
  // current page, which also updates the title and arrows.
  if (list_) list_->commitSettings();
}

void HallMallActivityUI::onLoadDataFinish(int page) {
  const RechargeInfo::RechargeItemInfo* pack =
      page >= 0 ? RechargeInfo::instance(true)->getGiftPackageInfoByIndex(static_cast<int16_t>(page)) : nullptr;
  // A negative page or one without a pack, as with an empty catalogue, leaves the title, stored id
  // and arrows as they were.
  if (!pack) return;
  currentPackId_ = pack->level;
  if (activityTitle_) activityTitle_->setString(pack->productName);
  // The timer is started once. Later pages just replace currentPackId_, which countTime reads on
  // each tick. The direct call shows the time at once, without waiting for the first second to
  // pass.
  if (!countDownStarted_) {
    countDownStarted_ = true;
    countTime(0.0f);
    schedule([this](float dt) { countTime(dt); }, 1.0f, kCountTimeKey);
  }
  toRefreshButton(static_cast<short>(page));
}

void HallMallActivityUI::countTime(float) {
  // The time is read from the catalogue on every tick and is not counted down here. If the pack is
  // gone, the labels keep their last state.
  const RechargeInfo::RechargeItemInfo* pack = RechargeInfo::instance(true)->getGiftPackageInfoByActivityId(currentPackId_);
  if (!pack) return;
  const bool running = pack->timeLeft > 0;
  if (running && timeText_) {
    timeText_->setString(TimeUtils::Util_getHourMinSec(pack->timeLeft, false, false));
    if (timeLabel_) gComponentFollowLayout(timeLabel_, 0.0f, 0, timeText_, nullptr);
  }
  // At zero or below both labels are hidden, so a pack without time left shows no countdown.
  if (timeLabel_) timeLabel_->setVisible(running);
  if (timeText_) timeText_->setVisible(running);
}

void HallMallActivityUI::toRefreshButton(short page) {
  if (page < 0) return;
  // The count is read afresh because packs can be removed. With three packs, page 0 enables the
  // right arrow, page 1 both and page 2 the left. The test for the last page uses >=, so a page
  // number left beyond a shortened list also counts as the end.
  const int n = static_cast<int>(packCount());
  if (n <= 1) {
    setArrow(leftBtn_, false);
    setArrow(rightBtn_, false);
  } else if (page >= n - 1) {
    setArrow(leftBtn_, true);
    setArrow(rightBtn_, false);
  } else if (page > 0) {
    setArrow(leftBtn_, true);
    setArrow(rightBtn_, true);
  } else {
    setArrow(leftBtn_, false);
    setArrow(rightBtn_, true);
  }
}

void HallMallActivityUI::toTouchButton(engine::Object* sender, int) {
  if (!list_ || !list_->getMainTableView()) return;
  // The target page is not checked against the ends here; toRefreshButton disables the arrow that
  // would lead past the first or last page.
  const int page = list_->currentPage();
  if (sender == leftBtn_) {
    list_->getMainTableView()->moveToPage(page - 1, true, false);
  } else if (sender == rightBtn_) {
    list_->getMainTableView()->moveToPage(page + 1, true, false);
  }
}

void HallMallActivityUI::toRefreshTableView() {
  if (!list_) return;
  // Set before the commit, so that the list is asked to keep its scroll position when it is
  // rebuilt with the new number of packs.
  list_->setKeepScrollDistance(true);
  const unsigned int packs = packCount();
  list_->setNumOfCells(packs);
  if (packs == 1) list_->setDefaultCellSize(list_->getDefaultCellSize());
  // Finishing the commit reports the page again, so the title, pack id and arrows are brought up
  // to date for the new count.
  list_->commitSettings();
}

engine::Node* HallMallActivityUILoader::createNode() const {
  return engine::createAutoreleased<HallMallActivityUI>();
}
