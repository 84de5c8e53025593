/*
 * Builds and runs a small message box for reporting a player. showUI loads the layout;
 * onAssignCCBMemberVariable collects its nodes, and onNodeLoaded then fills them, so the
 * assignments must come first. The caller sets the player id, room id and create time before the
 * button is tapped, because reportBody reads them at that moment. A tap sends that body, and
 * onReply either leaves the box open or announces the report and closes it.
 */
#include "ui/Panels/battleResult/ReportPlayerUI.h"

#include <cstdio>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/CheckBox.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/MessageTip.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "foundation/LanguageManager.h"
#include "network/Model.h"

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kButtonShadow(124, 75, 22);
const engine::Color3B kTipColour(135, 151, 180);

std::string text(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key); }

}  // namespace

ReportPlayerUI* ReportPlayerUI::create() { return engine::createAutoreleased<ReportPlayerUI>(); }

ReportPlayerUI* ReportPlayerUI::showUI() {
  const BaseViewOption option = BaseViewOption::FixedMsgBox(kViewId, kTitle, engine::Size(869.0f, 480.0f), true, true);
  return dynamic_cast<ReportPlayerUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new ReportPlayerUILoader(), option));
}

bool ReportPlayerUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipText", engine::Label, m_tipText);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_checkBoxNode1", engine::Node, holders_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_checkBoxNode2", engine::Node, holders_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_checkBoxNode3", engine::Node, holders_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_reportBtn", ControlButtonBase, m_reportBtn);
  return false;
}

void ReportPlayerUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  // A holder the layout did not provide is skipped and leaves its reasonBoxes_ slot null, which is
  // why later code tests each box before using it. Slot i pairs with label key i + 1, so slot 0
  // takes ReportPlayerUI_checkBoxLabel1.
  for (size_t i = 0; i < holders_.size(); ++i) {
    if (!holders_[i]) continue;
    CheckBox* box = CheckBox::create();
    box->setIgnoreAnchorPointForPosition(false);
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    box->setMode(1);
    char key[48];
    std::snprintf(key, sizeof key, "ReportPlayerUI_checkBoxLabel%d", static_cast<int>(i + 1));
    box->setString(text(key), true);
    box->setContentSize(holders_[i]->getContentSize());
    box->setGap(20);
    box->commitSettings();
    box->setVisible(false);
    box->setSelected(true);
    box->setTouchCallBack([this](engine::Object* touched) { toTouchCheckBox(touched); });
    holders_[i]->addChild(box);
    reasonBoxes_[i] = box;
  }
  // Only the first reason is offered; the hidden two stay selected.
  if (reasonBoxes_[0]) reasonBoxes_[0]->setVisible(true);
  if (m_reportBtn) {
    m_reportBtn->setTitle(text("ReportPlayerUI_reportBtn"));
    if (engine::Label* title = m_reportBtn->getTitleLabel()) {
      engine::FontDefinition style = createStrokeByArgs(40, kWhite, false, engine::Color3B(), false);
      setLabelStyle(title, style, true, kButtonShadow, 1);
    }
    m_reportBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchReportButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (m_tipText) {
    engine::FontDefinition style = createStrokeByArgs(24, kTipColour, false, engine::Color3B(), false);
    setLabelStyle(m_tipText, style, false, engine::Color3B(), 0);
    m_tipText->setString(text("ReportPlayerUI_tip"));
  }
}

std::string ReportPlayerUI::reportBody() const {
  int reasons[3];
  // A missing box counts as 0, the same as an unticked one. With all three boxes present and the
  // visible one unticked, the body carries T1 0, T2 1 and T3 1.
  for (size_t i = 0; i < reasonBoxes_.size(); ++i) reasons[i] = reasonBoxes_[i] && reasonBoxes_[i]->getIsSelect() ? 1 : 0;
  char body[160];
  // The id is 64 bits wide, hence the cast that matches %lld on every platform. The longest body,
  // with a 20-character id and two 11-character numbers, is 84 characters, so 160 bytes hold it
  // with its end mark.
  std::snprintf(body, sizeof body, "{\"PID\":%lld,\"BID\":%d,\"BT\":%d,\"T1\":%d,\"T2\":%d,\"T3\":%d}",
                static_cast<long long>(reportPlayerId_), battleRoomId_, battleCreateTime_, reasons[0], reasons[1],
                reasons[2]);
  return body;
}

void ReportPlayerUI::toTouchReportButton(engine::Object* /*sender*/, int /*controlEvent*/) {
  bool any = false;
  // Null boxes are passed over. With no box selected the tap ends in an error tip and nothing is
  // sent.
  for (const CheckBox* box : reasonBoxes_) any = any || (box && box->getIsSelect());
  if (!any) {
    MessageTip::addShowErrorTip(text("ReportPlayerUI_errorTip").c_str(), 1, 2.0f);
    return;
  }
  Model::RequestWithCallBack(this, kReportRequest, reportBody(),
                             [this](const std::string& reply) { onReply(reply); },
                             Model::SYNC_COVER | Model::SYNC_COVER_SECOND);
}

void ReportPlayerUI::toTouchCheckBox(engine::Object* /*box*/) {}

void ReportPlayerUI::onReply(const std::string& reply) {
  // The request shows a refused report's message itself; the box stays for another try.
  if (Model::isErrorHttpReturn(reply) != 0) return;
  // Listeners receive a pointer into this object, so the event must go out before the pop, which
  // may release the box. A listener that needs the id later has to copy it.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kReportedEvent, &reportPlayerId_);
  popSelfFromViewStack();
}
