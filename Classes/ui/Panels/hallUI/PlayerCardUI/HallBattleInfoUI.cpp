/*
 * Shows a player's battle record as two totals and two panels, one for each of two room classes.
 * Loading the page binds its labels, then onNodeLoaded styles them and puts an empty panel in each
 * holder; showUI stores the player and server ids afterwards. Switching to the tab sends the
 * request with those ids, so it must come after showUI has returned. The reply is first read into
 * a plain struct, then written to the totals and handed to the panels, each of which draws its own
 * texts and win-rate ring.
 */
#include "ui/Panels/hallUI/PlayerCardUI/HallBattleInfoUI.h"

#include <cstdio>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "network/Model.h"

namespace {

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kBlueShadow{72, 148, 220};
const engine::Color3B kOrangeShadow{220, 145, 72};

// Fills the number into a frame name: 10 turns "playercardui_battleInfoBg%d.png" into
// "playercardui_battleInfoBg10.png". A name longer than 95 characters would be cut.
std::string frameName(const char* pattern, int value) {
  char name[96];
  std::snprintf(name, sizeof name, pattern, value);
  return name;
}

void styleLabel(engine::Label* label, int size, engine::Color3B shadow) {
  // A label the layout did not bind is passed over here, so callers need no check of their own.
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, kWhite, false, kBlack, false);
  setLabelStyle(label, definition, true, shadow, 1);
}

// A short array or an entry that is not a 32-bit integer reads as 0: index 2 of [12, 7] gives 0.
// The size is tested first because rapidjson does not allow reading past the end.
int32_t intAt(const rapidjson::Value& array, rapidjson::SizeType index) {
  return index < array.Size() && array[index].IsInt() ? array[index].GetInt() : 0;
}

int32_t intMember(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* value = jsonMember(object, name);
  // A number too large for 32 bits, such as 3000000000, fails the test and reads as 0, like a
  // missing one.
  return value && value->IsInt() ? value->GetInt() : 0;
}

}  // namespace

HallBattleInfoCell* HallBattleInfoCell::showUI(E_ROOM_CLASS roomClass) {
  auto* cell = dynamic_cast<HallBattleInfoCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new HallBattleInfoCellLoader(), engine::Director::getInstance()->getWinSize()));
  // The type must be set before setCellData, which picks the colours and frame names by it.
  if (cell) cell->setBattleType(roomClass);
  return cell;
}

// The whole per cent of battles won, rounded down: 2 wins in 3 battles give 200 / 3 = 66. No
// battles give 0, which also avoids dividing by zero. The product is made in 64 bits because 32
// would overflow above 21,474,836 wins.
int32_t HallBattleInfoCell::winRate(const HallBattleInfoCellData& data) {
  if (data.battleCount <= 0) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(data.winCount) * 100 / data.battleCount);
}

bool HallBattleInfoCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                   engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_mvpSprite", engine::Sprite, m_mvpSprite);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_winningRate", engine::Label, m_winningRate);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_battleName", engine::Label, m_battleName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_battleTimes", engine::Label, m_battleTimes);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_mvpTimes", engine::Label, m_mvpTimes);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_cellBg", engine::Sprite, m_cellBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_apertureNode", engine::Node, m_apertureNode);
  return false;
}

void HallBattleInfoCell::setCellData(HallBattleInfoCellData data) {
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  // The sheet goes into the cache first, as the background and ring frames below are looked up
  // there by name.
  frames.addSpriteFramesWithFile(kSheet);
  // Room class 10 gets the blue shadow and every other type the orange one.
  const engine::Color3B shade = battleType_ == E_ROOM_CLASS_10 ? kBlueShadow : kOrangeShadow;
  styleLabel(m_winningRate, 30, shade);
  styleLabel(m_mvpTimes, 38, shade);
  styleLabel(m_battleName, 40, shade);
  styleLabel(m_battleTimes, 40, shade);
  if (m_cellBg) {
    // If the frame is not found, the panel keeps the background it has.
    if (engine::SpriteFrame* bg = frames.getSpriteFrameByName(frameName("playercardui_battleInfoBg%d.png", battleType_))) {
      m_cellBg->setSpriteFrame(bg);
    }
  }
  LanguageManager* language = LanguageManager::instance(true);
  if (m_battleTimes) m_battleTimes->setString(language->getLanguage("playerCardUI_battleInfo_session", data.winCount));
  const int32_t rate = winRate(data);
  if (m_winningRate) m_winningRate->setString(std::to_string(rate) + "%");
  if (m_battleName) m_battleName->setString(language->getRoomTypeNameByRoomClass(battleType_));
  if (m_mvpTimes) m_mvpTimes->setString(language->getLanguage("playerCardUI_battleInfo_times", data.mvpCount));
  engine::SpriteFrame* ringFrame =
      frames.getSpriteFrameByName(frameName("playercardui_battleInfo_Aperture%d.png", battleType_));
  // The texts are already set by now; without a holder or a ring frame only the ring is left as it
  // was.
  if (!m_apertureNode || !ringFrame) return;
  // The ring is drawn anew: the old one goes first.
  m_apertureNode->removeAllChildren();
  engine::ProgressTimer* ring = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrame(ringFrame));
  ring->setType(engine::ProgressTimer::Type::Radial);
  // Half a turn moves the start of the radial fill to the opposite side.
  ring->setRotation(-180.0f);
  // The ring takes the same rounded rate as the label, so 66% in the text is also 66 on the ring.
  ring->setPercentage(static_cast<float>(rate));
  m_apertureNode->addChild(ring);
}

