/*
 * Builds the custom-room form, checks what was typed and sends it to the match server. Layout
 * nodes are bound by name first; onNodeLoaded then fills the bound holders with check boxes, edit
 * boxes and the map drop list. Picking a row in that list sets selectedMapId_, and the create
 * button reads it together with the live state of the boxes. The reply returns through the socket
 * callback registered in the constructor. Bound members stay null when the layout lacks them, so
 * nearly every use is guarded.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleCreateRoomsUI.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/CheckBox.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DropListButton.h"
#include "Common/component/MessageTip.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/Control.h"
#include "foundation/CFGMap.h"
#include "foundation/LanguageManager.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/InputRoomPasswordUI.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kOptionColour{135, 151, 180};
constexpr engine::Color3B kButtonShadow{124, 75, 22};
constexpr engine::Color4B kTextColour{255, 255, 255, 255};
constexpr engine::Color4B kPlaceholderColour{135, 151, 180, 255};
constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";
constexpr const char* kNoMapText = "请选择房间的地图";
constexpr int16_t kCreated = 1;
const engine::Size kScreenSize(1171.0f, 634.0f);

LanguageManager& language() { return *LanguageManager::instance(true); }

void errorToast(const std::string& text) { MessageTip::addShowErrorTip(text.c_str(), 1, 2.0f); }

// The text takes four numbers: 6 / 2 = 3 and 18 / 2 = 9 for three-byte characters, which count as
// width 2, then 6 and 18 for single-byte ones.
std::string nameGuide(const char* key) {
  using C = HallBattleCreateRoomsUI;
  return language().getLanguage(key, C::kMinNameWidth / 2, C::kMaxNameWidth / 2, C::kMinNameWidth, C::kMaxNameWidth);
}

}  // namespace

// A failed init gives back the reference that new created. On success autorelease passes ownership
// on, so the node lives only if something else retains it, such as a parent.
engine::Node* HallBattleCreateRoomsUILoader::createNode() const {
  auto* view = new HallBattleCreateRoomsUI();
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

HallBattleCreateRoomsUI* HallBattleCreateRoomsUI::showUI() {
  return dynamic_cast<HallBattleCreateRoomsUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new HallBattleCreateRoomsUILoader(),
      BaseViewOption::Fixed(kViewId, "HallBattleRoomsUI/HallBattleRoomsUI_title.png", kScreenSize, true, true)));
}

HallBattleCreateRoomsUI::HallBattleCreateRoomsUI() {
  g_SocketMatch.addCallback(MatchMessages::kCreateReply, this, &HallBattleCreateRoomsUI::recvCreateRoom);
}

// The socket and both edit boxes were given this object's address, so all three must forget it
// here. Otherwise a late reply or a text event would call into a destroyed screen.
HallBattleCreateRoomsUI::~HallBattleCreateRoomsUI() {
  g_SocketMatch.removeCallback(this);
  if (nameBox_) nameBox_->setDelegate(nullptr);
  if (passwordBox_) passwordBox_->setDelegate(nullptr);
}

// The strings must match the names in the layout. Holder names count from 1 and the array from 0,
// so m_pCheckBoxNode4 fills slot 3.
bool HallBattleCreateRoomsUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                        engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCheckBoxNode1", engine::Node, m_pCheckBoxNode[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCheckBoxNode2", engine::Node, m_pCheckBoxNode[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCheckBoxNode3", engine::Node, m_pCheckBoxNode[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCheckBoxNode4", engine::Node, m_pCheckBoxNode[3]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNameLabel", engine::Label, m_pNameLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNameNode", engine::Node, m_pNameNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPasswordLabel", engine::Label, m_pPasswordLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pPasswordNode", engine::Node, m_pPasswordNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSetLabel", engine::Label, m_pSetLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_createBtn", ControlButtonBase, m_createBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDropBtn", DropListButton, m_pDropBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDropNode", engine::Node, m_pDropNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_mapSprite", engine::Sprite, m_mapSprite);
  return false;
}

// The holder must not be null. It owns the box as its child, and the caller keeps only a plain
// pointer. The box is 10 narrower than the holder and sits at its lower left corner; the width
// rule for names is applied later, by nameFault.
engine::EditBox* HallBattleCreateRoomsUI::makeBox(engine::Node* holder, const char* name, int maxLength) {
  const engine::Size size = holder->getContentSize();
  engine::EditBox* box = engine::EditBox::create(engine::Size(size.width - 10.0f, size.height), engine::NineSliceSprite::create());
  box->setName(name);
  box->setFont(kFont, 30.0f);
  box->setFontColor(kTextColour);
  box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  box->setPosition(engine::Vec2(0.0f, 0.0f));
  box->setMaxLength(maxLength);
  box->setPlaceholderFont(kFont, 30.0f);
  box->setPlaceholderFontColor(kPlaceholderColour);
  box->setReturnType(engine::EditBox::KeyboardReturnType::Done);
  holder->addChild(box);
  return box;
}

// The map ids have to be read before the drop list is built, because its rows are made from
// mapIds_. The other parts do not depend on each other, and a missing holder drops just its own
// part.
void HallBattleCreateRoomsUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  for (int i = 0; i < kOptions; ++i) {
    CheckBox* option = CheckBox::create();
    // The slot stays null in that case, and the create request then counts the option as unticked.
    if (!option) continue;
    engine::FontDefinition style = createStrokeByArgs(30, kOptionColour, false, kBlack, false);
    option->setCheckBoxLabelFontDefinition(style, style);
    char key[40];
    std::snprintf(key, sizeof key, "CreateRoomsUI_checkBoxLabel%d", i + 1);
    option->setString(language().getLanguage(key), true);
    option->setName("m_option" + std::to_string(i + 1));
    option->setSelected(true);
    // Nothing needs to happen on a tick: the create button reads getIsSelect from the boxes when
    // it builds the request.
    option->setTouchCallBack([](engine::Object*) {});
    options_[i] = option;
    if (m_pCheckBoxNode[i]) {
      option->setContentSize(m_pCheckBoxNode[i]->getContentSize());
      m_pCheckBoxNode[i]->addChild(option);
    }
  }
  const std::pair<engine::Label*, const char*> captions[] = {{m_pSetLabel, "CreateRoomsUI_againstSet"},
                                                             {m_pNameLabel, "CreateRoomsUI_name"},
                                                             {m_pPasswordLabel, "CreateRoomsUI_password"}};
  // A label the layout did not supply is skipped, and the remaining captions are still set.
  for (const auto& [label, key] : captions) {
    if (!label) continue;
    engine::FontDefinition style = createStrokeByArgs(30, kWhite, false, kBlack, false);
    setLabelStyle(label, style, false, kBlack, 1);
    label->setString(language().getLanguage(key));
  }
  if (m_createBtn) {
    if (engine::Label* title = m_createBtn->getTitleLabel()) {
      engine::FontDefinition style = createStrokeByArgs(36, kWhite, false, kBlack, false);
      setLabelStyle(title, style, false, kButtonShadow, 1);
    }
    m_createBtn->setTitle(language().getLanguage("HallBattleRoomsUI_Title"));
    m_createBtn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onCreateButtonClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  // This screen is passed along as the delegate, so that editBoxTextChanged can filter what is
  // typed into the password box.
  if (m_pPasswordNode) passwordBox_ = InputRoomPasswordUI::makePasswordBox(m_pPasswordNode, kPasswordBoxName, 30.0f, this);
  if (m_pNameNode) {
    nameBox_ = makeBox(m_pNameNode, kNameBoxName, kMaxNameWidth);
    nameBox_->setInputMode(engine::EditBox::InputMode::SingleLine);
    nameBox_->setDelegate(this);
    // The preset name contains the player's nick and is not checked here. If it is wider than 18
    // or holds a space, the refusal comes when the create button is pressed.
    nameBox_->setText(language().getLanguage("MatchUI_roomName", std::vector<std::string>{"", PlayerInfo::instance(true)->getNick()}));
    nameBox_->setPlaceHolder(nameGuide("CreateRoomsUI_nameTip"));
  }
  initMapData();
  if (m_pDropNode) {
    drop_ = DropListButton::showUI(m_pDropNode->getContentSize());
    if (drop_) {
      // The drop list built in code takes the place of the one from the layout. The member is
      // pointed at the new one so that it does not keep the address of a removed node.
      if (m_pDropBtn) m_pDropBtn->removeFromParent();
      m_pDropBtn = drop_;
      drop_->setName("m_mapDrop");
      m_pDropNode->addChild(drop_);
      for (size_t i = 0; i < mapIds_.size(); ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "mapName_%d", mapIds_[i]);
        // The value of a row is its position in mapIds_, not the map id. selectMap turns it back
        // into an id, so the order of mapIds_ must not change after this loop.
        drop_->pushCell(static_cast<int32_t>(i), language().getLanguage(key));
      }
      // Set before the first row is selected, so that this selection can already reach selectMap
      // and store a map id.
      drop_->setSelectBack([this](std::vector<int32_t> ids) { selectMap(ids); });
      drop_->select(0, true);
    }
  }
}

// Appends to mapIds_ without clearing it, so a second call would list the maps twice.
void HallBattleCreateRoomsUI::initMapData() {
  const std::vector<int32_t> offered = CFGMap::mapIdsOffering(kCustomRoomType);
  mapIds_.insert(mapIds_.end(), offered.begin(), offered.end());
}

// Only the first entry counts, and it is a row position. With mapIds_ {11, 12, 15}, a 2 picks 15,
// while a 3, a negative value or an empty list changes nothing. The test for negative values must
// precede the cast to size_t, which would turn them into huge numbers.
void HallBattleCreateRoomsUI::selectMap(const std::vector<int32_t>& ids) {
  if (ids.empty() || ids.front() < 0 || static_cast<size_t>(ids.front()) >= mapIds_.size()) return;
  // Stored before the table lookup, so the choice holds even when the map has no row or no
  // picture.
  selectedMapId_ = mapIds_[static_cast<size_t>(ids.front())];
  const CFGMap* row = CFGMap::getConfig(selectedMapId_);
  if (!row || !m_mapSprite) return;
  char frame[64];
  std::snprintf(frame, sizeof frame, "mapThumbnail/mapThumbnail%d.png", row->mapDataId);
  // The frame is looked up first; if it is not in the cache, the previous thumbnail stays.
  if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) m_mapSprite->setSpriteFrame(frame);
}

// Text is filtered in the password box alone. It is written back only when withoutPoints changed
// its length, so input that passes unchanged causes no setText.
void HallBattleCreateRoomsUI::editBoxTextChanged(engine::EditBox* box, const std::string& text) {
  if (!box || box != passwordBox_ || text.empty()) return;
  const std::string cleaned = InputRoomPasswordUI::withoutPoints(text);
  if (cleaned.size() != text.size()) box->setText(cleaned);
}

// Two three-byte characters followed by "ab" are 8 bytes and give 2 + 2 + 1 + 1 = 6, just enough
// for a room name.
int16_t HallBattleCreateRoomsUI::textWidth(const std::string& text) {
  if (text.size() <= 2) return static_cast<int16_t>(text.size());
  int width = 0;
  for (size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      width += 1;
      at += 1;
    } else {
      width += 2;
      at += 3;
    }
  }
  return static_cast<int16_t>(width);
}

// The first rule broken decides the message: empty, then a space, then the width. "abc" has width
// 3 and is too short; three three-byte characters reach 6 and pass, and nine reach the limit of
// 18. The keys are string literals, so the returned pointer stays valid.
const char* HallBattleCreateRoomsUI::nameFault(const std::string& name) {
  if (name.empty()) return "CreateRoomsUI_EmptyRoomName";
  if (name.find(' ') != std::string::npos) return "CreateRoomsUI_RoomNameNoSpace";
  const int16_t width = textWidth(name);
  if (width < kMinNameWidth || width > kMaxNameWidth) return "CreateRoomsUI_RoomNameLengthGuide";
  return nullptr;
}

const char* HallBattleCreateRoomsUI::passwordFault(const std::string& password) {
  // Spaces need their own test before the number is read, because >> skips them: "12 " would
  // otherwise pass as 12.
  if (password.find(' ') != std::string::npos) return "CreateRoomsUI_passwordErr3";
  if (!password.empty()) {
    std::istringstream read(password);
    int number = 0;
    char after = 0;
    // Needs a number with nothing behind it. "abc" fails at the first read, and "12a" fails
    // because the second read finds the a. A value too large for int also fails here, so it gets
    // this message and not the one about length; "1234567" fits an int and goes on to the width
    // test.
    if (!(read >> number) || (read >> after)) return "CreateRoomsUI_passwordErr2";
  }
  if (textWidth(password) > kMaxPasswordWidth) return "CreateRoomsUI_passwordErr1";
  return nullptr;
}

// Without a name box the name counts as empty and is refused.
bool HallBattleCreateRoomsUI::isValidRoomName() {
  const char* fault = nameFault(nameBox_ ? nameBox_->getText() : std::string());
  if (!fault) return true;
  // The text is compared, not the pointer. This message alone needs the width limits filled in, so
  // it goes through nameGuide.
  errorToast(fault == std::string("CreateRoomsUI_RoomNameLengthGuide") ? nameGuide(fault)
                                                                        : language().getLanguage(fault));
  return false;
}

// A missing password box counts as an empty password, which passes. The message for a password
// that is too long takes the limit, 6, as its argument.
bool HallBattleCreateRoomsUI::checkPassWord() {
  const char* fault = passwordFault(passwordBox_ ? passwordBox_->getText() : std::string());
  if (!fault) return true;
  errorToast(fault == std::string("CreateRoomsUI_passwordErr1") ? language().getLanguage(fault, kMaxPasswordWidth)
                                                                : language().getLanguage(fault));
  return false;
}

void HallBattleCreateRoomsUI::onCreateButtonClicked(engine::Object*, int) {
  if (selectedMapId_ > kLastMapId) {
    errorToast(kNoMapText);
    return;
  }
  // The name comes first and a refusal stops the evaluation, so one press shows at most one of the
  // two messages.
  if (!isValidRoomName() || !checkPassWord()) return;
  if (m_createBtn) m_createBtn->setEnabled(false);
  const auto ticked = [this](int i) { return options_[i] && options_[i]->getIsSelect(); };
  g_SocketMatch.send(MatchMessages::createRoom(nameBox_ ? nameBox_->getText() : std::string(), selectedMapId_,
                                               ticked(0), ticked(1), ticked(2), ticked(3),
                                               passwordBox_ ? passwordBox_->getText() : std::string()));
}

void HallBattleCreateRoomsUI::recvCreateRoom(void* msg, unsigned len) {
  int16_t status = 0;
  // A message without a readable status is dropped and the screen stays as it is.
  if (!MatchMessages::readStatus(msg, len, status)) return;
  // The error is shown only while the view manager still lists this view. If it does not, a
  // refusal goes on to the removal below, as a success does.
  if (status != kCreated && PopUpViewManager::instance(true)->getViewById(kViewId)) {
    char key[40];
    // The status is the end of the key: 3 gives "CreateRoomsUI_createErroe3". The 25 fixed
    // characters, up to 6 for an int16 and the terminator make 32, which fits the buffer.
    std::snprintf(key, sizeof key, "CreateRoomsUI_createErroe%d", static_cast<int>(status));
    errorToast(language().getLanguage(key));
    if (m_createBtn) m_createBtn->setEnabled(true);
    return;
  }
  // The room screen of the new room may already stand above: this screen
  // goes from under it, with the map's drop-list tip if it is open.
  PopUpViewManager::instance(true)->removeViewWithOpened(this, {}, getAnimated());
}
