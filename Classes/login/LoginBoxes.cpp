// The three login boxes: the account box, the login-path box and the
// device-id box.
#include <cstdio>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Color4B.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/EditBox.h"
#include "foundation/LanguageManager.h"
#include "login/IMEIBindMsgBox.h"
#include "login/LoginManager.h"
#include "login/LoginMode_ID.h"
#include "login/LoginMsgBox.h"
#include "login/LoginScreenSheets.h"
#include "login/LoginUserInfo.h"
#include "login/SelectLoginMsgBox.h"
#include "login/StepPostManager.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kRememberColour{214, 214, 234};
constexpr engine::Color4B kFieldColour{255, 255, 255, 255};
constexpr engine::Color4B kPlaceholderColour{117, 130, 151, 255};
constexpr int kTitleSize = 50;
constexpr int kTextSize = 35;

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

void styleLabel(engine::Label* label, const char* key, int size, engine::Color3B colour, bool shadow) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, colour, false, kBlack, shadow);
  setLabelStyle(label, style, shadow, kBlack, 1);
  label->setString(text(key));
}

template <class Box>
void attach(Box* box, ControlButtonBase* button) {
  if (!button) return;
  button->addTargetWithActionForControlEvents(
      box, [box](engine::Object* sender, int event) { box->onBtnClick(sender, event); },
      engine::Control::kEventTouchUpInside);
}

// 1, 2 or 3 for the first, second or third button; 0 for another sender.
int buttonNumber(const engine::Object* sender, const ControlButtonBase* first, const ControlButtonBase* second,
                 const ControlButtonBase* third) {
  if (!sender) return 0;
  if (sender == first) return 1;
  if (sender == second) return 2;
  if (sender == third) return 3;
  return 0;
}

// The open view of the id, or a new box loaded (not yet pushed).
template <class Box, class Loader>
Box* loadBox(bool* opened) {
  PopUpViewManager* views = PopUpViewManager::instance(true);
  *opened = false;
  if (auto* open = dynamic_cast<Box*>(views->getViewById(Box::kViewId))) return open;
  auto* box = dynamic_cast<Box*>(views->LoadBaseViewWithOptions(Box::kClassName, Box::kLayout, new Loader(),
                                                                BaseViewOption::FullScreen(Box::kViewId)));
  *opened = box != nullptr;
  return box;
}

}  // namespace

// --- LoginMsgBox -----------------------------------------------------------

LoginMsgBox::LoginMsgBox() {
  addCustomListener(kCloseEvent, [this](engine::CustomEvent*) { closeMsgBox(); });
  addLoginScreenSheets();
}

LoginMsgBox* LoginMsgBox::showUI() {
  bool opened = false;
  LoginMsgBox* box = loadBox<LoginMsgBox, LoginMsgBoxLoader>(&opened);
  if (opened) box->pushSelfToViewStack(false, true, PopUpAnimate_None, true, true);
  return box;
}

std::pair<std::string, std::string> LoginMsgBox::getRememberInfo() { return LoginMode_ID::getRememberInfo(); }

bool LoginMsgBox::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tileLabel", engine::Label, m_tileLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_idNode", engine::Node, m_idNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pwNode", engine::Node, m_pwNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rememberNode", engine::Node, m_rememberNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rememberBtn", BaseButton, m_rememberBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rememberLabel", engine::Label, m_rememberLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_yesBtn", ControlButtonBase, m_yesBtn);
  return false;
}

engine::EditBox* LoginMsgBox::makeField(engine::Node* holder, const char* placeholderKey, int maxLength,
                                        bool password) {
  if (!holder) return nullptr;
  const engine::Size size = holder->getContentSize();
  engine::EditBox* field = engine::EditBox::create(size, engine::NineSliceSprite::create());
  field->setInputMode(engine::EditBox::InputMode::SingleLine);
  if (password) field->setInputFlag(engine::EditBox::InputFlag::Password);
  field->setFontSize(kTextSize);
  field->setFontColor(kFieldColour);
  field->setPlaceholderFontSize(kTextSize);
  field->setPlaceholderFontColor(kPlaceholderColour);
  field->setPlaceHolder(text(placeholderKey));
  field->setMaxLength(maxLength);
  field->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
  field->setReturnType(engine::EditBox::KeyboardReturnType::Done);
  holder->addChild(field);
  return field;
}

void LoginMsgBox::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styleLabel(m_tileLabel, "login_title_login", kTitleSize, kWhite, true);
  styleLabel(m_rememberLabel, "login_remember_pw", kTextSize, kRememberColour, false);
  m_idEditBox = makeField(m_idNode, "login_editbox_tip_phone", kAccountMaxLength, false);
  if (m_idEditBox) m_idEditBox->setName("m_idEditBox");
  m_pwEditBox = makeField(m_pwNode, "login_editbox_tip_pw", kPasswordMaxLength, true);
  if (m_pwEditBox) m_pwEditBox->setName("m_pwEditBox");
  const auto [account, password] = getRememberInfo();
  if (m_idEditBox) m_idEditBox->setText(account);
  if (m_pwEditBox) m_pwEditBox->setText(password);
  if (m_rememberBtn) {
    m_rememberBtn->setMode(1);
    if (m_isRememberPw) {
      m_rememberBtn->select(false, false);
    } else {
      m_rememberBtn->unSelect();
    }
    // A tap on a ticked box unticks it, one on an unticked box ticks it.
    auto flip = [this] {
      m_isRememberPw = !m_isRememberPw;
      if (m_isRememberPw) {
        m_rememberBtn->select(false, false);
      } else {
        m_rememberBtn->unSelect();
      }
    };
    // A tap in mode 1 selects (and notifies); unSelect() tells its own
    // callback, so only the select callback flips.
    m_rememberBtn->setSelectCallBack(flip);
  }
  attach(this, m_yesBtn);
}

