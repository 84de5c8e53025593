/*
 * Shows one mail as a list row with a title, a time text, a read state and a receive mark. The
 * layout's parts are assigned first, onNodeLoaded then styles the labels once, and updateCellData
 * can refill the row with other mails afterwards. showEmpty hides the row until the next update.
 */
#include "ui/Panels/hallUI/HallMailUI/HallMailCell.h"

#include <utility>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LanguageManager.h"

namespace {

constexpr int kLabelSize = 28;
const engine::Color3B kTitleFill{194, 212, 234};
const engine::Color3B kTimeFill{0, 255, 12};
const engine::Color3B kShadow{0, 0, 0};

void styleLabel(engine::Label* label, engine::Color3B fill) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(kLabelSize, fill, false, kShadow, true);
  setLabelStyle(label, definition, true, kShadow, 1);
}

}  // namespace

HallMailCell* HallMailCell::showUI(const engine::Size& size) {
  return dynamic_cast<HallMailCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallMailCellLoader(), size));
}

bool HallMailCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pState", engine::Sprite, m_pState);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pReceiveState", engine::Sprite, m_pReceiveState);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTitle", engine::Label, m_pTitle);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTime", engine::Label, m_pTime);
  return false;
}

void HallMailCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styleLabel(m_pTitle, kTitleFill);
  styleLabel(m_pTime, kTimeFill);
}

std::string HallMailCell::timeText(int32_t timeSec) {
  // Integer division drops the part of a day: one second short of two days gives 1. Less than a
  // full day, zero and negative times fall into the first text, which takes no number.
  const int32_t days = timeSec / kSecondsPerDay;
  LanguageManager& language = *LanguageManager::instance(true);
  if (days <= 0) return language.getLanguage("MailTime1", std::vector<std::string>{});
  return language.getLanguage("MailTime2", std::vector<std::string>{std::to_string(days)});
}

void HallMailCell::updateCellData(HallMailCellInfo info) {
  info_ = std::move(info);
  // Undoes an earlier showEmpty, which would otherwise keep a refilled row hidden.
  setVisible(true);
  if (m_pTitle) m_pTitle->setString(info_.title);
  if (m_pTime) m_pTime->setString(timeText(info_.timeSec));
  // Any state other than kUnread gets the read frame, and only a canTake of exactly 1 shows the
  // receive mark.
  if (m_pState) m_pState->setSpriteFrame(info_.state == kUnread ? kUnreadFrame : kReadFrame);
  if (m_pReceiveState) m_pReceiveState->setVisible(info_.canTake == 1);
}

void HallMailCell::showEmpty() {
  // The record is reset as well, so a hidden row does not keep the data of its last mail.
  info_ = HallMailCellInfo();
  setVisible(false);
}

engine::Node* HallMailCellLoader::createNode() const { return engine::createAutoreleased<HallMailCell>(); }
