/*
 * Shows one row for reading and lets the player take its attachments or delete it. A message is
 * filled from the row handed to showUI, a mail from the reply to its read request; both ways meet
 * in onMailInfoData, which picks the panel and the button's title. The button then sends a take or
 * a remove request, and the reply handlers update the window. m_mailInfo.state and m_hasAward
 * together decide what a press does, so they must be settled before the button is shown. Changes
 * reach the rest of the program as custom events that carry the row's mid.
 */
#include "ui/Panels/hallUI/HallMailUI/HallMailInfoUI.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "Common/component/MessageTip.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallMailUI/HallInfoUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionWarehousList.h"

namespace {

constexpr const char* kTag = "HallMailInfoUI";
constexpr const char* kMessageTemplate = "MessageCenterUI_messageType%d";
// The text's style tag.
constexpr const char* kTextOpen = "#fdc=11#";
// Must close the tag opened by kTextOpen; onMailInfoData puts both around the finished text.
constexpr const char* kTextClose = "#/fdc#";
constexpr float kTextX = 6.0f;
const engine::Color3B kRewardFill{194, 212, 234};
const engine::Color3B kButtonShadow{124, 75, 22};
const engine::Color3B kWhite{255, 255, 255};

std::string text(const char* key) {
  return LanguageManager::instance(true)->getLanguage(key, std::vector<std::string>{});
}

std::string midBody(int32_t mid) { return "{\"MID\":" + std::to_string(mid) + "}"; }

}  // namespace

// The row and its family are stored only after the view has loaded, so code that runs during
// loading, such as the layout callbacks, must not read them. Returns null when no view of this
// class could be made; the caller pushes the window onto the view stack itself.
HallMailInfoUI* HallMailInfoUI::showUI(HallMailCell::HallMailCellInfo info, HallMailList::MailType type) {
  HallInfoUI::loadSheet();
  const char* title = type == HallMailList::MailType_Message ? kMessageTitle : kMailTitle;
  auto* window = dynamic_cast<HallMailInfoUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new HallMailInfoUILoader(),
      BaseViewOption::Fixed(kViewId, title, engine::Size(kWidth, kHeight), true, true)));
  if (!window) return nullptr;
  window->m_mailInfo = std::move(info);
  window->m_mailType = type;
  return window;
}

// The strings must match the member names in the layout. A member the layout does not supply stays
// null, which is why the other methods test these pointers before use.
bool HallMailInfoUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pReward", engine::Label, m_pReward);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRewardContentNode", engine::Node, m_pRewardContentNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pListNode", engine::Node, m_pListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDeleteBtn", ControlButtonBase, m_pDeleteBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pContentNode", engine::Node, m_pContentNode);
  return false;
}

void HallMailInfoUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // Hidden until onMailInfoData has run: before that m_hasAward is still false, so a press on a
  // mail with attachments would send a delete.
  if (m_pDeleteBtn) m_pDeleteBtn->setVisible(false);
  if (m_pReward) {
    engine::FontDefinition definition = createStrokeByArgs(28, kRewardFill, false, {0, 0, 0}, false);
    setLabelStyle(m_pReward, definition, false, {0, 0, 0}, 0);
    m_pReward->setString(text("MailInfo_Reward"));
  }
  // Both panels start hidden, since only the content decides between them. It is the parent that
  // is switched, so everything else placed in the panel goes with the content node.
  if (m_pRewardContentNode && m_pRewardContentNode->getParent()) m_pRewardContentNode->getParent()->setVisible(false);
  if (m_pContentNode && m_pContentNode->getParent()) m_pContentNode->getParent()->setVisible(false);
  if (m_pDeleteBtn) {
    m_pDeleteBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onDeleteClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (m_pListNode) {
    m_awardList = BattleUnionWarehousList::create();
    if (m_awardList) {
      const engine::Size area = m_pListNode->getContentSize();
      m_awardList->initTableView(area, engine::ScrollView::Direction::Horizontal,
                                 engine::TableView::VerticalFillOrder::TopDown, nullptr);
      // The number of cells in view follows from the node's width: an area 950 wide shows 950 /
      // 190 = 5.
      m_awardList->setNumOfCellsToShow(area.width / kAwardCellWidth);
      m_awardList->setDefaultCellSize(engine::Size(kAwardCellWidth, kAwardCellHeight));
      m_awardList->setCellSize(engine::Size(kAwardIconSize, kAwardIconSize));
      m_awardList->setColumns(1);
      m_awardList->commitSettings();
      m_pListNode->addChild(m_awardList);
    }
  }
}