HallBattleInfoUI* HallBattleInfoUI::showUI(long long playerId, int serverId, const engine::Size& size) {
  auto* page = dynamic_cast<HallBattleInfoUI*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallBattleInfoUILoader(), size));
  if (!page) return nullptr;
  // The layout has loaded by now, so onNodeLoaded cannot use the ids; they serve the later
  // request.
  page->playerId_ = playerId;
  page->serverId_ = serverId;
  return page;
}

bool HallBattleInfoUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_battleTimesValue", engine::Label, m_battleTimesValue);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_battleTimesLabel", engine::Label, m_battleTimesLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_winTimesValue", engine::Label, m_winTimesValue);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_winTimesLabel", engine::Label, m_winTimesLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_leftBattleInfo", engine::Node, m_leftBattleInfo);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rightBattleInfo", engine::Node, m_rightBattleInfo);
  return false;
}

void HallBattleInfoUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  for (engine::Label* label : {m_winTimesLabel, m_winTimesValue}) styleLabel(label, 50, kOrangeShadow);
  for (engine::Label* label : {m_battleTimesValue, m_battleTimesLabel}) styleLabel(label, 50, kBlueShadow);
  LanguageManager* language = LanguageManager::instance(true);
  if (m_battleTimesLabel) m_battleTimesLabel->setString(language->getLanguage("playerCardUI_battleInfo_battleTimes"));
  if (m_winTimesLabel) m_winTimesLabel->setString(language->getLanguage("playerCardUI_battleInfo_winTimes"));
  const auto addPanel = [](engine::Node* holder, E_ROOM_CLASS roomClass) {
    if (!holder) return;
    HallBattleInfoCell* panel = HallBattleInfoCell::showUI(roomClass);
    if (!panel) return;
    // Both panels carry the same tag, which works because each sits in its own holder; getPanel
    // finds them by it.
    panel->setTag(kPanelTag);
    panel->setAnchorPoint({0.5f, 0.5f});
    // With its anchor in the middle, half the holder's size centres the panel: a holder of 600 by
    // 400 puts it at 300, 200.
    panel->setPosition({holder->getContentSize().width * 0.5f, holder->getContentSize().height * 0.5f});
    holder->addChild(panel);
  };
  addPanel(m_leftBattleInfo, E_ROOM_CLASS_10);
  addPanel(m_rightBattleInfo, E_ROOM_CLASS_30);
}

// Each switch to this tab sends a new request, and its reply replaces the numbers shown. Player 12
// on server 3 is sent as {"PID":12,"SID":3}.
void HallBattleInfoUI::onSwitchToMySelf(TabEvent*) {
  const std::string body = "{\"PID\":" + std::to_string(playerId_) + ",\"SID\":" + std::to_string(serverId_) + "}";
  Model::RequestWithCallBack(
      this, kRequest, body, [this](const std::string& reply) { onRequestBattleInfo(reply); }, Model::SYNC_NONE);
}

HallBattleInfoCell* HallBattleInfoUI::getPanel(E_ROOM_CLASS roomClass) const {
  // Every class but 10 leads to the right-hand holder, so only the two classes shown here should
  // be asked for.
  engine::Node* holder = roomClass == E_ROOM_CLASS_10 ? m_leftBattleInfo : m_rightBattleInfo;
  return holder ? dynamic_cast<HallBattleInfoCell*>(holder->getChildByTag(kPanelTag)) : nullptr;
}

// Turns the reply into plain values without touching the screen. A text that is not a JSON object
// or has no "data" object returns with hasData unset; once that is set, missing numbers are 0.
HallBattleInfoUI::BattleInfoReply HallBattleInfoUI::readBattleInfo(const std::string& reply) {
  BattleInfoReply read;
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document) || !document.IsObject()) return read;
  const rapidjson::Value* data = jsonObjectMember(document, "data");
  if (!data) return read;
  read.hasData = true;
  read.battles = intMember(*data, "T");
  read.wins = intMember(*data, "W");
  const rapidjson::Value* classes = jsonObjectMember(*data, "L");
  // The totals are kept even when the lists by class are missing.
  if (!classes) return read;
  const auto numbers = [classes](const char* name, bool& present, HallBattleInfoCell::HallBattleInfoCellData& out) {
    const rapidjson::Value* array = jsonArrayMember(*classes, name);
    // Presence is kept apart from the values: an empty array counts as present and gives three
    // zeros, while a missing one leaves its panel undrawn.
    present = array != nullptr;
    // The three numbers fill the struct in the order its members are declared, so that order must
    // match the array's.
    if (array) out = {intAt(*array, 0), intAt(*array, 1), intAt(*array, 2)};
  };
  numbers("30", read.has30, read.class30);
  numbers("10", read.has10, read.class10);
  return read;
}

void HallBattleInfoUI::onRequestBattleInfo(const std::string& reply) {
  const BattleInfoReply read = readBattleInfo(reply);
  // A failed reply leaves the numbers of the last good one on the screen.
  if (!read.hasData) return;
  if (m_battleTimesValue) m_battleTimesValue->setString(std::to_string(read.battles));
  if (m_winTimesValue) m_winTimesValue->setString(std::to_string(read.wins));
  if (read.has30) {
    if (HallBattleInfoCell* panel = getPanel(E_ROOM_CLASS_30)) panel->setCellData(read.class30);
  }
  if (read.has10) {
    if (HallBattleInfoCell* panel = getPanel(E_ROOM_CLASS_10)) panel->setCellData(read.class10);
  }
}

engine::Node* HallBattleInfoUILoader::createNode() const { return engine::createAutoreleased<HallBattleInfoUI>(); }
engine::Node* HallBattleInfoCellLoader::createNode() const { return engine::createAutoreleased<HallBattleInfoCell>(); }
