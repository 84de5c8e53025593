/*
 * Asks for a room password and sends it with the join or watch request. The opener must call
 * setRoomId before the player confirms, since the room id and mode start at 0 and a mode of 0
 * would send a watch request. Text changes pass through editBoxTextChanged, which strips points,
 * and the confirm button reads the edit box, sends and closes. The box itself is built by the
 * static makePasswordBox, which needs no instance and can therefore serve other screens with their
 * own holder and delegate.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/InputRoomPasswordUI.h"

#include <algorithm>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/MessageTip.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/Control.h"
#include "foundation/LanguageManager.h"
#include "info/MatchMessages.h"
#include "network/NetManager.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color4B kTextColour{255, 255, 255, 255};
constexpr engine::Color4B kPlaceholderColour{135, 151, 180, 255};
constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";
const engine::Size kBoxSize(869.0f, 480.0f);

}  // namespace

engine::Node* InputRoomPasswordUILoader::createNode() const {
  auto* view = new InputRoomPasswordUI();
  // On a failed init the sole reference is released here; on success the autorelease pool takes it
  // over.
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

InputRoomPasswordUI* InputRoomPasswordUI::showUI() {
  const std::string title = LanguageManager::instance(true)->getLanguage("InputRoomPasswordUI_Title");
  return dynamic_cast<InputRoomPasswordUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new InputRoomPasswordUILoader(),
      BaseViewOption::FixedMsgBox(kViewId, title, kBoxSize, false, true)));
}

InputRoomPasswordUI::~InputRoomPasswordUI() {
  // The edit box is a child node and can outlive this destructor body, so its pointer back to this
  // object is cleared first.
  if (editBox_) editBox_->setDelegate(nullptr);
}

bool InputRoomPasswordUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                    engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPasswordLabel", engine::Label, m_pPasswordLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPasswordNode", engine::Node, m_pPasswordNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pConfirmBtn", ControlButtonBase, m_pConfirmBtn);
  // Names that match none of the three members are reported as not handled.
  return false;
}

void InputRoomPasswordUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  LanguageManager* language = LanguageManager::instance(true);
  if (m_pPasswordLabel) {
    engine::FontDefinition style = createStrokeByArgs(30, kWhite, false, kBlack, false);
    setLabelStyle(m_pPasswordLabel, style, false, kBlack, 1);
    // The same text serves as the toast when the player confirms an empty box.
    m_pPasswordLabel->setString(language->getLanguage("InputRoomPasswordUI_Password"));
  }
  if (m_pConfirmBtn) {
    if (engine::Label* title = m_pConfirmBtn->getTitleLabel()) {
      engine::FontDefinition style = createStrokeByArgs(30, kWhite, false, kBlack, false);
      setLabelStyle(title, style, true, kBlack, 1);
    }
    m_pConfirmBtn->setTitle(language->getLanguage("common_determineBtn"));
    m_pConfirmBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onConfirmButtonClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  // If the layout has no password node, editBox_ stays null and the confirm button treats the
  // password as empty.
  if (m_pPasswordNode) editBox_ = makePasswordBox(m_pPasswordNode, kEditBoxName, 35.0f, this);
}

engine::EditBox* InputRoomPasswordUI::makePasswordBox(engine::Node* holder, const char* name, float placeholderSize,
                                                     engine::EditBoxDelegate* delegate) {
  const engine::Size size = holder->getContentSize();
  // A holder 300 wide gives a box of 290 at the same height.
  engine::EditBox* box = engine::EditBox::create(engine::Size(size.width - 10.0f, size.height), engine::NineSliceSprite::create());
  box->setName(name);
  box->setFont(kFont, 30.0f);
  box->setFontColor(kTextColour);
  // Numeric mode picks the keyboard but does not rule out points in the text; the delegate has to
  // remove them, as editBoxTextChanged does here.
  box->setInputMode(engine::EditBox::InputMode::Numeric);
  // The digits are never shown: the box shows a bullet for each.
  box->setInputFlag(engine::EditBox::InputFlag::Password);
  box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  box->setPosition(engine::Vec2(0.0f, 0.0f));
  // Six digits leave one zero byte at the end of the 7-byte password field of the request.
  box->setMaxLength(kMostDigits);
  box->setDelegate(delegate);
  box->setPlaceholderFont(kFont, placeholderSize);
  box->setPlaceholderFontColor(kPlaceholderColour);
  box->setPlaceHolder(LanguageManager::instance(true)->getLanguage("CreateRoomsUI_passwordTip"));
  box->setReturnType(engine::EditBox::KeyboardReturnType::Done);
  // The holder keeps the box alive; the returned pointer is for access and is valid as long as the
  // box stays attached.
  holder->addChild(box);
  return box;
}

std::string InputRoomPasswordUI::withoutPoints(const std::string& text) {
  std::string cleaned = text;
  // remove moves the kept characters to the front and erase cuts the leftover tail, so "1.2.3"
  // becomes "123".
  cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), '.'), cleaned.end());
  return cleaned;
}

void InputRoomPasswordUI::editBoxTextChanged(engine::EditBox* box, const std::string& text) {
  if (!box || text.empty()) return;
  const std::string cleaned = withoutPoints(text);
  // The text is written back only if a point was removed. Should setText trigger this callback
  // again, the second pass finds no points and stops.
  if (cleaned.size() != text.size()) box->setText(cleaned);
}

void InputRoomPasswordUI::onConfirmButtonClicked(engine::Object*, int) {
  const std::string password = editBox_ ? editBox_->getText() : std::string();
  if (password.empty()) {
    const std::string tip = LanguageManager::instance(true)->getLanguage("InputRoomPasswordUI_Password");
    MessageTip::addShowErrorTip(tip.c_str(), 1, 2.0f);
    // Returning here keeps the box open for another try.
    return;
  }
  // Any mode other than kJoinMode counts as watching.
  const int32_t id = mode_ == kJoinMode ? MatchMessages::kJoinRoom : MatchMessages::kWatchRoom;
  g_SocketMatch.send(MatchMessages::roomEntry(id, static_cast<uint32_t>(roomId_), password));
  // The box closes without waiting for the answer; a refusal is shown by the room list, which
  // listens for both replies.
  popSelfFromViewStack();
}
