/*
 * Shows one reward row: its award icons, a condition text and a button or a "received" mark, and
 * claims the reward when the button is pressed. The subclasses' setData ends in setRow, which
 * parses the row's JSON, rebuilds the icons, asks the subclass for the condition text, switches
 * the state and reloads the icon strip. The strip then calls back into the row for its items, with
 * icons_ as the shared data. A press sends the stored reward id, and the answer opens the award
 * box and announces that the events changed.
 */
#include "ui/Panels/hallUI/HallEvent/HallEventPrizeCell.h"

#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/TabTip.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"
#include "network/Model.h"

namespace {

const engine::Size kIconSize{125.0f, 125.0f};
const engine::Size kIconSpace{20.0f, 20.0f};

std::string language(const char* key, const std::vector<std::string>& values = {}) {
  return LanguageManager::instance(true)->getLanguage(key, values);
}

void styled(engine::Label* label, int size, engine::Color3B fill, bool shadow, engine::Color3B shadowColour) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, {0, 0, 0}, false);
  setLabelStyle(label, style, shadow, shadowColour, 1);
}

}  // namespace

bool HallEventPrizeRow::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHasNode", engine::Node, hasNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pGetBtn", ControlButtonBase, getBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTimeLabel", engine::Label, timeLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHadNode", engine::Node, hadNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHadLabel", engine::Label, hadLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pListNode", engine::Node, listNode_);
  return false;
}

// Sets up what does not depend on a reward. It has to run before setRow for the strip to exist.
void HallEventPrizeRow::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styled(timeLabel_, 26, {154, 174, 204}, false, {0, 0, 0});
  if (hadLabel_) {
    styled(hadLabel_, 34, {255, 232, 155}, true, {187, 106, 72});
    hadLabel_->setString(language("common_receivedBtnLabel"));
  }
  if (getBtn_) {
    styled(getBtn_->getTitleLabel(), 35, {252, 253, 250}, true, {37, 54, 87});
    getBtn_->setTitle(language("common_receiveBtnLabel"));
    getBtn_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onButtonClick(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (listNode_) {
    // The strip takes its size from the list node at load time. icons_ is still empty at the first
    // reload, so the icons appear with the reload at the end of setRow.
    strip_ = CollectionView::create(this, listNode_->getContentSize());
    strip_->setName("m_pIconStrip");
    strip_->setDirection(engine::ScrollView::Direction::Horizontal);
    strip_->setMinSpace(kIconSpace);
    strip_->setDelegate(this);
    strip_->reloadData();
    listNode_->addChild(strip_);
  }
}

void HallEventPrizeRow::setRow(int32_t id, int32_t state, const std::string& json) {
  // Kept for the button: a press claims the id of the latest setRow call.
  rewardId_ = id;
  const hallevent::RowContent content = hallevent::readRowContent(json);
  awards_ = content.awards;
  // icons_ is rebuilt in the order of awards_, one icon per award, so a refilled row shows nothing
  // of its earlier reward. JSON that cannot be read leaves both lists empty.
  icons_.clear();
  for (const CommonAwardInfo& award : awards_) {
    ItemData icon;
    icon.kind = static_cast<ItemType>(award.type);
    icon.id = award.id;
    icon.showName = false;
    icon.showCount = true;
    icon.count = award.num;
    icons_.push_back(icon);
  }
  std::string text;
  // False means the subclass sets its text elsewhere, and the label is left alone here.
  if (conditionText(content, text)) setCondition(text);
  // Comes after the condition text, because beforeSwitch may write the same label and then has the
  // last word.
  switchState(state);
  // Reloaded after icons_ is complete; until then the strip could still show items of the old
  // list.
  if (strip_) strip_->reloadData();
}

void HallEventPrizeRow::setCondition(const std::string& text) {
  if (timeLabel_) timeLabel_->setString(text);
}

void HallEventPrizeRow::switchState(int32_t state) {
  // Runs for unknown states too, so a text set by this hook stays up to date whatever the state
  // is.
  beforeSwitch();
  state_ = state;
  // An unknown state is recorded, but the row keeps its present look.
  if (state < 0 || state > 2) return;
  // State 0 shows a grey, disabled button, state 1 an enabled one, and state 2 swaps the button's
  // node for the "received" node.
  if (hasNode_) hasNode_->setVisible(state != 2);
  if (hadNode_) hadNode_->setVisible(state == 2);
  if (getBtn_ && state != 2) {
    getBtn_->setTitle(language("common_receiveBtnLabel"));
    getBtn_->setEnabled(state == 1);
    getBtn_->setGreyState(state == 0);
  }
}

void HallEventPrizeRow::onButtonClick(engine::Object*, int) {
  // No cover: the gate keeps a second press from sending while this one is on its way.
  receiveGate_.send(this, receiveRequest_, hallevent::intBody("ID", rewardId_),
                    [this](const std::string& reply) { onRewardData(reply); }, nullptr, GameRequestGate::Server::Game,
                    Model::SYNC_ERROR_CALLBACK);
}

void HallEventPrizeRow::onRewardData(const std::string& reply) {
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  // A failed claim opens no box but still announces the change, so that the list is reloaded and
  // the row can catch up with the server.
  if (Model::isErrorHttpReturn(reply) != 0) {
    events->dispatchCustomEvent(kEventsChanged, nullptr);
    return;
  }
  _MsgData box;
  box.msgType = kAwardBoxType;
  box.title = language("ActivitiesReward");
  box.contentStyle = createStrokeByArgs(35, {194, 212, 234}, false, {0, 0, 0}, false);
  // The box lists the awards the row was filled with, not something read from the reply.
  for (const CommonAwardInfo& award : awards_) box.awards.push_back({award.type, award.id, award.num});
  PopUpViewManager::showMessage(box);
  // Sent last: listeners may reload the events and replace this row, and by then the box has its
  // own list of awards.
  events->dispatchCustomEvent(kEventsChanged, nullptr);
}

int HallEventPrizeRow::numberOfItemsInCollectionView(CollectionView*) { return static_cast<int>(icons_.size()); }

engine::Size HallEventPrizeRow::itemSizeForTable(CollectionView*) { return kIconSize; }

CollectionViewItem* HallEventPrizeRow::CollectionItemAtIndex(CollectionView* view, int index) {
  // Items that scrolled out are used again, and a new one is made when none of the right class is
  // waiting. The range test below keeps a stale index from reading past icons_.
  auto* item = dynamic_cast<CollectionViewCommonItem*>(view->dequeueItem());
  if (!item) item = CollectionViewCommonItem::createWithCCB(kIconSize, ItemStyle_NoNameBigCount);
  if (item && index >= 0 && static_cast<size_t>(index) < icons_.size()) {
    item->setItemData(icons_[static_cast<size_t>(index)]);
  }
  return item;
}

void HallEventPrizeRow::collectionItemTouched(CollectionView*, CollectionViewItem* item) {
  // The item may carry an index from before a reload that shortened the list, so it is checked
  // again here.
  if (!item || item->getIndex() < 0 || static_cast<size_t>(item->getIndex()) >= icons_.size()) return;
  const ItemData& icon = icons_[static_cast<size_t>(item->getIndex())];
  TabTip::TipInfo tip;
  tip.target = item;
  tip.type = TabTip::TipType_Item;
  tip.data = new TabTip::ItemRecord{icon.kind, icon.id, -1};
  tip.swallow = false;
  TabTip::showUI(tip);
}

// --- HallEventPrizeCell ---

HallEventPrizeCell* HallEventPrizeCell::showUI(const engine::Size& size) {
  return dynamic_cast<HallEventPrizeCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallEventPrizeCellLoader(), size));
}

