/*
 * Runs the event pages: each asks the server for its event's details, rebuilds its reward rows
 * from the reply and, for sharing, passes a share text to the Java layer. The path starts at
 * setData, which stores the event record, and goes on when the tab is switched to, which calls
 * refreshUI and so requestDetails with the stored number. The reply passes refused first, and then
 * onDetails replaces the rows. The page kinds differ in the row class they create, and the share
 * page adds a panel of targets. Results that may alter the event list are announced through one
 * custom event.
 */
#include "ui/Panels/hallUI/HallEvent/HallEventItem.h"

#include <utility>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"
#include "foundation/NodeHelpers.h"
#include "info/PlayerInfo.h"
#include "login/LoginManager.h"
#include "network/JNICallManager.h"
#include "network/JavaBridge.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallEvent/HallEventPrizeCell.h"

namespace {

// Share panel layout: the first target's start, the step before each target
// (plus half its width), the panel's width with one target and per further one.
constexpr float kTargetsStart = 108.0f;
// With a target 120 wide, two neighbours lie 122 + 60 = 182 apart, which equals
// kPanelWidthPerTarget; targets of another width make the panel and its content grow at different
// rates.
constexpr float kTargetStep = 122.0f;
constexpr float kPanelBaseWidth = 350.0f;
constexpr float kPanelWidthPerTarget = 182.0f;

std::string language(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

void styled(engine::Label* label, int size, engine::Color3B fill, bool shadow, engine::Color3B shadowColour) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, {0, 0, 0}, false);
  setLabelStyle(label, style, shadow, shadowColour, 1);
}

// Sent without data, which lets a listener tell this case from a refused detail request, where a
// DetailRefused record is attached.
void announceEventsChanged() {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HallEventPrizeRow::kEventsChanged,
                                                                             nullptr);
}

}  // namespace

// --- HallEventPage ---

bool HallEventPage::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  // These fields stay null when the layout has no node of that name, so the code that uses them
  // checks for null first.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTimeLabel", engine::Label, timeLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCentetNode", engine::Node, centetNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pConnetLabel", engine::Label, connetLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPrizeNode", engine::Node, prizeNode_);
  return false;
}

void HallEventPage::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styled(timeLabel_, 30, {44, 202, 250}, false, {0, 0, 0});
  if (connetLabel_) {
    styled(connetLabel_, 28, {184, 191, 211}, false, {0, 0, 0});
    // Long texts wrap inside the dimensions the layout gives the label.
    connetLabel_->setHorizontalAlignment(engine::TextHAlignment::Left);
    connetLabel_->setVerticalAlignment(engine::TextVAlignment::Center);
  }
}

void HallEventPage::onSwitchToMySelf(TabEvent*) { refreshUI(); }

// Must run before the first refreshUI: the request body takes its "NO" from info_, which holds 0
// until then.
void HallEventPage::setData(const hallevent::EventInfo& info) {
  info_ = info;
  if (timeLabel_) {
    timeLabel_->setString(LanguageManager::instance(true)->getLanguage(
        "hallEvent_tile_time", {hallevent::timeRangeText(info.start, info.end)}));
  }
}

// The handler is moved into the callback, so it lives as long as the pending request does. Callers
// pass lambdas that hold the page itself.
void HallEventPage::requestDetails(const char* request, std::function<void(const std::string&)> handle) {
  Model::RequestWithCallBack(
      this, request, hallevent::intBody("NO", info_.number),
      [handle = std::move(handle)](const std::string& reply) { handle(reply); }, Model::SYNC_ERROR_CALLBACK);
}

// Callers test this before they clear anything, so a refused reply leaves the rows and description
// on screen as they were.
bool HallEventPage::refused(const std::string& reply) const {
  if (Model::isErrorHttpReturn(reply) == 0) return false;
  // The record lives on the stack and is passed by address: a listener has to copy the number
  // during the dispatch and must not keep the pointer.
  hallevent::DetailRefused refusal{info_.number};
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HallEventPrizeRow::kEventsChanged,
                                                                             &refusal);
  return true;
}

void HallEventPage::setDescription(const std::string& text) {
  if (connetLabel_) connetLabel_->setString(text);
}

// --- HallEventItem1 ---

HallEventItem1* HallEventItem1::showUI(const engine::Size& size) {
  // The cast gives null when the loaded root is not of this class, so the result needs a check
  // before use.
  return dynamic_cast<HallEventItem1*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallEventItem1Loader(), size));
}

void HallEventItem1::refreshUI() {
  requestDetails(kDetailRequest, [this](const std::string& reply) { onDetails(reply); });
}

