/*
 * Runs the two steps in which a new player picks a head and then names the role. Loading the
 * layout binds the nodes, then onNodeLoaded builds the edit box and the head list and wires the
 * buttons. A touched head arrives as a custom event that sets roleId_, and the role id sent in the
 * create request is read from there. Confirming the head swaps the list for the name panel, and
 * the start button then checks the nickname and sends the request. Random names wait in a queue
 * that onEnter first fills and the dice button draws from.
 */
#include "ui/Panels/hallUI/CreateRole/CreateRoleUI.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstdlib>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DragonBonesSprite.h"
#include "Common/component/MessageTip.h"
#include "Common/component/Qmx_TableView.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/render/Color4B.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/EditBox.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/JsonText.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"
#include "foundation/Utf8Utils.h"
#include "info/PlayerInfo.h"
#include "login/LoginManager.h"
#include "login/StepPostManager.h"
#include "network/Model.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/CreateRole/RoleHeadTableView.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color4B kPlaceholderColour{194, 212, 234, 255};
constexpr int kPlaceholderSize = 40;
constexpr int kButtonTitleSize = 40;
constexpr int kOpenedStep = 256;
constexpr int kHeadConfirmedStep = 257;
constexpr int kCreatedStep = 258;
constexpr int kReportCreated = 1101;
constexpr int kReportEntered = 1100;
constexpr float kTallWindow = 960.0f;
constexpr float kTallRoleScale = 1.8f;
constexpr float kTallFigureScale = 1.1f;
// Parks the name panel far to the right until a head is confirmed. toTouchStart only resets the x
// position, so the panel must stay visible while it waits here.
constexpr float kHiddenX = 10000.0f;
const engine::Size kHeadCellSize{513.0f, 158.0f};
// Both animations are made with this first sheet's name, whichever head is shown.
// showRoleAnimation loads the numbered sheets beforehand.
constexpr const char* kActionSheet = "panel/selectRoleAction0.plist";
constexpr float kRunFrameSeconds = 0.06f;
constexpr float kIdleFrameSeconds = 0.12f;

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

void styleTitle(ControlButtonBase* button, const char* key) {
  if (!button) return;
  if (engine::Label* title = button->getTitleLabel()) {
    engine::FontDefinition style = createStrokeByArgs(kButtonTitleSize, kWhite, false, kBlack, false);
    setLabelStyle(title, style, true, kBlack, 1);
  }
  button->setTitle(text(key));
}

// Returns the reply's "data" object, or null when the text does not parse or has no such object.
// The result points into `document`, so the caller must keep that document alive and unchanged
// while using it.
const rapidjson::Value* dataObject(const std::string& reply, rapidjson::Document& document) {
  if (!readJsonText(reply, document, "CreateRoleUI", "reply") || !document.IsObject()) return nullptr;
  const auto data = document.FindMember("data");
  if (data == document.MemberEnd() || !data->value.IsObject()) return nullptr;
  return &data->value;
}

}  // namespace

CreateRoleUI::CreateRoleUI() {
  // Registered in the constructor so that it is in place before onNodeLoaded makes the list, whose
  // first automatic touch raises this event.
  addCustomListener(RoleHeadTableView::kCellTouchEvent, [this](engine::CustomEvent* event) { toTouchCell(event); });
}

CreateRoleUI* CreateRoleUI::showUI() {
  return dynamic_cast<CreateRoleUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new CreateRoleUILoader(), BaseViewOption::FullScreen(kViewId)));
}

// Only lead bytes are read, so a sequence cut off at the end of the text just ends the loop.
// "ab中文" takes 8 bytes and measures 1 + 1 + 2 + 2 = 6.
int CreateRoleUI::nickDisplayLength(const std::string& text) {
  int length = 0;
  size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      length += 1;
      at += 1;
      continue;
    }
    length += 2;
    // The sequence's length as its lead byte announces; a stray byte is one.
    if (lead >= 0xF0) {
      at += 4;
    } else if (lead >= 0xE0) {
      at += 3;
    } else if (lead >= 0xC0) {
      at += 2;
    } else {
      at += 1;
    }
  }
  return length;
}

// The names here must match those in the layout. A member that is never assigned stays null, which
// is why the other methods test these pointers before use.
bool CreateRoleUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headListNode", engine::Node, m_headListNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_selectRole", engine::Sprite, m_selectRole);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_selectBtn", ControlButtonBase, m_selectBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_createNode", engine::Node, m_createNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_inputNode", engine::Node, m_inputNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_randBtn", ControlButtonBase, m_randBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_startGame", ControlButtonBase, m_startGame);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_myRole", engine::Node, m_myRole);
  return false;
}

void CreateRoleUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (m_inputNode) {
    const engine::Size size = m_inputNode->getContentSize();
    editBox_ = engine::EditBox::create(size, engine::NineSliceSprite::create());
    editBox_->setName("m_nickEditBox");
    editBox_->setInputMode(engine::EditBox::InputMode::SingleLine);
    editBox_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    editBox_->setPosition(engine::Vec2(0.0f, 0.0f));
    editBox_->setPlaceholderFont(kGameFontFile, kPlaceholderSize);
    editBox_->setPlaceholderFontColor(kPlaceholderColour);
    editBox_->setReturnType(engine::EditBox::KeyboardReturnType::Done);
    // Kept in a member because nickFault compares the box's text with it, so that the hint itself
    // is not accepted as a name.
    placeholder_ = LanguageManager::instance(true)->getLanguage("createRole_inputLenTip", kMinNickLength, kMaxNickLength);
    editBox_->setPlaceHolder(placeholder_);
    // nickFault still measures the display length when start is pressed: seven wide characters are
    // already 14 units and too long.
    editBox_->setMaxLength(kMaxNickLength);
    m_inputNode->addChild(editBox_);
  }
  // Wraps a member function as the touch-up handler of a button and skips a button the layout did
  // not bind.
  const auto attach = [this](ControlButtonBase* button, void (CreateRoleUI::*handler)(engine::Object*, int)) {
    if (!button) return;
    button->addTargetWithActionForControlEvents(
        this, [this, handler](engine::Object* sender, int event) { (this->*handler)(sender, event); },
        engine::Control::kEventTouchUpInside);
  };
  attach(m_startGame, &CreateRoleUI::toTouchStart);
  // Shares its handler with the start button; toTouchStart tells the two apart by the sender.
  attach(m_selectBtn, &CreateRoleUI::toTouchStart);
  attach(m_randBtn, &CreateRoleUI::toTouchRandBtn);
  // Stays hidden until toTouchCell has received a head.
  if (m_selectBtn) m_selectBtn->setVisible(false);
  styleTitle(m_selectBtn, "common_determineBtn");
  styleTitle(m_startGame, "createRole_startGame");
  if (m_headListNode) {
    headTable_ = RoleHeadTableView::create();
    headTable_->setName("m_headTable");
    headTable_->initTableView(m_headListNode->getContentSize(), engine::ScrollView::Direction::Vertical,
                              engine::TableView::VerticalFillOrder::TopDown, nullptr);
    headTable_->setDefaultCellSize(kHeadCellSize);
    headTable_->setNumOfCellsToShow(static_cast<float>(RoleHeadTableView::kHeadCount));
    headTable_->setNumOfCells(RoleHeadTableView::kHeadCount);
    headTable_->setPosition(engine::Vec2(0.0f, 0.0f));
    m_headListNode->addChild(headTable_);
  }
  if (m_createNode) m_createNode->setPositionX(kHiddenX);
  if (m_selectRole) {
    m_selectRole->setVisible(false);
    // A window 1136 high, for example, shows the sprite at 1.8, while one of exactly 960 keeps the
    // layout's scale.
    if (window.height > kTallWindow) m_selectRole->setScale(kTallRoleScale);
  }
  StepPostManager::instance(true)->post(kOpenedStep, nullptr);
}

// The names are requested on entering, so the first reply can fill the edit box without a press of
// the dice. Entering again adds another batch behind the names still queued.
void CreateRoleUI::onEnter() {
  BaseView::onEnter();
  getRandName();
  SoundManager::instance(true)->playSystemSound("hallBackgroundMusic", kSoundTypeHallMusic, 0, true);
}

// --- Heads -------------------------------------------------------------------

void CreateRoleUI::toTouchCell(engine::CustomEvent* event) {
  const char* payload = event ? static_cast<const char*>(event->getUserData()) : nullptr;
  if (!payload) return;
  // The payload is text owned by the sender and is parsed at once; the pointer must not be kept
  // after the event.
  roleId_ = static_cast<short>(std::strtol(payload, nullptr, 10));
  if (m_selectBtn) m_selectBtn->setVisible(true);
  showRoleAnimation();
  SoundManager* sounds = SoundManager::instance(true);
  // Stops the previous head's line so that quick touches do not talk over each other. An id of 0
  // means no voice has been started.
  if (voiceId_ != 0) sounds->stopSoundEffect(voiceId_);
  char voice[48];
  // Picks one of two lines at random: head 3 gives "createRole_sound3_0" or "createRole_sound3_1".
  std::snprintf(voice, sizeof voice, "createRole_sound%d_%d", roleId_, static_cast<int>(lrand48() % 2));
  voiceId_ = sounds->playSystemSound(voice, kSoundTypeHallEffect, 0, false);
}

