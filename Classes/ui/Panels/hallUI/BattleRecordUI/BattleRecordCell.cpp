/*
 * Fills one row of the battle history from a record. The layout load comes first: it binds the
 * sprites and labels, then onNodeLoaded styles the labels and wires the detail button. After that
 * updateCellData may run many times on the same row, because the list gives a reused row another
 * record, so it also hides what the new record lacks. It stores the record and its room class,
 * which onClickDetailed later reads to announce the press.
 */
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordCell.h"

#include <cstdio>
#include <map>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "foundation/RoomTypes.h"
#include "foundation/TimeUtils.h"

namespace {

const engine::Color3B kBlack(0, 0, 0);
constexpr float kUnitScale = 0.34f;
constexpr float kMissileScale = 0.56f;
constexpr int64_t kDay = 86400;

// Rounds down, so that times below zero also fall into whole days. Plain C++ division rounds
// toward zero and would put -1 into day 0 together with +1; here -1 gives -((1 + 86399) / 86400) =
// -1, and -86400 gives -1 as well.
int64_t dayOf(int64_t time) { return time >= 0 ? time / kDay : -((-time + kDay - 1) / kDay); }

void styleLabel(engine::Label* label, int size, const engine::Color3B& colour) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, colour, false, kBlack, false);
  setLabelStyle(label, style, false, kBlack, 0);
}

// Returns false and leaves the sprite as it was when the sprite is not bound or the cache lacks
// the frame. The sheet holding the frame must therefore be loaded before the call, and
// updateCellData uses the result to decide whether an icon is shown.
bool showFrame(engine::Sprite* sprite, const std::string& frame) {
  if (!sprite || !engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) return false;
  sprite->setSpriteFrame(frame);
  return true;
}

}  // namespace

BattleRecordCell* BattleRecordCell::create() { return engine::createAutoreleased<BattleRecordCell>(); }

// The cast turns a missing root, or a root of another class, into null, so callers have to check
// the result.
BattleRecordCell* BattleRecordCell::showUI(const engine::Size& size) {
  return dynamic_cast<BattleRecordCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new BattleRecordCellLoader(), size));
}

bool BattleRecordCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIco1", engine::Sprite, icons_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIco2", engine::Sprite, icons_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIco3", engine::Sprite, icons_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIco4", engine::Sprite, icons_[3]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIco5", engine::Sprite, icons_[4]);
  // The sixth slot is not a unit: updateCellData draws the missile in it and keeps the sixth level
  // sprite hidden.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIco6", engine::Sprite, icons_[5]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLevel1", engine::Sprite, levels_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLevel2", engine::Sprite, levels_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLevel3", engine::Sprite, levels_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLevel4", engine::Sprite, levels_[3]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLevel5", engine::Sprite, levels_[4]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLevel6", engine::Sprite, levels_[5]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMvpIco", engine::Sprite, m_pMvpIco);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pResultsIco", engine::Sprite, m_pResultsIco);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pScoreLabel", engine::Label, m_pScoreLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTypeLabel", engine::Label, m_pTypeLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTimeLabel", engine::Label, m_pTimeLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDetailedBtn", ControlButtonBase, m_pDetailedBtn);
  return false;
}

void BattleRecordCell::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  styleLabel(m_pTypeLabel, 36, engine::Color3B(241, 211, 140));
  styleLabel(m_pTimeLabel, 28, engine::Color3B(189, 202, 223));
  styleLabel(m_pScoreLabel, 30, engine::Color3B(255, 255, 255));
  if (!m_pDetailedBtn) return;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/battleRecordUI.plist");
  // Looks the frame up first, so a sheet without it leaves the button bare but still wired below.
  if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName("battleRecord_cell_btn_go.png")) {
    engine::Sprite* go = engine::Sprite::createWithSpriteFrameName("battleRecord_cell_btn_go.png");
    const engine::Size size = m_pDetailedBtn->getContentSize();
    go->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    m_pDetailedBtn->addChild(go);
  }
  m_pDetailedBtn->addTargetWithActionForControlEvents(
      this, [this](engine::Object* sender, int event) { onClickDetailed(sender, event); },
      engine::Control::kEventTouchUpInside);
}

