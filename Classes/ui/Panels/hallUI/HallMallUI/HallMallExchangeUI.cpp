/*
 * Builds the exchange page from its layout, sends a typed code to the server and shows what comes
 * back. Loading the layout fills button_ and inputNode_ by name; onNodeLoaded then puts an edit
 * box into the input node and connects the button. A press runs toTouchButton, which sends the
 * text through exchangeGate_, and the reply arrives in onExchanged, which opens the award box and
 * empties the field.
 */
#include "ui/Panels/hallUI/HallMallUI/HallMallExchangeUI.h"

#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"
#include "network/Model.h"
#include "ui/Panels/hallUI/HallMallUI/MallCommon.h"
#include "ui/Panels/hallUI/HallMallUI/MallReplies.h"

namespace {

constexpr float kInputFontSize = 42.0f;
const engine::Color4B kInputColour{135, 151, 180, 255};
const engine::Color3B kBlack{0, 0, 0};

std::string language(const char* key) { return mall::text(key); }

}  // namespace

HallMallExchangeUI* HallMallExchangeUI::showUI(const engine::Size& size) {
  return dynamic_cast<HallMallExchangeUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallMallExchangeUILoader(), size));
}

bool HallMallExchangeUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                   engine::Node* node) {
  // These strings must match the names in the layout file: a pointer whose name is not found stays
  // null, and onNodeLoaded skips its part of the page.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_btn", engine::ControlButton, button_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_inputNode", engine::Node, inputNode_);
  return false;
}

void HallMallExchangeUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // Without an input node no edit box is made and editBox_ stays null, which is why the press and
  // the reply handler both test it.
  if (inputNode_) {
    editBox_ = engine::EditBox::create(inputNode_->getContentSize(), engine::NineSliceSprite::create());
    editBox_->setName("m_editBox");
    editBox_->setInputMode(engine::EditBox::InputMode::SingleLine);
    editBox_->setReturnType(engine::EditBox::KeyboardReturnType::Done);
    editBox_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    // Anchor and position both lie at the lower left corner, so the box, created with the input
    // node's size, covers that node exactly.
    editBox_->setIgnoreAnchorPointForPosition(false);
    editBox_->setPosition(engine::Vec2(0.0f, 0.0f));
    editBox_->setFontSize(kInputFontSize);
    editBox_->setFontColor(kInputColour);
    editBox_->setPlaceholderFontSize(kInputFontSize);
    editBox_->setPlaceholderFontColor(kInputColour);
    editBox_->setPlaceHolder(language("HallMallUI_exchange_inputtip"));
    inputNode_->addChild(editBox_);
  }
  if (button_) {
    if (engine::Label* title = button_->getTitleLabel()) {
      engine::FontDefinition style = createStrokeByArgs(45, {255, 255, 255}, false, kBlack, false);
      setLabelStyle(title, style, false, kBlack, 1);
    }
    button_->setTitleForState(language("HallMallUI_exchange"), engine::Control::kStateNormal);
    button_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { toTouchButton(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

void HallMallExchangeUI::toTouchButton(engine::Object*, int) {
  // Only a wholly empty field is stopped here; the text is not trimmed, so a field of spaces is
  // still sent.
  if (!editBox_ || editBox_->getText().empty()) return;
  // The text is read at the moment of the press and wrapped as the value of "C": AB12 goes out as
  // {"C":"AB12"}.
  exchangeGate_.send(this, kExchangeRequest, mallreplies::exchangeBody(editBox_->getText()),
                     [this](const std::string& reply) { onExchanged(reply); }, nullptr, GameRequestGate::Server::Game,
                     static_cast<Model::Sync>(Model::SYNC_COVER | Model::SYNC_COVER_SECOND));
}

void HallMallExchangeUI::onExchanged(const std::string& reply) {
  const mallreplies::Exchange read = mallreplies::readExchange(reply);
  if (read.hasData) {
    // A "data" without "A" is read as no awards: the same box as an empty list.
    _MsgData data;
    data.title = language("HallMallUI_exchange_successTile");
    data.msgType = kAwardBoxType;
    for (const CommonAwardInfo& award : read.awards) data.awards.push_back({award.type, award.id, award.num});
    PopUpViewManager::showMessage(data);
  }
  // This runs for a reply without "data" too: no box opens then, but the field is still emptied.
  if (editBox_) editBox_->setText("");
}

engine::Node* HallMallExchangeUILoader::createNode() const {
  return engine::createAutoreleased<HallMallExchangeUI>();
}
