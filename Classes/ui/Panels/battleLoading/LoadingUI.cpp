/*
 * Keeps the loading state of up to ten players in one static list of records and mirrors it into
 * row cells. The list is filled before a screen exists; once the layout is read, the screen builds
 * one cell per filled record. After that, server messages write only to the records, and a timer
 * running every 0.2 s copies the percentages from the records to the cells. The two paths meet
 * only in the static list, so a message may arrive before the cells exist. Destroying the screen
 * empties the records again.
 */
#include "ui/Panels/battleLoading/LoadingUI.h"

#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <cstdio>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "battle/logic/BattleLogic.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimeUtils.h"
#include "network/NetManager.h"
#include "ui/Panels/battleLoading/LoadingCell.h"

namespace {

constexpr int32_t kReadyMessage = 80022;
// Entries start at byte 21 and take 10 bytes each: 8 for the player id and 2 for the state, as
// recvBattleReady copies them.
constexpr unsigned kEntriesAt = 21;
constexpr unsigned kEntrySize = 10;
const engine::Color3B kTipColour(132, 145, 173);

// Slot in a team's row of five for the k-th player: the first in the middle.
constexpr int kUpSlots[LoadingUI::kTeamSlots] = {2, 3, 4, 1, 0};
constexpr int kDownSlots[LoadingUI::kTeamSlots] = {2, 1, 0, 3, 4};

// The percentage a reported loading state stands for; -1 for a state that changes nothing.
int progressOfState(int state) {
  switch (state) {
    case 10:
      return 10;
    case 30:
      return 40;
    case 60:
      return 70;
    case 100:
      return 100;
    default:
      return -1;
  }
}

}  // namespace

std::vector<LoadingUI::LoadingUIItemNodeInfo> LoadingUI::m_pItemNodeInfoVec;

// lrand48 gives 0 to 2^31 - 1, so the quotient stays below 1 and the truncated product below 40. A
// draw of 1073741824, for example, gives 0.5 and thus 20.
LoadingUI::LoadingUIItemNodeInfo::LoadingUIItemNodeInfo()
    : progress(static_cast<int32_t>(static_cast<double>(lrand48()) / 2147483648.0 * 40.0)) {}

void LoadingUI::setBaseData(std::vector<LoadingUIItemNodeInfo>& rows) { m_pItemNodeInfoVec = rows; }

// Linear search in which the first match wins. Empty slots carry the id -1, so a search for -1
// finds the first empty slot.
int LoadingUI::getItemInfoSizetByPlayerId(int64_t playerId) {
  for (size_t i = 0; i < m_pItemNodeInfoVec.size(); ++i) {
    if (m_pItemNodeInfoVec[i].playerId == playerId) return static_cast<int>(i);
  }
  return -1;
}

void LoadingUI::updateSkillId(int64_t playerId, int skillId) {
  const int index = getItemInfoSizetByPlayerId(playerId);
  if (index >= 0) m_pItemNodeInfoVec[static_cast<size_t>(index)].skillId = skillId;
}

LoadingUI* LoadingUI::create() {
  auto* screen = new LoadingUI();
  if (!screen->init()) {
    screen->release();
    return nullptr;
  }
  screen->autorelease();
  return screen;
}

LoadingUI* LoadingUI::showUI() {
  return dynamic_cast<LoadingUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      "LoadingUI", kLayout, new LoadingUILoader(), engine::Director::getInstance()->getWinSize()));
}

// The start time is taken before the timer is scheduled, because updateProcess measures the 30 s
// from it. The message callback can be registered before the layout is read, since recvBattleReady
// touches only the static records. The destructor undoes both registrations.
bool LoadingUI::init() {
  if (!BaseView::init()) return false;
  createdAt_ = TimeUtils::millsecond();
  schedule(&LoadingUI::updateProcess, kUpdateSeconds);
  g_SocketBattle.addCallback(kReadyMessage, this, &LoadingUI::recvBattleReady);
  return true;
}