void HallEventItem1::onDetails(const std::string& reply) {
  if (refused(reply)) return;
  engine::Node* prizes = getPrizeNode();
  // Old rows go before the reply is read. A reply that was not refused but has no "data" therefore
  // leaves an empty prize area under the previous description.
  if (prizes) prizes->removeAllChildren();
  const hallevent::HourReward read = hallevent::readHourReward(reply);
  if (!read.hasData) return;
  setDescription(read.description);
  if (!prizes) return;
  const engine::Size area = prizes->getContentSize();
  HallEventPrizeCell* row = HallEventPrizeCell::showUI(engine::Size(area.width, HallEventPrizeRow::kRowHeight));
  if (!row) return;
  // The row sits at the top of the area: with an area 500 high and a row height of 140, y would be
  // 360.
  row->setPositionY(area.height - HallEventPrizeRow::kRowHeight);
  // The braces fill the record by position, so the order id, state, start hour, end hour, JSON has
  // to match the fields of the row's PrizeInfo.
  row->setData({read.id, read.state, read.startHour, read.endHour, read.json});
  prizes->addChild(row);
}

// --- HallEventRowsPage ---

void HallEventRowsPage::refreshUI() {
  requestDetails(kDetailRequest, [this](const std::string& reply) { onDetails(reply); });
}

void HallEventRowsPage::onDetails(const std::string& reply) {
  if (refused(reply)) return;
  engine::Node* prizes = getPrizeNode();
  // rows_ holds plain pointers to children of the prize area. It is emptied together with the
  // children, because removing them can destroy the rows it points to.
  rows_.clear();
  if (prizes) prizes->removeAllChildren();
  const hallevent::RewardList read = hallevent::readRewardList(reply);
  if (!read.hasData) return;
  setDescription(read.description);
  if (!prizes) return;
  const engine::Size size(prizes->getContentSize().width, HallEventPrizeRow::kRowHeight);
  for (const hallevent::RewardList::Row& record : read.rows) {
    HallEventPrizeRow* row = createRow(size, record);
    // A row that could not be created is left out of both the prize area and rows_, so updateView
    // leaves no gap for it.
    if (!row) continue;
    prizes->addChild(row);
    rows_.push_back(row);
  }
  // Placed once at the end, since the rows are added without a position of their own.
  updateView();
}

// Walks down from the top edge and subtracts each row's own height before placing it, so rows of
// unequal height still touch. In an area 500 high, rows of 140 and 100 land at 360 and 260; rows
// that do not fit get a negative y.
void HallEventRowsPage::updateView() {
  engine::Node* prizes = getPrizeNode();
  if (!prizes) return;
  float y = prizes->getContentSize().height;
  for (HallEventPrizeRow* row : rows_) {
    y -= row->getContentSize().height;
    row->setPositionY(y);
  }
}

// --- HallEventItem2 ---

HallEventItem2* HallEventItem2::showUI(const engine::Size& size) {
  return dynamic_cast<HallEventItem2*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallEventItem2Loader(), size));
}

HallEventPrizeRow* HallEventItem2::createRow(const engine::Size& size, const hallevent::RewardList::Row& row) {
  HallEventPrizeCell2* cell = HallEventPrizeCell2::showUI(size);
  if (cell) cell->setData({row.id, row.state, row.json});
  return cell;
}

// --- HallEventItem3 ---

HallEventItem3::~HallEventItem3() {
  // The listener's callbacks hold this page and its share node, so it must not stay registered
  // once the page is gone.
  if (panelListener_) engine::TouchDispatcher::getInstance().removeListener(panelListener_.get());
}

HallEventItem3* HallEventItem3::showUI(const engine::Size& size) {
  return dynamic_cast<HallEventItem3*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallEventItem3Loader(), size));
}

bool HallEventItem3::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pShareBtn", ControlButtonBase, shareBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pShareNode", engine::Node, shareNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_shareToBg", engine::NineSliceSprite, shareToBg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pShareToLabel", engine::Label, shareToLabel_);
  // The slot number matters later: it decides which targets a platform hides, the order from left
  // to right and the share type sent, which is slot + 1.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sharePathBtn0", ControlButtonBase, targets_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sharePathBtn1", ControlButtonBase, targets_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sharePathBtn2", ControlButtonBase, targets_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_sharePathBtn3", ControlButtonBase, targets_[3]);
  return HallEventPage::onAssignCCBMemberVariable(target, memberName, node);
}

void HallEventItem3::onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) {
  HallEventPage::onNodeLoaded(node, loader);
  if (shareToLabel_) {
    styled(shareToLabel_, 34, {165, 217, 221}, false, {0, 0, 0});
    shareToLabel_->setString(language("hallEvent_item3_shareto"));
  }
  // One handler serves the share button and the targets; onButtonClick tells them apart by the
  // sender.
  const auto click = [this](engine::Object* sender, int event) { onButtonClick(sender, event); };
  if (shareBtn_) {
    styled(shareBtn_->getTitleLabel(), 35, {252, 253, 250}, true, {37, 54, 87});
    shareBtn_->setTitle(language("hallEvent_item3_sharebtn"));
    shareBtn_->addTargetWithActionForControlEvents(this, click, engine::Control::kEventTouchUpInside);
  }
  for (ControlButtonBase* target : targets_) {
    if (target) target->addTargetWithActionForControlEvents(this, click, engine::Control::kEventTouchUpInside);
  }
  // The panel starts closed, whatever visibility the layout gave it.
  if (shareNode_) shareNode_->setVisible(false);
  refreshShareUI();
  if (shareNode_) {
    // While the panel shows, a touch anywhere else than on a target closes it.
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // False while the panel is hidden: the listener then does not claim the touch, and the
    // controls below work as usual. While it shows, the claimed touch is swallowed and closes the
    // panel when it ends.
    listener->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) { return isRealyVisible(shareNode_); };
    listener->onTouchEnded = [this](engine::Touch*, engine::TouchEvent*) { shareNode_->setVisible(false); };
    panelListener_ = listener;
    engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener, shareNode_);
  }
}

