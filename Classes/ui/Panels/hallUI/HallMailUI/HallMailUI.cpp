/*
 * Runs one list tab of the mail centre, from loading its layout to showing the awards of a
 * take-all. showUI loads the layout, whose hooks bind the nodes and build the HallMailList, and
 * then fixes the type that picks the request names and texts. Rows arrive when the tab is switched
 * to: the list is reset and asked for its page, and the list's event brings control back to
 * onMsgUpdate, which sets the tip and the buttons. Delete-all and take-all share one gate and
 * reload through the same reset and getData pair. Award boxes run as timed actions on the tab,
 * while the layer that swallows touches hangs on the scene and so has to be removed separately.
 */
#include "ui/Panels/hallUI/HallMailUI/HallMailUI.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/ListNullTip.h"
#include "Common/viewCorrelation/SwallowTouchLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/events/CustomEvent.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/scene/Scene.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "network/Model.h"

namespace {

constexpr const char* kTag = "HallMailUI";
// Above everything on the scene while the award boxes run.
constexpr int kSwallowLayerZ = 100000;
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};

std::string text(const char* key) {
  return LanguageManager::instance(true)->getLanguage(key, std::vector<std::string>{});
}

void styleTitle(ControlButtonBase* button, const char* key) {
  if (!button) return;
  button->setTitle(text(key));
  if (engine::Label* title = button->getTitleLabel()) {
    engine::FontDefinition definition = createStrokeByArgs(38, kWhite, false, kBlack, true);
    setLabelStyle(title, definition, true, kBlack, 1);
  }
}

// A decimal text of the event's payload, 0 when it is missing.
int32_t decimalOf(const HallMailList::MailEvent& payload, const char* key) {
  const auto found = payload.find(key);
  // A missing key and a text without leading digits both give 0, so a caller for whom 0 is a real
  // value has to test for the key itself.
  return found != payload.end() ? static_cast<int32_t>(std::strtol(found->second.c_str(), nullptr, 10)) : 0;
}

}  // namespace

HallMailUI* HallMailUI::showUI(const engine::Size& size, HallMailList::MailType type) {
  auto* tab = dynamic_cast<HallMailUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallMailUILoader(), size));
  // Has to follow the load: setMailType writes the text of the empty tip, which is null until the
  // layout has bound it.
  if (tab) tab->setMailType(type);
  return tab;
}

bool HallMailUI::init() {
  if (!BaseView::init()) return false;
  addCustomListener(HallMailList::kMailEvent, [this](engine::CustomEvent* event) { onMsgUpdate(event); });
  return true;
}

HallMailUI::~HallMailUI() { removeSwallowLayer(); }

// The layer is a child of the scene, not of this tab, so it would stay behind when the tab leaves.
// The destructor repeats the call, which does nothing once m_swallowLayer is null.
void HallMailUI::cleanup() {
  // The boxes' actions stop with the tab: nothing may keep swallowing touches.
  removeSwallowLayer();
  BaseView::cleanup();
}

bool HallMailUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNullTip", ListNullTip, m_listNullTip);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pListNode", engine::Node, m_pListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDeleteBtn", ControlButtonBase, m_pDeleteBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pReceiveBtn", ControlButtonBase, m_pReceiveBtn);
  return false;
}

void HallMailUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styleTitle(m_pDeleteBtn, "DeleteAll");
  styleTitle(m_pReceiveBtn, "ReceiveAll");
  if (m_pListNode) {
    m_mailList = HallMailList::create();
    if (m_mailList) {
      const engine::Size area = m_pListNode->getContentSize();
      m_mailList->setName("mailList");
      m_mailList->initTableView(area, engine::ScrollView::Direction::Vertical,
                                engine::TableView::VerticalFillOrder::TopDown, nullptr);
      // The visible row count follows from the layout's height: a node 800 high gives 800 / 160 =
      // 5 rows.
      m_mailList->setNumOfCellsToShow(area.height / kRowHeight);
      m_mailList->setDefaultCellSize(engine::Size(area.width, kRowHeight));
      m_pListNode->addChild(m_mailList);
    }
  }
  // Tip and buttons start hidden because it is not yet known whether there are rows;
  // updateTipAndButtons decides at the first mail event.
  if (m_listNullTip) m_listNullTip->setVisible(false);
  for (ControlButtonBase* button : {m_pDeleteBtn, m_pReceiveBtn}) {
    if (button) button->setVisible(false);
  }
  if (m_pDeleteBtn) {
    m_pDeleteBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onDeleteClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (m_pReceiveBtn) {
    m_pReceiveBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onReceiveClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

void HallMailUI::setMailType(HallMailList::MailType type) {
  // Stored before the tip is checked, so the requests use the right type even in a layout without
  // a tip.
  m_mailType = type;
  if (!m_listNullTip) return;
  if (type == HallMailList::MailType_Mail) m_listNullTip->setString(text("MailTip_null"));
  if (type == HallMailList::MailType_Message) m_listNullTip->setString(text("MailMsgTip_null"));
}

void HallMailUI::onSwitchToMySelf(TabEvent*) {
  if (!m_mailList) return;
  // reset must come first: getData asks for the list's current page, which scrolling may have
  // moved past 1, and the old rows would otherwise be merged with the new ones.
  m_mailList->reset();
  m_mailList->getData(m_mailType);
}

void HallMailUI::onMsgUpdate(engine::CustomEvent* event) {
  // The user data is an untyped pointer, so a sender of this event must pass a MailEvent or null.
  // The family key is tested for presence because decimalOf turns a missing one into 0, which
  // equals MailType_Mail, and the mail tab would then take the change as its own.
  const auto* payload = event ? static_cast<const HallMailList::MailEvent*>(event->getUserData()) : nullptr;
  // The two families number their rows apart: only this tab's own applies.
  if (payload && m_mailList && payload->count(HallMailList::kMailEventFamilyKey) == 1 &&
      decimalOf(*payload, HallMailList::kMailEventFamilyKey) == m_mailType) {
    const int32_t mid = decimalOf(*payload, "mid");
    // Type 1 changes a row's state; any other value, including a missing one read as 0, removes
    // the row.
    if (decimalOf(*payload, "type") == 1) {
      m_mailList->udateItemByMid(mid, static_cast<int16_t>(decimalOf(*payload, "st")));
    } else {
      m_mailList->removeItemByMid(mid);
    }
    m_mailList->assignmentList();
  }
  // Runs for events without a payload too, since that is how the end of a page reply reaches the
  // tip and the buttons.
  updateTipAndButtons();
}

void HallMailUI::updateTipAndButtons() {
  const size_t rows = m_mailList ? m_mailList->getListDataNum() : 0;
  if (m_listNullTip) m_listNullTip->setVisible(rows < 1);
  for (ControlButtonBase* button : {m_pDeleteBtn, m_pReceiveBtn}) {
    if (button) button->setVisible(rows > 0);
  }
}

void HallMailUI::onDeleteClicked(engine::Object*, int) {
  // Tested before the box opens, so no question is put up while a delete-all or take-all is still
  // under way; the request itself leaves only from the box's OK.
  if (allGate_.pending()) return;
  _MsgData box;
  box.content = text(m_mailType == HallMailList::MailType_Message ? "DeleteAllMailMsg" : "DeleteAllMail");
  box.okText = text("Prepare_BtnReady_2");
  // The box may outlive nothing here, but the tab stays alive for its answer.
  engine::RefPtr<HallMailUI> self(this);
  box.okCallback = [self]() { self->onDeleteMail(); };
  PopUpViewManager::showMessage(box);
}

void HallMailUI::onDeleteMail() {
  // The reply's content is not looked at: the list is loaded again from page 1 and shows whatever
  // the server still holds.
  allGate_.send(this, HallMailList::requestsOf(m_mailType).removeAll, "{}", [this](const std::string&) {
    if (!m_mailList) return;
    m_mailList->reset();
    m_mailList->getData(m_mailType);
  });
}

void HallMailUI::onReceiveClicked(engine::Object*, int) {
  allGate_.send(this, HallMailList::requestsOf(m_mailType).takeAll, "{}",
                [this](const std::string& reply) { onReceiveData(reply); });
}

// A reply that is not JSON or has no "data" object leaves both flags false; "data" without an "L"
// array sets only hasData, which is still enough for a reload. Groups that yield no awards are
// dropped, so an "L" of three groups whose second is empty gives two boxes with no pause between
// them.
HallMailUI::TakeAll HallMailUI::readTakeAll(const std::string& reply) {
  TakeAll result;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document)) {
    IV_LOGW(kTag, "take-all reply: not JSON");
    return result;
  }
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (data == nullptr) return result;
  result.hasData = true;
  const rapidjson::Value* list = jsonArrayMember(*data, "L");
  if (list == nullptr) return result;
  result.hasList = true;
  for (const rapidjson::Value& group : list->GetArray()) {
    std::vector<CommonAwardInfo> awards;
    getCommonAwardInfoByJsonArray(group, awards);
    if (!awards.empty()) result.groups.push_back(std::move(awards));
  }
  return result;
}

