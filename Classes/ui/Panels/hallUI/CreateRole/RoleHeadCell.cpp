/*
 * Draws one entry of the head list and switches it between open and locked. Loading the layout
 * binds the sprites and the label, setHeadId then decides the head and the open flag, and
 * setSelected picks the background frame from that flag. Call setHeadId before setSelected, or the
 * frame follows an outdated flag.
 */
#include "ui/Panels/hallUI/CreateRole/RoleHeadCell.h"

#include <cstdio>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LanguageManager.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kLockedColour{166, 166, 166};
constexpr const char* kSelectedFrame = "createRoleUI/selectHead_S.png";
constexpr const char* kLockedFrame = "createRoleUI/selectHead_D.png";
constexpr const char* kNormalFrame = "createRoleUI/selectHead_N.png";

}  // namespace

RoleHeadCell* RoleHeadCell::showUI() {
  return dynamic_cast<RoleHeadCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new RoleHeadCellLoader(), engine::Director::getInstance()->getWinSize()));
}

bool RoleHeadCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_headLogo", engine::Sprite, m_headLogo);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_cellBg", engine::Sprite, m_cellBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_openLabel", engine::Label, m_openLabel);
  return false;
}

void RoleHeadCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (!m_openLabel) return;
  engine::FontDefinition style = createStrokeByArgs(25, kLockedColour, false, kBlack, false);
  setLabelStyle(m_openLabel, style, true, kBlack, 1);
  m_openLabel->setString(LanguageManager::instance(true)->getLanguage("common_notOpenLabel"));
  // Hidden at first because a cell starts out open; setHeadId shows the text for a locked one.
  m_openLabel->setVisible(false);
}

void RoleHeadCell::setHeadId(short id) {
  if (id > kLastHead) return;
  // An id of 0, for example, locks the cell, and processTableCellTouched in the list then ignores
  // touches on it.
  if (id < kFirstHead) {
    setOpenFlag(false);
    if (m_headLogo) m_headLogo->setVisible(false);
    if (m_openLabel) m_openLabel->setVisible(true);
    if (m_cellBg) m_cellBg->setSpriteFrame(kLockedFrame);
    return;
  }
  // The background is left as it was; the next setSelected chooses it.
  setOpenFlag(true);
  if (m_openLabel) m_openLabel->setVisible(false);
  if (m_headLogo) {
    char frame[48];
    std::snprintf(frame, sizeof frame, "createRoleUI/selectHead_%d.png", id);
    m_headLogo->setVisible(true);
    m_headLogo->setSpriteFrame(frame);
  }
}

void RoleHeadCell::setSelected(bool selected) {
  if (!m_cellBg) return;
  // A locked cell keeps the locked frame even when asked to look selected.
  if (!getOpenFlag()) {
    m_cellBg->setSpriteFrame(kLockedFrame);
  } else {
    m_cellBg->setSpriteFrame(selected ? kSelectedFrame : kNormalFrame);
  }
}

engine::Node* RoleHeadCellLoader::createNode() const { return engine::createAutoreleased<RoleHeadCell>(); }