void HallEventItem3::refreshShareUI() {
  // Starts from all targets visible, so that a repeated call does not build on what an earlier one
  // hid.
  for (ControlButtonBase* target : targets_) {
    if (target) target->setVisible(true);
  }
  LoginManager* login = LoginManager::current();
  // A missing login counts as a platform without the full set: slots 0 and 1 are hidden, and 2 and
  // 3 remain.
  if (!login || login->getPlatformId() != kAllTargetsPlatform) {
    for (int k = 0; k < 2; ++k) {
      if (targets_[k]) targets_[k]->setVisible(false);
    }
  }
  float x = kTargetsStart;
  int shown = 0;
  for (ControlButtonBase* target : targets_) {
    // Hidden targets do not advance x, so the remaining ones close up to the left. With widths of
    // 120 the first shown target is at 108 + 122 + 60 = 290 and the second at 472.
    if (!target || !target->isVisible()) continue;
    x += kTargetStep + target->getContentSize().width * 0.5f;
    target->setPositionX(x);
    ++shown;
  }
  if (shareBtn_) shareBtn_->setVisible(shown > 0);
  if (shown == 0 && shareNode_) shareNode_->setVisible(false);
  if (shareToBg_) {
    // Two shown targets give 350 + 182 = 532, four give 350 + 3 * 182 = 896. The height stays as
    // the layout set it.
    const engine::Size size(kPanelBaseWidth + static_cast<float>(shown - 1) * kPanelWidthPerTarget,
                            shareToBg_->getContentSize().height);
    shareToBg_->setPreferredSize(size);
    // The node follows the background's size, so both cover the same area.
    if (shareNode_) shareNode_->setContentSize(size);
  }
}

void HallEventItem3::onButtonClick(engine::Object* sender, int) {
  if (sender && sender == shareBtn_) {
    if (shareNode_) shareNode_->setVisible(!shareNode_->isVisible());
    return;
  }
  for (int k = 0; k < kTargets; ++k) {
    // The test for a null sender keeps it from matching a slot the layout left empty.
    if (sender && sender == targets_[k]) {
      if (shareNode_) shareNode_->setVisible(false);
      sendShare(k + 1);
      return;
    }
  }
}

void HallEventItem3::sendShare(int32_t type) {
  PlayerInfo* player = PlayerInfo::instance(true);
  const std::string text = hallevent::shareText(type, language("hallEvent_share_title"),
                                                language("hallEvent_share_centent"), player->getShareUrl(),
                                                player->getShareImgUrl());
  // Only a share the Java layer took is reported: without its share object
  // nothing was shared, and the server must not hand out a share reward.
  if (!handToJava(text)) return;
  // The reply's content is not looked at: its arrival is enough to have the event list reloaded,
  // which brings in any new reward state.
  Model::RequestWithCallBack(
      this, kShareReport, "", [](const std::string&) { announceEventsChanged(); }, Model::SYNC_RETRY);
}

bool HallEventItem3::handToJava(const std::string& text) {
  const JavaObjectRef share = JNICallManager::getJObject(kShareObject);
  JavaBridge* bridge = JavaBridge::current();
  if (share == 0 || !bridge) return false;
  // The Java method returns nothing, so the presence of a result is the sign that the call went
  // through, not a value from Java.
  return bridge->callMethod(share, kShareMethod, kShareSignature, {JavaValue(text)}).has_value();
}

HallEventPrizeRow* HallEventItem3::createRow(const engine::Size& size, const hallevent::RewardList::Row& row) {
  HallEventPrizeCell3* cell = HallEventPrizeCell3::showUI(size);
  // Filled before it is returned, so the height updateView reads later is that of a complete row.
  if (cell) cell->setData({row.id, row.state, row.json});
  return cell;
}

// Each loader has to create the class its showUI casts to; with another class showUI would return
// null.
engine::Node* HallEventItem1Loader::createNode() const { return engine::createAutoreleased<HallEventItem1>(); }
engine::Node* HallEventItem2Loader::createNode() const { return engine::createAutoreleased<HallEventItem2>(); }
engine::Node* HallEventItem3Loader::createNode() const { return engine::createAutoreleased<HallEventItem3>(); }
