/*
 * Shows one player in an invitation list and decides which labels and buttons are visible.
 * updateCellData works in layers: online state, waiting time, activity and finally a full room,
 * where a later layer may hide or restyle what an earlier one set. Visibility and touchability are
 * separate: canInvite_ controls only touch and greying, through applyCanInvite. The cell sends
 * nothing itself; the list passes it the release point and acts on the answer of
 * isTouchInvitationBtn.
 */
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationCell.h"

#include <cstdio>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/PlayerHeadUI.h"
#include "engine/events/CustomEvent.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/IconNames.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"
#include "foundation/NodeHelpers.h"
#include "foundation/TimeUtils.h"

namespace {

constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kNameShadow{72, 148, 220};
constexpr engine::Color3B kWaitColour{93, 105, 124};
constexpr engine::Color3B kRankColour{225, 191, 109};
constexpr engine::Color3B kOnlineColour{88, 225, 73};
constexpr engine::Color3B kOfflineColour{153, 153, 153};
constexpr engine::Color3B kBattleColour{165, 188, 228};
constexpr engine::Color3B kBusyColour{244, 204, 19};
constexpr int kOnline = 1;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

LanguageManager& language() { return *LanguageManager::instance(true); }

// A null label is accepted, so callers can style members without testing whether the layout
// supplied them.
void styled(engine::Label* label, int size, engine::Color3B fill, bool shadow = false,
            engine::Color3B shadowColour = kBlack) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, style, shadow, shadowColour, 1);
}

void show(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

engine::Node* HallBattleInvitationCellLoader::createNode() const {
  auto* cell = new HallBattleInvitationCell();
  if (!cell->init()) {
    cell->release();
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

HallBattleInvitationCell* HallBattleInvitationCell::showUI(const engine::Size& size) {
  return dynamic_cast<HallBattleInvitationCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new HallBattleInvitationCellLoader(), size));
}

// Every cell listens for itself; setCanInvita sorts out which events concern it.
HallBattleInvitationCell::HallBattleInvitationCell() {
  addCustomListener(kButtonEnabledEvent, [this](engine::CustomEvent* event) { setCanInvita(event); });
}

bool HallBattleInvitationCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                         engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHead", PlayerHeadUI, m_pHead);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMedal", engine::Sprite, m_pMedal);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Label, m_pName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pOnline", engine::Label, m_pOnline);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMedalName", engine::Label, m_pMedalName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInvitationBtn", EffectsLayer, m_pInvitationBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInvitation", engine::Label, m_pInvitation);
  return false;
}

// The button's title is not bound by name but found as its child with tag 1. If that child is
// missing or not a label, the text is left alone.
void HallBattleInvitationCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (!m_pInvitationBtn) return;
  if (auto* title = dynamic_cast<engine::Label*>(m_pInvitationBtn->getChildByTag(kButtonTitleTag))) {
    styled(title, 28, kWhite);
    title->setString(language().getLanguage("createRoomsInvitationBtn"));
  }
}

// Gives the minutes past the last full hour: 125 becomes 125 % 3600 / 60 = 2. Times from 1 to 59
// seconds are raised to 1, so a battle that has just begun does not show 0.
int HallBattleInvitationCell::battleMinutes(int32_t seconds) {
  if (seconds >= 1 && seconds < kSecondsPerMinute) return 1;
  return seconds % kSecondsPerHour / kSecondsPerMinute;
}

