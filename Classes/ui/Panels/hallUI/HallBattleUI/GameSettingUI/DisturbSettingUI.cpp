/*
 * Shows six switches whose values live on the game server, and sends changes back. onNodeLoaded
 * builds the check boxes hidden and moves the content into a scroll view. Selecting the tab sends
 * the read request, and onSwitches puts the reply into both the boxes and serverStates_. A touch
 * sends the state of the whole set, and the destructor compares the boxes with serverStates_ to
 * decide whether to renew the hall login.
 */
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/DisturbSettingUI.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/CheckBox.h"
#include "app/GameController.h"
#include "engine/base/JsonReader.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/SettingValues.h"

namespace {

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kHeadingOutline{72, 148, 220};
constexpr int kHeadingSize = 30;

// An integer value other than 0; a value of another kind is off.
bool isOn(const rapidjson::Value& value) {
  // The three tests cover the ways rapidjson holds a number: signed, unsigned above the signed
  // range, and fractional. A fraction counts by its whole part, so 0.5 is off and 1.5 is on. A
  // string or a boolean matches none of them and is off.
  if (value.IsInt64()) return value.GetInt64() != 0;
  if (value.IsUint64()) return value.GetUint64() != 0;
  if (value.IsDouble()) return value.GetDouble() >= 1.0 || value.GetDouble() <= -1.0;
  return false;
}

}  // namespace

engine::Node* DisturbSettingUILoader::createNode() const { return engine::createAutoreleased<DisturbSettingUI>(); }

DisturbSettingUI* DisturbSettingUI::showUI(const engine::Size& size) {
  return dynamic_cast<DisturbSettingUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new DisturbSettingUILoader(), size));
}

// On false, switches is left untouched. On true every entry is written, and a member that is
// absent counts as off: {"data":{"OF":{"1":1,"3":0}}} turns on switch 1 and leaves the other five
// off.
bool DisturbSettingUI::readSwitches(const std::string& reply, Switches& switches) {
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document)) return false;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  const rapidjson::Value* states = data ? jsonObjectMember(*data, "OF") : nullptr;
  if (!states) return false;
  for (int n = 1; n <= kSwitchCount; ++n) {
    const rapidjson::Value* value = jsonMember(*states, std::to_string(n).c_str());
    switches[static_cast<size_t>(n - 1)] = value != nullptr && isOn(*value);
  }
  return true;
}

// Writes each switch, off ones too, as 0 or 1. With just switch 2 on, the body is
// {"TP":{"1":0,"2":1,"3":0,"4":0,"5":0,"6":0}}.
std::string DisturbSettingUI::writeBody(const Switches& switches) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("TP");
  writer.StartObject();
  for (int n = 1; n <= kSwitchCount; ++n) {
    writer.Key(std::to_string(n).c_str());
    writer.Int(switches[static_cast<size_t>(n - 1)] ? 1 : 0);
  }
  writer.EndObject();
  writer.EndObject();
  return buffer.GetString();
}

// Reads the check boxes through shownSwitches, so they must still be alive here. If the server
// reported 1 for switch 2 and its box is now off, 0 differs from 1 and the login is renewed; the
// break keeps that to one renewal however many differ. Before a reply both sides are off, so
// nothing is sent.
DisturbSettingUI::~DisturbSettingUI() {
  const Switches shown = shownSwitches();
  for (int i = 0; i < kSwitchCount; ++i) {
    if ((shown[static_cast<size_t>(i)] ? 1 : 0) != serverStates_[static_cast<size_t>(i)]) {
      GameController::instance(true)->reLoginHallSocket(true);
      break;
    }
  }
}

bool DisturbSettingUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_checkBoxNode1", engine::Node, checkBoxNodes_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_checkBoxNode2", engine::Node, checkBoxNodes_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_checkBoxNode3", engine::Node, checkBoxNodes_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_checkBoxNode4", engine::Node, checkBoxNodes_[3]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_checkBoxNode5", engine::Node, checkBoxNodes_[4]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_checkBoxNode6", engine::Node, checkBoxNodes_[5]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_friendLabel", engine::Label, friendLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_teamLabel", engine::Label, teamLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_otherLabel", engine::Label, otherLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_contentNodes", engine::Node, contentNodes_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_listNode", engine::Node, listNode_);
  return false;
}

void DisturbSettingUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  LanguageManager* language = LanguageManager::instance(true);
  const std::pair<engine::Label*, const char*> headings[] = {{friendLabel_, "gameSettingUI_disturbSettingLabel1"},
                                                             {teamLabel_, "gameSettingUI_disturbSettingLabel2"},
                                                             {otherLabel_, "gameSettingUI_disturbSettingLabel3"}};
  for (const auto& [label, key] : headings) {
    if (!label) continue;
    engine::FontDefinition style = createStrokeByArgs(kHeadingSize, kWhite, true, kHeadingOutline, false);
    setLabelStyle(label, style, true, kBlack, 1);
    label->setString(language->getLanguage(key, {}));
  }
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  for (int n = 1; n <= kSwitchCount; ++n) {
    engine::Node* holder = checkBoxNodes_[n - 1];
    if (!holder) continue;
    CheckBox* box = settingvalues::addSwitchBox(
        holder, language->getLanguage("gameSettingUI_checkBoxLabel" + std::to_string(n), {}),
        [this](engine::Object* sender) { toTouchCheckBox(sender); });
    // A box stays hidden until onSwitches has a server value for it, so the player cannot touch a
    // state that was never read.
    box->setVisible(false);
    checkBoxes_[n - 1] = box;
  }
  setVisible(false);
  if (listNode_ && contentNodes_) {
    const engine::Size viewSize = listNode_->getContentSize();
    scrollView_ = engine::ScrollView::create(viewSize);
    scrollView_->setDirection(engine::ScrollView::Direction::Vertical);
    scrollView_->setBounceable(true);
    listNode_->addChild(scrollView_);
    // The content moves into the scroll view as it stands (its actions and
    // listeners kept).
    engine::RefPtr<engine::Node> content(contentNodes_);
    // Leaving the parent gives up the parent's reference, so the RefPtr above keeps the node alive
    // until the scroll view takes it.
    contentNodes_->removeFromParentAndCleanup(false);
    scrollView_->setContainer(contentNodes_);
    // The offset places the content's lower edge, so the height difference brings its top into
    // view: a 600 high view and 900 high content give -300.
    scrollView_->setContentOffset(
        engine::Vec2(0.0f, viewSize.height - contentNodes_->getContentSize().height), false);
  }
}

void DisturbSettingUI::onSwitchToMySelf(TabEvent*) {
  // shown_ is cleared in onSwitchToOthSelf, so coming back to the tab reads the switches again.
  if (shown_) return;
  shown_ = true;
  // The page stays hidden until the first reply (the tab view shows it).
  if (!answered_) setVisible(false);
  Model::RequestWithCallBack(
      this, kReadRequest, "", [this](const std::string& reply) { onSwitches(reply); }, Model::SYNC_NONE);
}

void DisturbSettingUI::onSwitchToOthSelf(TabEvent*) { shown_ = false; }

// A reply that cannot be read still shows the page, but leaves the boxes and serverStates_ as they
// were.
void DisturbSettingUI::onSwitches(const std::string& reply) {
  answered_ = true;
  Switches switches{};
  if (readSwitches(reply, switches)) {
    for (int i = 0; i < kSwitchCount; ++i) {
      const bool on = switches[static_cast<size_t>(i)];
      // Recorded even when the box is missing, as this is the server's side of the destructor's
      // comparison.
      serverStates_[static_cast<size_t>(i)] = on ? 1 : 0;
      if (CheckBox* box = checkBoxes_[i]) {
        box->setSelected(on);
        box->setVisible(true);
      }
    }
  }
  setVisible(true);
}

// The sender is not needed, since the body holds the whole set. The reply is ignored and
// serverStates_ stays as last read, which lets the destructor notice the change.
void DisturbSettingUI::toTouchCheckBox(engine::Object*) {
  Model::RequestWithCallBack(this, kWriteRequest, writeBody(shownSwitches()), [](const std::string&) {}, Model::SYNC_NONE);
}

// A switch without a check box counts as off.
DisturbSettingUI::Switches DisturbSettingUI::shownSwitches() const {
  Switches shown{};
  for (int i = 0; i < kSwitchCount; ++i) shown[static_cast<size_t>(i)] = checkBoxes_[i] && checkBoxes_[i]->getIsSelect();
  return shown;
}

CheckBox* DisturbSettingUI::getCheckBox(int n) const {
  return n >= 1 && n <= kSwitchCount ? checkBoxes_[n - 1] : nullptr;
}