// Records are reset in place, so the list keeps its length while each id returns to -1 and each
// progress is drawn anew. Rows for a following battle must be stored after this has run, or they
// are wiped as well.
LoadingUI::~LoadingUI() {
  unschedule(&LoadingUI::updateProcess);
  g_SocketBattle.removeCallback(this);
  // The next battle's rows start again from their defaults.
  for (LoadingUIItemNodeInfo& record : m_pItemNodeInfoVec) record = LoadingUIItemNodeInfo();
}

bool LoadingUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_upNode", engine::Node, m_upNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_downNode", engine::Node, m_downNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTipLabel", engine::Label, m_pTipLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_reloadNode", engine::Node, m_reloadNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_reloadProgressLabel", engine::Label, m_reloadProgressLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_reloadLabel", engine::Label, m_reloadLabel);
  return false;
}

// initNode and refreshUI use these members without checking them, so nothing is built unless all
// six were assigned. This has to run once per screen: refreshUI shifts the nodes relative to where
// they stand and adds new cells. The team nodes stay hidden until updateProcess shows them.
void LoadingUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  if (!m_upNode || !m_downNode || !m_pTipLabel || !m_reloadNode || !m_reloadProgressLabel || !m_reloadLabel) return;
  m_upNode->setVisible(false);
  m_downNode->setVisible(false);
  m_reloadNode->setVisible(false);
  m_reloadLabel->setVisible(false);
  m_reloadLabel->setString(LanguageManager::instance(true)->getLanguage("loading_tips"));
  getTipsStr();
  initNode();
  refreshUI();
}

void LoadingUI::getTipsStr() {
  tips_.clear();
  const LanguageManager* language = LanguageManager::instance(true);
  // Keys count up from 0 and the first empty text ends the list, so numbering must have no gaps:
  // with an empty text for 2, a tip numbered 3 is not read.
  for (int n = 0;; ++n) {
    char key[32];
    std::snprintf(key, sizeof key, "loading_tips_%d", n);
    std::string text = language->getLanguage(key);
    if (text.empty()) break;
    tips_.push_back(std::move(text));
  }
}

void LoadingUI::initNode() {
  m_pTipLabel->stopAllActions();
  engine::FontDefinition tipStyle = createStrokeByArgs(24, kTipColour, false, engine::Color3B(), false);
  setLabelStyle(m_pTipLabel, tipStyle, false, engine::Color3B(), 0);
  setLabelStyle(m_reloadLabel, tipStyle, false, engine::Color3B(), 0);
  engine::FontDefinition percentStyle = createStrokeByArgs(34, kTipColour, false, engine::Color3B(), false);
  setLabelStyle(m_reloadProgressLabel, percentStyle, false, engine::Color3B(), 0);
  // The call comes before the delay, so the first tip appears at once and not after 5 s. Stopping
  // earlier actions above keeps a single rotation on the label.
  m_pTipLabel->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::CallFunc::create([this] { showNextTip(); }), engine::DelayTime::create(kTipSeconds)})));
}

void LoadingUI::showNextTip() {
  if (tips_.empty()) return;
  if (tipIndex_ >= tips_.size()) tipIndex_ = 0;
  m_pTipLabel->setString(tips_[tipIndex_]);
  tipIndex_ = tipIndex_ + 1 == tips_.size() ? 0 : tipIndex_ + 1;
}