// The same cell is filled again on each refresh and may get another player, so both branches set
// every style, and the greying is switched off as well as on.
void HallBattleInvitationCell::updateCellData(const HallBattleInvitationCellInfo& info, bool roomFull) {
  const bool online = info.online == kOnline;
  if (online) {
    styled(m_pName, 28, kWhite, true, kNameShadow);
    styled(m_pInvitation, 24, kWaitColour);
    styled(m_pMedalName, 24, kRankColour);
    styled(m_pOnline, 24, kOnlineColour);
  } else {
    styled(m_pName, 30, kOfflineColour);
    styled(m_pInvitation, 28, kOfflineColour);
    styled(m_pMedalName, 28, kOfflineColour);
    styled(m_pOnline, 28, kOfflineColour);
  }
  setNodeSpriteGray(m_pHead, !online);
  if (m_pMedal) m_pMedal->setGrey(!online);
  if (m_pOnline) m_pOnline->setString(language().getLanguage(online ? "chat_player_online" : "chat_player_offline"));

  // A remaining wait counts only for an online player. With 30 seconds left the wait label
  // replaces the online label and the button is hidden; at 0 the online label returns, and a free
  // player gets the button back.
  const bool waiting = info.inviteWait > 0 && online;
  if (waiting && m_pInvitation) {
    m_pInvitation->setString(
        language().getLanguage("invitationTip1", TimeUtils::Util_getTimeToDayHourMinSec(info.inviteWait)));
  }
  show(m_pInvitation, waiting);
  show(m_pOnline, !waiting);
  show(m_pInvitationBtn, online && info.activity == kFree && info.inviteWait < 1);

  char key[40];
  switch (info.activity) {
    // Replaces the online text with the minutes of the battle. The wait label is left as set
    // above, so a running wait stays visible and keeps the battle text hidden.
    case kInBattle:
      show(m_pInvitationBtn, false);
      styled(m_pOnline, 22, kBattleColour);
      if (m_pOnline) {
        m_pOnline->setString(language().getLanguage("startInvitationTip2", battleMinutes(info.activityTime)));
      }
      break;
    case 1:
    case 3:
      styled(m_pOnline, 24, kBusyColour);
      // The activity number is the end of the key, giving startInvitationTip1 or
      // startInvitationTip3; number 2 belongs to the battle case, which also passes minutes.
      std::snprintf(key, sizeof key, "startInvitationTip%d", static_cast<int>(info.activity));
      if (m_pOnline) m_pOnline->setString(language().getLanguage(key));
      show(m_pInvitationBtn, false);
      show(m_pInvitation, false);
      break;
    // This state has no text of its own: the online label keeps the string set above.
    case 4:
      show(m_pInvitationBtn, false);
      show(m_pInvitation, false);
      break;
    default:
      break;
  }

  if (m_pName) m_pName->setString(info.nickname);
  if (m_pMedalName) m_pMedalName->setString(language().getMilitaryRankNameByLv(info.militaryRank, true));
  if (m_pMedal) m_pMedal->setSpriteFrame(getMilitaryRankSpriteNameByLv(static_cast<unsigned>(info.militaryRank), true));
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/generalPurpose.plist");
  if (m_pHead) {
    m_pHead->setHead(getHeadIconStr(info.head, true));
    m_pHead->setHeadFrame(getHeadWindowStr(info.headFrame, true));
  }
  // Must come after the layers above, which could show the button again.
  if (roomFull) show(m_pInvitationBtn, false);
  // setCanInvite only stores the flag, and this call brings it to the button. The flag therefore
  // has to be set before updateCellData to count in the same refresh.
  applyCanInvite();
}

// Changes touch and colour but not visibility, so a button that may not be pressed still shows, in
// grey.
void HallBattleInvitationCell::applyCanInvite() {
  if (!m_pInvitationBtn) return;
  m_pInvitationBtn->setLayerTouchEnabled(canInvite_);
  setNodeSpriteGray(m_pInvitationBtn, !canInvite_);
}

void HallBattleInvitationCell::setCanInvita(engine::CustomEvent* event) {
  // The event carries an untyped pointer, so whoever dispatches it must pass a ButtonEnabled. An
  // event without data is ignored.
  const auto* data = event ? static_cast<const ButtonEnabled*>(event->getUserData()) : nullptr;
  if (!data) return;
  if (data->viewId != ownerViewId_ && ownerViewId_ > 0) return;
  // The list's applyTo writes its own flag over this one at the next refresh, so the state lasts
  // only if the list agrees.
  canInvite_ = data->enabled;
  applyCanInvite();
}

bool HallBattleInvitationCell::isTouchInvitationBtn(const engine::Vec2& world) const {
  if (!m_pInvitationBtn || !m_pInvitationBtn->isVisible() || !m_pInvitationBtn->getLayerTouchEnabled()) return false;
  const engine::Node* parent = m_pInvitationBtn->getParent();
  if (!parent) return false;
  // The bounding box is given in the parent's space, so the world point is converted through the
  // parent and not through the button.
  return m_pInvitationBtn->getBoundingBox().containsPoint(parent->convertToNodeSpace(world));
}