std::string BattleRecordCell::timeText(int64_t endTime) {
  const int32_t zoned = TimeUtils::getTimeByServerTimeZone(static_cast<int32_t>(endTime));
  // Compares day numbers, not elapsed hours: zoned times 86399 and 86400 are one second apart but
  // fall on days 0 and 1, so the first no longer counts as today once the clock reaches the
  // second.
  if (dayOf(zoned) == dayOf(TimeUtils::getNativeTime())) {
    return LanguageManager::instance(true)->getLanguage("BattleRecordCell_Time_1",
                                                        TimeUtils::Util_getFormatTime(zoned, 5, false));
  }
  return TimeUtils::Util_getFormatTime(zoned, 6, false);
}

void BattleRecordCell::updateCellData(const BattleRecordCellInfo& record) {
  record_ = record;
  roomClass_ = getRoomClassByRoomType(record.roomType);
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  // These sheets must be in the cache before the showFrame calls below, which skip a frame they
  // cannot find.
  frames.addSpriteFramesWithFile("panel/soldierIcon.plist");
  frames.addSpriteFramesWithFile("panel/buildIcon.plist");
  frames.addSpriteFramesWithFile("panel/battleRecordUI.plist");
  const bool win = record.result == 1;
  // The mark depends on two fields: an mvp of 0 gives head_3 whatever the result, otherwise a win
  // gives head_1 and a loss or draw gives head_2.
  showFrame(m_pMvpIco, record.mvp == 0 ? "battleRecord_cell_head_3.png"
                       : win           ? "battleRecord_cell_head_1.png"
                                       : "battleRecord_cell_head_2.png");
  if (m_pScoreLabel) m_pScoreLabel->setString(std::to_string(record.score));
  showFrame(m_pResultsIco, win                  ? "battleRecordUI/battleRecord_win.png"
                           : record.result == 2 ? "battleRecordUI/battleRecord_lose.png"
                                                : "battleRecordUI/battleRecord_draw.png");
  if (m_pTypeLabel) m_pTypeLabel->setString(LanguageManager::instance(true)->getRoomTypeNameByRoomType(record.roomType, false));
  if (m_pTimeLabel) m_pTimeLabel->setString(timeText(record.endTime));
  for (int i = 0; i < kShownUnits; ++i) {
    engine::Sprite* icon = icons_[static_cast<size_t>(i)];
    engine::Sprite* level = levels_[static_cast<size_t>(i)];
    const int32_t unit = record.unitIds[static_cast<size_t>(i)];
    // Starts hidden in each pass, so a reused row does not keep a unit of its former record. With
    // ids {101, 0, 0, 0, 0} just the first icon and level can appear; an id of 0 hides both
    // sprites of its slot.
    bool shown = false;
    if (unit > 0 && showFrame(icon, getItemInfoByType(ItemTypeSoldier, unit, true, false).icon)) {
      icon->setScale(kUnitScale);
      char frame[32];
      // The longest int takes 11 characters, so the name needs at most 26 bytes with its end mark
      // and fits the 32.
      std::snprintf(frame, sizeof frame, "mainUI_lv_%d.png", record.unitLevels[static_cast<size_t>(i)]);
      showFrame(level, frame);
      shown = true;
    }
    if (icon) icon->setVisible(shown);
    if (level) level->setVisible(shown);
  }
  if (engine::Sprite* missile = icons_[5]) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "missile_icon_%d.png", record.missileType);
    // The type is tested before the frame, so 0 or less hides the icon without a lookup.
    const bool shown = record.missileType > 0 && showFrame(missile, frame);
    if (shown) missile->setScale(kMissileScale);
    missile->setVisible(shown);
  }
  if (levels_[5]) levels_[5]->setVisible(false);
}

void BattleRecordCell::onClickDetailed(engine::Object* /*sender*/, int /*controlEvent*/) {
  // The record id goes whole: a 64-bit id cut to 32 bits would open another record.
  std::map<std::string, std::string> data{{"type", "1"},
                                          {"roomClass", std::to_string(roomClass_)},
                                          {"recordId", std::to_string(record_.recordId)},
                                          {kListKey, std::to_string(listId_)}};
  // The map is a local passed by address: a listener has to read it during the call and copy what
  // it keeps. BattleRecordUI casts the pointer back to this exact map type, so changing the type
  // here means changing it there too.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEvent, &data);
}