void LoginMsgBox::onBtnClick(engine::Object* sender, int) {
  if (!m_yesBtn || sender != m_yesBtn) return;
  // Kept alive through the state change, which may open other views.
  retain();
  LoginUserInfo* info = LoginUserInfo::instance(true);
  info->setFirstPathId(m_idEditBox ? m_idEditBox->getText() : std::string());
  info->setFirstPathPw(m_pwEditBox ? m_pwEditBox->getText() : std::string());
  LoginManager* machine = LoginManager::current();
  if (auto* account = dynamic_cast<LoginMode_ID*>(machine)) account->setKeepPassword(m_isRememberPw);
  machine->setLoginState(LoginManager::LINK_MAIN_SERVER);
  popSelfFromViewStack();
  release();
}

void LoginMsgBox::closeMsgBox() { popSelfFromViewStack(); }

engine::Node* LoginMsgBoxLoader::createNode() const { return engine::createAutoreleased<LoginMsgBox>(); }

// --- SelectLoginMsgBox -----------------------------------------------------

SelectLoginMsgBox::SelectLoginMsgBox() {
  addCustomListener(kCloseEvent, [this](engine::CustomEvent*) { closeMsgBox(); });
}

SelectLoginMsgBox* SelectLoginMsgBox::showUI() {
  bool opened = false;
  SelectLoginMsgBox* box = loadBox<SelectLoginMsgBox, SelectLoginMsgBoxLoader>(&opened);
  if (opened) box->pushSelfToViewStack(false, false, PopUpAnimate_None, true, true);
  return box;
}

bool SelectLoginMsgBox::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                  engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_baseNode", engine::Node, m_baseNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_btn1Node", engine::Node, m_btn1Node);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_btn2Node", engine::Node, m_btn2Node);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_btn3Node", engine::Node, m_btn3Node);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_btn1", ControlButtonBase, m_btn1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_btn2", ControlButtonBase, m_btn2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_btn3", ControlButtonBase, m_btn3);
  return false;
}

void SelectLoginMsgBox::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  attach(this, m_btn1);
  attach(this, m_btn2);
  attach(this, m_btn3);
  initUI();
  StepPostManager::instance(false)->post(5, nullptr);
}

void SelectLoginMsgBox::initUI() {
  if (!m_baseNode || !m_btn1Node || !m_btn2Node || !m_btn3Node) return;
  const LoginUserInfo* info = LoginUserInfo::instance(true);
  m_btn1Node->setVisible(info->getLoginPathHasImei() && info->getLoginPathCanImei());
  std::vector<engine::Node*> shown;
  for (engine::Node* holder : {m_btn1Node, m_btn2Node, m_btn3Node}) {
    if (holder->isVisible()) shown.push_back(holder);
  }
  const float width = m_btn1Node->getContentSize().width;
  const float mid = m_baseNode->getContentSize().width * 0.5f;
  const float count = static_cast<float>(shown.size());
  for (size_t j = 0; j < shown.size(); ++j) {
    const float x = mid + (static_cast<float>(j) - (count - 1.0f) * 0.5f) * (width + kButtonGap);
    shown[j]->setPositionX(x);
  }
}

void SelectLoginMsgBox::onBtnClick(engine::Object* sender, int) {
  const int path = buttonNumber(sender, m_btn1, m_btn2, m_btn3);
  if (path == 0) return;
  retain();
  popSelfFromViewStack();
  LoginManager::current()->showLogin(path);
  release();
}

void SelectLoginMsgBox::closeMsgBox() { popSelfFromViewStack(); }

engine::Node* SelectLoginMsgBoxLoader::createNode() const { return engine::createAutoreleased<SelectLoginMsgBox>(); }

// --- IMEIBindMsgBox --------------------------------------------------------

IMEIBindMsgBox* IMEIBindMsgBox::showUI() {
  bool opened = false;
  IMEIBindMsgBox* box = loadBox<IMEIBindMsgBox, IMEIBindMsgBoxLoader>(&opened);
  if (!opened) return box;
  box->pushSelfToViewStack(false, false, PopUpAnimate_None, true, true);
  engine::SettingsStore& store = engine::SettingsStore::getInstance();
  store.setBoolForKey(kShowFlagKey, false);
  store.flush();
  return box;
}

bool IMEIBindMsgBox::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_msg_label", engine::Label, m_msg_label);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_btn1", ControlButtonBase, m_btn1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_btn2", ControlButtonBase, m_btn2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_btn3", ControlButtonBase, m_btn3);
  return false;
}

void IMEIBindMsgBox::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styleLabel(m_msg_label, "login_bind_imei_tip", kTextSize, kWhite, false);
  attach(this, m_btn1);
  attach(this, m_btn2);
  attach(this, m_btn3);
}

void IMEIBindMsgBox::onBtnClick(engine::Object* sender, int) {
  const int number = buttonNumber(sender, m_btn1, m_btn2, m_btn3);
  retain();
  if (number != 0 && m_btnCallFun) m_btnCallFun(number);
  popSelfFromViewStack();
  release();
}

engine::Node* IMEIBindMsgBoxLoader::createNode() const { return engine::createAutoreleased<IMEIBindMsgBox>(); }
