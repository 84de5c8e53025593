/*
 * Shows one battle invitation in a pop-up and acts on the player's answer. showUI finds or loads
 * the view and passes the data to setInfo, which keeps a copy and fills the widgets. Loading the
 * layout binds the members, and onNodeLoaded styles them and connects both buttons to
 * onButtonClick. That handler reads the stored copy, so the answer concerns the invitation shown
 * last.
 */
#include "ui/Panels/hallUI/HallMainUI/HallInvateBattleUI.h"

#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/PlayerHeadUI.h"
#include "Common/viewCorrelation/BaseViewOption.h"
#include "app/HallScene.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/IconNames.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"
#include "network/UpdateResManager.h"
#include "ui/Panels/hallUI/HallMainUI/InvateMeListener.h"

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kRelationColour(0, 255, 12);
const engine::Color3B kRoomColour(194, 212, 234);
// The resource check's wait: the hall's own checks use the same.
constexpr Model::Sync kUpdateSync = static_cast<Model::Sync>(7);

LanguageManager& language() { return *LanguageManager::instance(true); }

void styleLabel(engine::Label* label, int size, const engine::Color3B& colour) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, colour, false, kBlack, false);
  setLabelStyle(label, style, true, kBlack, 1);
}

// The titles are the layout's own.
void styleButton(ControlButtonBase* button) {
  // Tolerates a button the layout did not supply, as styleLabel does for labels.
  if (!button) return;
  if (engine::Label* title = button->getTitleLabel()) styleLabel(title, 32, kWhite);
}

}  // namespace

HallInvateBattleUI* HallInvateBattleUI::create() { return engine::createAutoreleased<HallInvateBattleUI>(); }

HallInvateBattleUI* HallInvateBattleUI::showUI(const InvateInfo& info) {
  PopUpViewManager* views = PopUpViewManager::instance(true);
  // Null when view 24 is not open, which leads to a new pop-up below.
  auto* shown = dynamic_cast<HallInvateBattleUI*>(views->getViewById(kViewId));
  // No invitation in a battle or while a scene loads.
  if (!dynamic_cast<HallScene*>(engine::Director::getInstance()->getRunningScene())) return nullptr;
  // The scene test above comes before this, so a refused invitation neither creates a view nor
  // changes one that is already open.
  if (!shown) {
    const BaseViewOption option = BaseViewOption::FixedMsgBox(kViewId, language().getLanguage("battle_invate_tile"),
                                                              engine::Size(869.0f, 480.0f), false, true);
    shown = dynamic_cast<HallInvateBattleUI*>(
        views->LoadBaseViewWithOptions(kClassName, kLayout, new HallInvateBattleUILoader(), option));
    if (!shown) return nullptr;
    // Pushed once, when created; a reused pop-up is on the stack already and just gets new
    // contents.
    shown->pushSelfToViewStack();
  }
  shown->setInfo(info);
  return shown;
}

// The quoted names must match those in the layout file. A name that is not listed here ends in
// false.
bool HallInvateBattleUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_okBtn", ControlButtonBase, m_okBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_cancelBtn", ControlButtonBase, m_cancelBtn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHeadSp", PlayerHeadUI, m_pHeadSp);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSexSp", engine::Sprite, m_pSexSp);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLvSp", engine::Sprite, m_pLvSp);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNameLabel", engine::Label, m_pNameLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLineLabel", engine::Label, m_pLineLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pInfoLabel", engine::Label, m_pInfoLabel);
  return false;
}

void HallInvateBattleUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  styleButton(m_okBtn);
  styleButton(m_cancelBtn);
  // Both buttons share one handler, which tells them apart by the sender.
  for (ControlButtonBase* button : {m_okBtn, m_cancelBtn}) {
    if (!button) continue;
    button->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onButtonClick(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  styleLabel(m_pNameLabel, 28, kWhite);
  styleLabel(m_pLineLabel, 28, kRelationColour);
  styleLabel(m_pInfoLabel, 28, kRoomColour);
}

void HallInvateBattleUI::setInfo(const InvateInfo& info) {
  // Copied because the caller's object may be gone by the time a button is pressed.
  info_ = info;
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  // The sheet is loaded before the badge lookup below, which searches the frame cache by name.
  frames.addSpriteFramesWithFile("panel/generalPurpose.plist");
  if (m_pHeadSp) {
    m_pHeadSp->setHead(getHeadIconStr(info.photo, true));
    m_pHeadSp->setHeadFrame(getHeadWindowStr(info.photoFrame, true));
  }
  const std::string badge = getMilitaryRankSpriteNameByLv(static_cast<unsigned>(info.phase), true);
  // The lookup guards against a rank without a frame: the sprite then keeps the picture it has.
  if (m_pLvSp && frames.getSpriteFrameByName(badge)) m_pLvSp->setSpriteFrame(badge);
  // The inviter's name is shown as it is: a label draws no markup.
  if (m_pNameLabel) m_pNameLabel->setString(info.nickName);
  // The type number is appended to the key, so type 2 looks up "invate_relationship2". Each type
  // needs its own language entry.
  if (m_pLineLabel) m_pLineLabel->setString(language().getLanguage("invate_relationship" + std::to_string(info.inviteType)));
  if (m_pInfoLabel) {
    // The text takes the room kind, the players present and the maximum, in that order; a room
    // with 3 of 8 places filled passes "3" and "8".
    m_pInfoLabel->setString(language().getLanguage("invate_info_text",
                                                   language().getRoomTypeNameByRoomType(info.roomType, false),
                                                   std::to_string(info.playerNum), std::to_string(info.maxPlayerNum)));
  }
}

void HallInvateBattleUI::onButtonClick(engine::Object* sender, int /*controlEvent*/) {
  // Without the null test a null sender would equal an unbound m_okBtn and count as acceptance.
  if (sender != nullptr && sender == m_okBtn) {
    // The fields are copied into a local that the callback captures by value. The view is popped
    // below, possibly before the check answers, so the callbacks must not use this or info_.
    InvateMeListener::GoRoomInfo room;
    room.inviteType = info_.inviteType;
    room.roomId = info_.roomId;
    room.matchServerId = info_.matchServerId;
    room.roomType = info_.roomType;
    const auto restart = [] { UpdateResManager::instance(true)->restartGame(); };
    // Three outcomes are handled: the callbacks taking a code with a text and taking a long both
    // restart the game, and the one without arguments enters the room.
    UpdateResManager::instance(true)->checkUpdate(
        nullptr, [restart](int32_t, std::string) { restart(); },
        [room] { InvateMeListener::instance(true)->goRoom(room); }, [restart](long) { restart(); }, nullptr,
        UpdateResManager::MODE_RES_CSV, nullptr, kUpdateSync);
  }
  // Reached for both buttons, and without waiting for the check to finish.
  popSelfFromViewStack();
}