void HallMailUI::onReceiveData(const std::string& reply) {
  const TakeAll taken = readTakeAll(reply);
  if (!taken.hasData) return;
  onSwitchToMySelf(nullptr);
  const size_t count = taken.groups.size();
  for (size_t i = 0; i < count; ++i) {
    const std::vector<CommonAwardInfo> awards = taken.groups[i];
    // Each group gets its own sequence, all started now and told apart by their first delay. With
    // three groups the boxes open at 0, 1.6 and 3.2 s and close at 1.5, 3.1 and 4.7 s, so one is
    // gone 0.1 s before the next opens. The awards are captured by value because the parsed reply
    // is gone by the time the actions run.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(static_cast<float>(i) * kBoxInterval),
        engine::CallFunc::create([this, i, awards]() { showBox(i, awards); }),
        engine::DelayTime::create(kBoxSeconds),
        engine::CallFunc::create([this, i, count]() { closeBox(i, count); }),
    }));
  }
}

void HallMailUI::showBox(size_t index, const std::vector<CommonAwardInfo>& awards) {
  _MsgData box;
  box.msgType = 5;
  box.title = text("ReceiveReward");
  for (const CommonAwardInfo& award : awards) box.awards.push_back({award.type, award.id, award.num});
  PopUpViewManager::showMessage(box);
  // Only the first box puts up the layer, which then stays for the whole run until closeBox
  // handles the last index.
  if (index != 0) return;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  SwallowTouchLayer* layer = SwallowTouchLayer::create();
  if (!scene || !layer) return;
  // A layer of an earlier run must leave the scene before m_swallowLayer is overwritten, or
  // nothing would be left to remove it by.
  removeSwallowLayer();
  layer->setEnable(true);
  layer->setName("mailSwallowLayer");
  m_swallowLayer = layer;
  scene->addChild(layer, kSwallowLayerZ);
}

void HallMailUI::closeBox(size_t index, size_t count) {
  // The box may already be gone, in which case there is nothing to pop. The layer below is removed
  // regardless, so touches come back after the last box either way.
  if (PopUpViewManager::exists()) {
    if (BaseView* box = PopUpViewManager::instance(true)->getViewById(kAwardBoxViewId)) box->popSelfFromViewStack();
  }
  if (index + 1 == count) removeSwallowLayer();
}

void HallMailUI::removeSwallowLayer() {
  if (!m_swallowLayer) return;
  // The reference held here keeps the layer valid even if the scene has already let go of it, so
  // its parent can be asked for first.
  if (m_swallowLayer->getParent()) m_swallowLayer->removeFromParent();
  m_swallowLayer = nullptr;
}

engine::Node* HallMailUILoader::createNode() const { return engine::createAutoreleased<HallMailUI>(); }