void HallMailInfoUI::onDidCreateAtForeground() {
  const HallMailList::Requests& requests = HallMailList::requestsOf(m_mailType);
  if (m_mailType == HallMailList::MailType_Message) {
    // A message's row already holds its text: the window does not wait.
    if (m_mailInfo.state == HallMailCell::kUnread) {
      // Has to be decided before onMailInfoData below, which moves the state on from unread. The
      // message request takes a list of mids, {"MID":[42]}, where midBody gives a mail's plain
      // number, {"MID":42}. The reply is not used.
      Model::RequestWithCallBack(
          this, requests.read, "{\"MID\":[" + std::to_string(m_mailInfo.mid) + "]}", [](const std::string&) {},
          Model::SYNC_NONE);
    }
    onMailInfoData(std::string());
    return;
  }
  // A mail's list row holds neither text nor attachments, so the panels and the button stay hidden
  // until this reply arrives.
  Model::RequestWithCallBack(
      this, requests.read, midBody(m_mailInfo.mid), [this](const std::string& reply) { onMailInfoData(reply); },
      Model::SYNC_NONE);
}

// A reply that is not JSON or has no "data" object gives the defaults: no attachments, no state
// and an empty text.
HallMailInfoUI::MailInfo HallMailInfoUI::readMailInfo(const std::string& reply) {
  MailInfo info;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document)) {
    IV_LOGW(kTag, "read reply of a mail: not JSON");
    return info;
  }
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (data == nullptr) return info;
  info.hasData = true;
  if (const rapidjson::Value* awards = jsonArrayMember(*data, "A"); awards != nullptr && !awards->Empty()) {
    getCommonAwardInfoByJsonArray(*awards, info.awards);
  }
  // hasState keeps a missing "ST" apart from a state of 0, so that the caller can fall back on its
  // own value.
  if (const rapidjson::Value* state = jsonMember(*data, "ST"); state != nullptr && state->IsInt()) {
    info.hasState = true;
    info.state = static_cast<int16_t>(state->GetInt());
  }
  info.content = getSystemMessageContent(*data);
  return info;
}

std::string HallMailInfoUI::getSystemMessageContent(const rapidjson::Value& data) {
  const rapidjson::Value* content = jsonMember(data, "CT");
  if (content == nullptr) return std::string();
  // The server's text never makes markup of its own.
  if (content->IsString()) {
    // Cut first and escaped second: the bound then applies to the server's own text, and the cut
    // cannot fall inside an escape.
    return EfRichText::escapePlayerText(HallMailList::kTextBound.cut(jsonStringView(*content)));
  }
  if (!content->IsArray()) return std::string();
  // "TT" may come as a number or as decimal text: 17 and "17" both lead to
  // "MessageCenterUI_messageType17". Anything else selects template 0.
  int templateId = 0;
  if (const rapidjson::Value* kind = jsonMember(data, "TT"); kind != nullptr) {
    templateId = kind->IsString() ? static_cast<int>(std::strtol(kind->GetString(), nullptr, 10))
                                  : (kind->IsInt() ? kind->GetInt() : 0);
  }
  // The fixed part of the key has 27 characters and an int at most 11 more, so 64 bytes hold any
  // template id.
  char key[64];
  std::snprintf(key, sizeof key, kMessageTemplate, templateId);
  return LanguageManager::instance(true)->getLanguage(key, HallMailList::messageParameters(*content));
}