void CreateRoleUI::showRoleAnimation() {
  if (!m_selectRole) return;
  m_selectRole->setVisible(true);
  // Without this the previous head's run or idle would go on changing frames alongside the new
  // one.
  m_selectRole->stopAllActions();
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  char name[64];
  // Loads sheets 0, 1, 2 and so on until one fails to load, so their numbering must have no gap.
  for (int i = 0;; ++i) {
    std::snprintf(name, sizeof name, "panel/selectRoleAction%d.plist", i);
    if (!frames.addSpriteFramesWithFile(name)) break;
  }
  char run[64];
  char idle[64];
  // The doubled percent sign leaves a "%d" for the frame number: head 2 gives
  // "selectRole/2/run/run%d.png".
  std::snprintf(run, sizeof run, "selectRole/%d/run/run%%d.png", roleId_);
  std::snprintf(idle, sizeof idle, "selectRole/%d/idle/idle%%d.png", roleId_);
  engine::Animate* runOnce = ActionFactory::createAnimate(kActionSheet, run, kRunFrameSeconds, 0.0f);
  engine::Animate* idleLoop = ActionFactory::createAnimate(kActionSheet, idle, kIdleFrameSeconds, 0.0f);
  // The idle loop never finishes, so a call at the end of the run starts it as a separate action.
  // The reference held by that call keeps the idle animation alive until then. If only one
  // animation could be made, that one plays alone.
  if (runOnce && idleLoop) {
    // The run once, then the idle for ever.
    engine::RefPtr<engine::Animate> idle(idleLoop);
    engine::Sprite* figure = m_selectRole;
    m_selectRole->runAction(engine::Sequence::create(
        {runOnce, engine::CallFunc::create([figure, idle] { figure->runAction(engine::RepeatForever::create(idle.get())); })}));
  } else if (runOnce) {
    m_selectRole->runAction(runOnce);
  } else if (idleLoop) {
    m_selectRole->runAction(engine::RepeatForever::create(idleLoop));
  }
}

void CreateRoleUI::toShowRole(engine::Node* holder, float scale) {
  if (!holder) return;
  // Clears the holder first so that repeated calls leave one figure and not a stack of them.
  holder->removeAllChildren();
  DragonBonesSprite* figure = DragonBonesSprite::createPlayerDragonBonesSprite();
  if (!figure) return;
  float shown = scale;
  // The tall-window factor multiplies the caller's scale: 1.1 becomes 1.21.
  if (engine::Director::getInstance()->getWinSize().height > kTallWindow) shown *= kTallFigureScale;
  figure->setScale(shown);
  figure->setTag(kRoleTag);
  holder->addChild(figure);
}

// Handles both the confirm button and the start button. Confirming a head only changes the screen
// and the local player data; the create request goes out from the start button's branch.
void CreateRoleUI::toTouchStart(engine::Object* sender, int) {
  if (sender != nullptr && sender == m_selectBtn) {
    const engine::Size view = getContentSize();
    if (m_createNode) m_createNode->setPositionX(view.width * 0.5f);
    if (m_headListNode && m_headListNode->getParent()) {
      engine::Node* panel = m_headListNode->getParent();
      panel->setVisible(false);
      panel->setPositionY(-(view.height * 4.0f));
    }
    // Stored before toShowRole makes the figure, since that call is given no role id.
    PlayerInfo::instance(true)->setHead(roleId_);
    // Odd heads, 1 and 3, are shown at 1.0 and even ones, 2 and 4, at 1.1, before any tall-window
    // factor.
    toShowRole(m_myRole, roleId_ % 2 == 1 ? 1.0f : 1.1f);
    StepPostManager::instance(true)->post(kHeadConfirmedStep, nullptr);
    return;
  }
  if (sender == nullptr || sender != m_startGame || !editBox_ || createGate_.pending()) return;
  const std::string nick = editBox_->getText();
  if (const char* fault = nickFault(nick)) {
    // Compares the text of the key, not the pointer. The length message is fetched with the two
    // limits as arguments; the others take none.
    const std::string shown = fault == std::string("createRole_nickLenError")
                                  ? LanguageManager::instance(true)->getLanguage(fault, kMinNickLength, kMaxNickLength)
                                  : text(fault);
    MessageTip::addShowErrorTip(shown.c_str(), 1, 2.0f);
    return;
  }
  // The writer escapes the nickname, so a quote in it cannot break the body. Nickname "Rose" with
  // head 3 gives {"NN":"Rose","PTO":3}.
  rapidjson::StringBuffer body;
  rapidjson::Writer<rapidjson::StringBuffer> writer(body);
  writer.StartObject();
  writer.Key("NN");
  writer.String(nick.c_str(), static_cast<rapidjson::SizeType>(nick.size()));
  writer.Key("PTO");
  writer.Int(roleId_);
  writer.EndObject();
  const short role = roleId_;
  // The reply stores the name and head this request sent.
  createGate_.send(this, kCreateRequest, body.GetString(),
                   [this, nick, role](const std::string& reply) { onCreateRole(reply, nick, role); });
}

