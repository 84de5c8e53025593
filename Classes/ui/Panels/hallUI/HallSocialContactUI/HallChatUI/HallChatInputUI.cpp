/*
 * Connects an edit box, a hint label and two buttons to the bar's ChatInputRules. onNodeLoaded
 * creates the edit box inside the layout's holder and routes both buttons to one handler. Sending
 * passes the typed text and the current time to the rules, and the box is emptied only if they
 * report it sent. The emoticon button opens a picker whose two functions write back into this bar,
 * so they hold a reference to it. The hint is a separate label, which each path that empties,
 * fills or leaves the box has to show or hide itself.
 */
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatInputUI.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimeUtils.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatInputIconUI.h"

namespace {

constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";
constexpr float kFontSize = 35.0f;
constexpr engine::Color3B kTipsColour{40, 48, 67};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlack{0, 0, 0};
// The picker's panel opens this far right of the emoticon button.
constexpr float kPickerShift = 200.0f;

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

}  // namespace

engine::Node* HallChatInputUILoader::createNode() const { return engine::createAutoreleased<HallChatInputUI>(); }

HallChatInputUI* HallChatInputUI::showUI(const engine::Size& size) {
  return dynamic_cast<HallChatInputUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallChatInputUILoader(), size));
}

HallChatInputUI::~HallChatInputUI() {
  // The edit box holds a plain pointer to this bar as its delegate and could outlive it if
  // something else retains it.
  if (editBox_) editBox_->setDelegate(nullptr);
}

bool HallChatInputUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInputNode", engine::Node, m_pInputNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTipsLabel", engine::Label, m_pTipsLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIconBtn", ControlButtonBase, m_pIconBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSendBtn", ControlButtonBase, m_pSendBtn);
  return false;
}

void HallChatInputUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (m_pInputNode) {
    const engine::Size holder = m_pInputNode->getContentSize();
    // The box is 20 narrower than its holder and starts at x = 10, which leaves 10 free on both
    // sides: in a holder 600 wide it runs from 10 to 590.
    editBox_ = engine::EditBox::create(engine::Size(holder.width - 20.0f, holder.height), engine::NineSliceSprite::create());
    editBox_->setName(kEditBoxName);
    editBox_->setFont(kFont, kFontSize);
    editBox_->setInputMode(engine::EditBox::InputMode::SingleLine);
    editBox_->setReturnType(engine::EditBox::KeyboardReturnType::Done);
    editBox_->setIgnoreAnchorPointForPosition(false);
    editBox_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    editBox_->setPositionX(10.0f);
    // The box takes its limit from the rules at this moment, while the emoticon path asks the
    // rules themselves on each append.
    editBox_->setMaxLength(rules_.getMaxLen());
    editBox_->setDelegate(this);
    m_pInputNode->addChild(editBox_);
  }
  if (m_pTipsLabel) {
    engine::FontDefinition style = createStrokeByArgs(static_cast<int>(kFontSize), kTipsColour, false, kBlack, false);
    setLabelStyle(m_pTipsLabel, style, false, kBlack, 1);
  }
  showTips();
  if (m_pSendBtn) {
    m_pSendBtn->setTitle(text("common_send"));
    if (engine::Label* title = m_pSendBtn->getTitleLabel()) {
      engine::FontDefinition style = createStrokeByArgs(38, kWhite, false, kBlack, false);
      setLabelStyle(title, style, true, kBlack, 1);
    }
    m_pSendBtn->setPlaySound(false);
  }
  for (ControlButtonBase* button : {m_pIconBtn, m_pSendBtn}) {
    // A button the layout did not supply is skipped; the rest of the bar still works.
    if (!button) continue;
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onButtonClick(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

void HallChatInputUI::showTips() {
  if (m_pTipsLabel) m_pTipsLabel->setString(text("chat_input_tips"));
}

void HallChatInputUI::onButtonClick(engine::Object* sender, int) {
  if (sender == m_pSendBtn) {
    onSend();
  } else if (sender == m_pIconBtn) {
    onIcon();
  }
}

void HallChatInputUI::onSend() {
  const std::string typed = editBox_ ? editBox_->getText() : std::string();
  const int32_t now = static_cast<int32_t>(TimeUtils::getNativeTime());
  // With any result other than Send_Sent the text stays in the box, so the user can change it or
  // try again. A missing edit box is passed on as empty text.
  if (rules_.trySend(typed, now) != ChatInputRules::Send_Sent) return;
  if (editBox_) editBox_->setText(std::string());
  // The box was emptied by code and not by the end of an edit, so the hint is brought back here.
  showTips();
}

void HallChatInputUI::onIcon() {
  if (m_pTipsLabel) m_pTipsLabel->setString(std::string());
  HallChatInputIconUI* picker = HallChatInputIconUI::showUI();
  if (!picker || !m_pIconBtn) return;
  const engine::Size button = m_pIconBtn->getContentSize();
  // The button's position is relative to its parent, while the picker is a full-screen view
  // elsewhere in the tree, so the anchor is handed over in world coordinates.
  const engine::Vec2 anchor = m_pIconBtn->getParent()
                                  ? m_pIconBtn->getParent()->convertToWorldSpace(m_pIconBtn->getPosition())
                                  : m_pIconBtn->getPosition();
  picker->setInputPos(anchor, engine::Vec2(button.width * 0.5f, button.height - 5.0f), kPickerShift);
  picker->pushSelfToViewStack(false, false, static_cast<PopUpAnimate>(0), true, true);
  // The picker keeps the bar alive while it is open.
  const engine::RefPtr<HallChatInputUI> bar(this);
  picker->setSelectFunction([bar](const std::string& tag) {
    if (!bar->editBox_) return;
    // The tag is appended to a copy. When the rules refuse it, the text in the box stays as it
    // was.
    std::string longer = bar->editBox_->getText();
    if (bar->rules_.appendEmoticon(longer, tag)) bar->editBox_->setText(longer);
  });
  picker->setUnSelectFunction([bar]() {
    // onIcon blanked the hint before opening the picker; it returns only if the box is still empty
    // when the picker closes.
    if (!bar->editBox_ || bar->editBox_->getText().empty()) bar->showTips();
  });
}

void HallChatInputUI::editBoxEditingDidBegin(engine::EditBox*) {
  if (m_pTipsLabel) m_pTipsLabel->setString(std::string());
}

void HallChatInputUI::editBoxEditingDidEndWithAction(engine::EditBox* box, EndAction) {
  // Text left in the box keeps the hint hidden, since the label would otherwise show together with
  // it.
  if (box && box->getText().empty()) showTips();
}