// Keeps m_hasAward in step with awardItems_; whoever clears one must reset the other.
void HallMailInfoUI::addAward(const CommonAwardInfo& award) {
  m_hasAward = true;
  awardItems_.emplace_back(itemDataOfAward(award), 0);
}

void HallMailInfoUI::onMailInfoData(const std::string& reply) {
  // Kept aside because m_mailInfo.state is overwritten further down, while the events depend on
  // the state before this reading.
  const int16_t before = m_mailInfo.state;
  // Without a state from the server, reading leaves the row read (or taken).
  int16_t state = before == HallMailCell::kTaken ? HallMailCell::kTaken : HallMailCell::kRead;
  std::string content;
  // addAward appends, so attachments from an earlier fill would otherwise be listed twice.
  awardItems_.clear();
  m_hasAward = false;
  if (!reply.empty()) {
    const MailInfo info = readMailInfo(reply);
    for (const CommonAwardInfo& award : info.awards) addAward(award);
    if (info.hasState) state = info.state;
    content = info.content;
  } else {
    for (const CommonAwardInfo& award : m_mailInfo.awards) addAward(award);
    content = m_mailInfo.content;
  }
  // The content is already escaped or built from a template here; escaping after this point would
  // also hit the style tag.
  m_richContent = std::string(kTextOpen) + content + kTextClose;

  styleButton();
  engine::Node* textNode = nullptr;
  // Attachments are offered only in the read state. With the state taken they may still be in the
  // list, but the window shows the text panel and the delete title.
  if (state == HallMailCell::kRead && m_hasAward) {
    setButtonTitle("ReceiveReward");
    if (m_awardList) m_awardList->setListData(awardItems_);
    if (m_pListNode && awardItems_.size() <= kCentredAwards) {
      const float width = getContentSize().width;
      // Moves the list left of the middle by half the icons' total width. In a window 1171 wide,
      // two icons give 585.5 - 190 = 395.5, cut to 395; six give 585.5 - 570, cut to 15. A seventh
      // would start the row at -79, outside the window, hence the limit.
      const int half = static_cast<int>(static_cast<float>(awardItems_.size()) * kAwardCellWidth / 2.0f);
      m_pListNode->setPositionX(static_cast<float>(static_cast<int>(width / 2.0f - static_cast<float>(half))));
    }
    if (m_pContentNode && m_pContentNode->getParent()) m_pContentNode->getParent()->setVisible(false);
    if (m_pRewardContentNode && m_pRewardContentNode->getParent()) {
      m_pRewardContentNode->getParent()->setVisible(true);
    }
    textNode = m_pRewardContentNode;
  } else {
    setButtonTitle("DeleteMail");
    showTextPanel();
    textNode = m_pContentNode;
  }
  if (textNode) setContent(textNode, textNode->getContentSize());

  // Only the first reading is announced, because HallMailList::readSTMail lowers its unread count
  // by one for each such event.
  if (before == HallMailCell::kUnread) {
    m_mailInfo.state = state;
    fireMailEvent("1", "2");
    // The event carries the address of this local, so a listener may read it only during the
    // dispatch and must copy what it keeps.
    HallMailList::MailType family = m_mailType;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HallMailList::kReadMailEvent, &family);
  }
}

void HallMailInfoUI::styleButton() {
  if (!m_pDeleteBtn) return;
  m_pDeleteBtn->setVisible(true);
  if (engine::Label* title = m_pDeleteBtn->getTitleLabel()) {
    engine::FontDefinition definition = createStrokeByArgs(36, kWhite, false, {0, 0, 0}, true);
    setLabelStyle(title, definition, true, kButtonShadow, 1);
  }
}

void HallMailInfoUI::setButtonTitle(const std::string& key) {
  if (m_pDeleteBtn) m_pDeleteBtn->setTitle(text(key.c_str()));
}

void HallMailInfoUI::showTextPanel() {
  if (m_pRewardContentNode && m_pRewardContentNode->getParent()) {
    m_pRewardContentNode->getParent()->setVisible(false);
  }
  if (m_pContentNode && m_pContentNode->getParent()) m_pContentNode->getParent()->setVisible(true);
}