// The checks run in order and the first failure wins, so an empty box asks for a name and does not
// complain about length. "abc" measures 3 and fails, while "ab中" measures 4 and passes the length
// check. The keys returned are literals and stay valid.
const char* CreateRoleUI::nickFault(const std::string& nick) const {
  if (nick.empty() || nick == placeholder_) return "please_input_nick";
  const int length = nickDisplayLength(nick);
  if (length < kMinNickLength || length > kMaxNickLength) return "createRole_nickLenError";
  if (nick.find(' ') != std::string::npos) return "haveSpaceStr";
  if (isEmojiString(nick.c_str())) return "createRole_ilg_text";
  return nullptr;
}

// --- Names -------------------------------------------------------------------

void CreateRoleUI::getRandName() {
  // The count of 20 is written into the body by hand; kNamesAsked holds the same number, so change
  // both together.
  Model::RequestWithCallBack(
      this, kRandomNamesRequest, R"({"Num":20,"Lock":0})", [this](const std::string& reply) { onRandomNames(reply); },
      static_cast<Model::Sync>(Model::SYNC_COVER | Model::SYNC_COVER_SECOND));
}

std::vector<std::string> CreateRoleUI::readRandomNames(const std::string& reply) {
  std::vector<std::string> names;
  rapidjson::Document document;
  const rapidjson::Value* data = dataObject(reply, document);
  if (!data) return names;
  const auto list = data->FindMember("L");
  if (list == data->MemberEnd() || !list->value.IsArray()) return names;
  for (const rapidjson::Value& name : list->value.GetArray()) {
    // Entries that are not text are skipped without dropping the rest: ["Ann", 5, "Bob"] yields
    // two names. Each name is also cut to the nickname bound.
    if (!name.IsString()) continue;
    names.push_back(kNicknameBound.cut(jsonStringView(name)));
  }
  return names;
}

// `spk` must not be null. It is left untouched when the result is false, and a missing "SPK" still
// counts as success.
bool CreateRoleUI::readCreatedRole(const std::string& reply, std::string* spk) {
  rapidjson::Document document;
  const rapidjson::Value* data = dataObject(reply, document);
  if (!data) return false;
  const auto key = data->FindMember("SPK");
  *spk = key != data->MemberEnd() && key->value.IsString()
             ? std::string(key->value.GetString(), key->value.GetStringLength())
             : std::string();
  return true;
}

void CreateRoleUI::onRandomNames(const std::string& reply) {
  // Read before the new names are added. Only a reply that finds the queue empty puts a name in
  // the box; a top-up that arrives while names remain leaves the box alone.
  const bool wasEmpty = randomNames_.empty();
  for (std::string& name : readRandomNames(reply)) randomNames_.push_back(std::move(name));
  if (wasEmpty && !randomNames_.empty()) takeFirstName();
}

void CreateRoleUI::takeFirstName() {
  if (randomNames_.empty()) return;
  if (editBox_) editBox_->setText(randomNames_.front());
  randomNames_.pop_front();
}

void CreateRoleUI::toTouchRandBtn(engine::Object*, int) {
  // From a batch of 20 the first name goes straight to the box and leaves 19. The fifteenth press
  // finds 5, asks for more and still takes one of those at once.
  if (randomNames_.size() < kNamesBeforeRequest) {
    getRandName();
    // With nothing queued there is no name to show yet; onRandomNames fills the box when the reply
    // comes.
    if (randomNames_.empty()) return;
  }
  takeFirstName();
}

// --- The created role --------------------------------------------------------

void CreateRoleUI::onCreateRole(const std::string& reply, const std::string& sentNick, short sentRole) {
  std::string key;
  // A reply without a "data" object changes nothing, and the start button stays for another try.
  if (!readCreatedRole(reply, &key)) return;
  if (m_startGame) m_startGame->setVisible(false);
  PlayerInfo* player = PlayerInfo::instance(true);
  player->setNick(sentNick);
  player->setChangeNickSum(1);
  player->setHead(sentRole);
  player->setSPK(key);
  // Sent after the player data is stored, so that listeners already find the new name, head and
  // key.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kCompleteEvent);
  StepPostManager::instance(true)->post(kCreatedStep, nullptr);
  LoginManager::current()->reportPlayer(kReportCreated);
  LoginManager::current()->reportPlayer(kReportEntered);
}

engine::Node* CreateRoleUILoader::createNode() const { return engine::createAutoreleased<CreateRoleUI>(); }