void LoadingUI::refreshUI() {
  // A quarter of the width beyond 1704 goes to each side: at 2104 the shift is 100, at 1504 it is
  // -50 and the two teams move closer together.
  const float shift = (engine::Director::getInstance()->getWinSize().width - kBaseWidth) * 0.25f;
  m_pTipLabel->setPositionX(m_pTipLabel->getPositionX() - shift);
  m_upNode->setPositionX(m_upNode->getPositionX() - shift);
  m_downNode->setPositionX(m_downNode->getPositionX() + shift);

  int upCount = 0;
  int downCount = 0;
  for (size_t i = 0; i < m_pItemNodeInfoVec.size(); ++i) {
    const LoadingUIItemNodeInfo& record = m_pItemNodeInfoVec[i];
    // Empty records do not raise the count, and the limit of five per team keeps the slot tables
    // and cells_ within bounds if the list is longer than ten.
    if (record.playerId == -1) continue;
    const bool up = i < static_cast<size_t>(kTeamSlots);
    int& count = up ? upCount : downCount;
    if (count >= kTeamSlots) continue;
    LoadingCell* cell = LoadingCell::showUI();
    if (!cell) continue;
    cell->setData(record);
    // Record 6, the second of the other team, has count 1, so its place is kDownSlots[1] = 1 and
    // its position (66, 137). The second of team 1 gets place 3 and (198, 411).
    const int place = up ? kUpSlots[count] : kDownSlots[count];
    cell->setPosition(kRowStepX * static_cast<float>(place), kRowStepY * static_cast<float>(place));
    (up ? m_upNode : m_downNode)->addChild(cell);
    // updateProcess looks cells up by record index, so this index has to equal i. It does while
    // each half of the list is packed from its start: record 6 goes to 5 + 1.
    cells_[static_cast<size_t>((up ? 0 : kTeamSlots) + count)] = cell;
    ++count;
  }
}

void LoadingUI::showReloadNode(bool show) {
  if (!m_reloadNode || m_reloadNode->isVisible() == show) return;
  m_reloadNode->setVisible(show);
  m_reloadProgressLabel->setVisible(show);
  m_reloadLabel->setVisible(show);
}

void LoadingUI::updateReloadProcess(int percent) {
  if (!m_reloadProgressLabel) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", percent);
  m_reloadProgressLabel->setString(text);
}

// The length test also keeps the unsigned subtraction from wrapping. A message of 41 bytes holds
// (41 - 21) / 10 = 2 entries, and a tail shorter than an entry is ignored. Fields are copied with
// memcpy because entries are not aligned. An unknown player or state skips just that entry. The
// bars follow at the next updateProcess.
void LoadingUI::recvBattleReady(void* data, unsigned length) {
  if (data == nullptr || length < kEntriesAt) return;
  const auto* bytes = static_cast<const uint8_t*>(data);
  const unsigned entries = (length - kEntriesAt) / kEntrySize;
  for (unsigned k = 0; k < entries; ++k) {
    const uint8_t* entry = bytes + kEntriesAt + k * kEntrySize;
    int64_t playerId = 0;
    int16_t state = 0;
    std::memcpy(&playerId, entry, sizeof playerId);
    std::memcpy(&state, entry + sizeof playerId, sizeof state);
    const int index = getItemInfoSizetByPlayerId(playerId);
    const int progress = progressOfState(state);
    if (index < 0 || progress < 0) continue;
    m_pItemNodeInfoVec[static_cast<size_t>(index)].progress = progress;
  }
}

// Does nothing until the battle logic is set, although the 30 s already run from init. In a replay
// or while recovering, the team nodes are not shown here.
void LoadingUI::updateProcess(float /*dt*/) {
  if (battleLogic_ == nullptr) return;
  if (!battleLogic_->isReplay() && !battleLogic_->isRecovering() && m_upNode && !m_upNode->isVisible()) {
    m_upNode->setVisible(true);
    m_downNode->setVisible(true);
  }
  if (TimeUtils::millsecond() - createdAt_ > kAllDoneMs) allDone_ = true;
  const size_t rows = std::min(m_pItemNodeInfoVec.size(), static_cast<size_t>(kSlots));
  for (size_t i = 0; i < rows; ++i) {
    LoadingUIItemNodeInfo& record = m_pItemNodeInfoVec[i];
    if (record.playerId == -1) continue;
    if (allDone_) record.progress = 100;
    if (cells_[i]) cells_[i]->updateProgress(record.progress);
  }
  // Unscheduled only after the loop, so that the final 100 % has reached the cells. Reports
  // arriving later still change the records but no longer the bars.
  if (allDone_) unschedule(&LoadingUI::updateProcess);
}