void HallMailInfoUI::setContent(engine::Node* node, const engine::Size& size) {
  if (!node) return;
  // Removing the parent's children drops the old scroll area together with the text inside it.
  // This also empties the reward panel's node when the text moves to the other panel after a take.
  // The member pointers do not own these nodes, so they are replaced at once.
  if (m_scrollView && m_scrollView->getParent()) m_scrollView->getParent()->removeAllChildren();
  m_scrollView = nullptr;
  m_richText = EfRichText::create();
  if (!m_richText) return;
  m_richText->setVerticalAlignment(engine::TextVAlignment::Bottom);
  m_richText->setContentSize(size);
  m_richText->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  // The width is fixed and the height left at 0, so the text's height comes from its wrapping. It
  // is read through getRealSize only after commitSetting.
  m_richText->setDimension(engine::Size(size.width, 0.0f));
  m_richText->setString(m_richContent);
  m_richText->commitSetting();
  m_richText->setPositionX(kTextX);
  const float textHeight = m_richText->getRealSize().height;
  m_scrollView = engine::ScrollView::create(size);
  if (!m_scrollView) return;
  m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
  m_scrollView->setContentSize(engine::Size(size.width, textHeight));
  m_scrollView->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  m_scrollView->getContainer()->addChild(m_richText);
  node->addChild(m_scrollView);
  // The top of the text shows first.
  m_scrollView->setContentOffset(engine::Vec2(0.0f, m_scrollView->minContainerOffset().y), false);
  // Dragging is on only when the text is taller than the area.
  m_scrollView->setTouchEnabled(size.height < textHeight);
}

// Take is sent only for a read row with attachments. After a take m_hasAward stays true, but the
// state is then kTaken, so the next press sends the delete.
void HallMailInfoUI::onDeleteClicked(engine::Object*, int) {
  // One take or delete at a time: a quick second press sends nothing.
  const HallMailList::Requests& requests = HallMailList::requestsOf(m_mailType);
  if (m_hasAward && m_mailInfo.state == HallMailCell::kRead) {
    actGate_.send(this, requests.take, midBody(m_mailInfo.mid), [this](const std::string&) { onTakeReplied(); });
    return;
  }
  actGate_.send(this, requests.remove, midBody(m_mailInfo.mid), [this](const std::string&) { onDeleteReplied(); });
}

void HallMailInfoUI::onTakeReplied() {
  MessageTip::addShowNormalTip(text("MailSuccessfulTip").c_str(), 1, 2.0f);
  setButtonTitle("DeleteMail");
  // Set before the next press can come: this state is what turns the button from take to delete.
  m_mailInfo.state = HallMailCell::kTaken;
  showTextPanel();
  // m_richContent still holds the text from the opening, so it is laid out again for the larger
  // panel without another request.
  if (m_pContentNode) setContent(m_pContentNode, m_pContentNode->getContentSize());
  fireMailEvent("1", "3");
}

void HallMailInfoUI::onDeleteReplied() {
  MessageTip::addShowNormalTip(text("MailDelete").c_str(), 1, 2.0f);
  // Sent before the window leaves the view stack, because the event needs m_mailInfo and the
  // window may not outlive the pop.
  fireMailEvent("2", nullptr);
  popSelfFromViewStack();
}

// Type "1" reports a new state in "st", type "2" a removal, which has no "st" entry. Taking the
// attachments of mid 42 gives type "1", mid "42" and st "3". The payload is a local, valid only
// while the event is dispatched.
void HallMailInfoUI::fireMailEvent(const char* type, const char* state) const {
  HallMailList::MailEvent payload{{"type", type},
                                  {"mid", std::to_string(m_mailInfo.mid)},
                                  {HallMailList::kMailEventFamilyKey, std::to_string(m_mailType)}};
  if (state) payload["st"] = state;
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HallMailList::kMailEvent, &payload);
}

engine::Node* HallMailInfoUILoader::createNode() const { return engine::createAutoreleased<HallMailInfoUI>(); }