void HallEventPrizeCell::onNodeLoaded(engine::Node* node, const engine::NodeLoader* loader) {
  HallEventPrizeRow::onNodeLoaded(node, loader);
  // A first text until setData brings the hours and beforeSwitch replaces it.
  setCondition(language("hallEvent_tile_time"));
}

void HallEventPrizeCell::setData(const PrizeInfo& info) {
  // Must come before setRow: that call reaches beforeSwitch, which reads the hours from info_ and
  // would otherwise show those of the previous reward.
  info_ = info;
  setRow(info.id, info.state, info.json);
}

// This row's text comes from the hours in info_, not from the JSON content, so it is left to
// beforeSwitch.
bool HallEventPrizeCell::conditionText(const hallevent::RowContent&, std::string&) const { return false; }

void HallEventPrizeCell::beforeSwitch() {
  setCondition(language("hallEvent_item1_time", {std::to_string(info_.startHour), std::to_string(info_.endHour)}));
}

// --- HallEventPrizeCell2 ---

HallEventPrizeCell2* HallEventPrizeCell2::showUI(const engine::Size& size) {
  return dynamic_cast<HallEventPrizeCell2*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallEventPrizeCell2Loader(), size));
}

void HallEventPrizeCell2::setData(const PrizeInfo& info) { setRow(info.id, info.state, info.json); }

bool HallEventPrizeCell2::conditionText(const hallevent::RowContent& content, std::string& text) const {
  // The values go in as progress first, then goal: now 3 and max 10 fill the text with "3" and
  // "10".
  text = language("hallEvent_item2_new_limit", {std::to_string(content.now), std::to_string(content.max)});
  return true;
}

// --- HallEventPrizeCell3 ---

HallEventPrizeCell3* HallEventPrizeCell3::showUI(const engine::Size& size) {
  return dynamic_cast<HallEventPrizeCell3*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallEventPrizeCell3Loader(), size));
}

void HallEventPrizeCell3::setData(const PrizeInfo& info) { setRow(info.id, info.state, info.json); }

bool HallEventPrizeCell3::conditionText(const hallevent::RowContent& content, std::string& text) const {
  const std::vector<std::string> values{std::to_string(content.now), std::to_string(content.max)};
  switch (content.condition) {
    case hallevent::RowContent::kShare:
      text = language("hallEvent_item3_share_title", values);
      break;
    case hallevent::RowContent::kDownload:
      text = language("hallEvent_item3_download_title", values);
      break;
    default:
      // Without a known condition the text is emptied and true is still returned, so setRow blanks
      // the label and no text of an earlier reward stays.
      text.clear();
      break;
  }
  return true;
}

// These have to match the classes the showUI methods cast to, or loading a row would give null.
engine::Node* HallEventPrizeCellLoader::createNode() const { return engine::createAutoreleased<HallEventPrizeCell>(); }
engine::Node* HallEventPrizeCell2Loader::createNode() const { return engine::createAutoreleased<HallEventPrizeCell2>(); }
engine::Node* HallEventPrizeCell3Loader::createNode() const { return engine::createAutoreleased<HallEventPrizeCell3>(); }
