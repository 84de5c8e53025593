/*
 * Shows one player's figures in a battle's result list and runs the small button on that row.
 * setCellData copies the ids and fills the layout's parts, then setBtnType decides from those ids
 * whether the button is live, so the data has to come first. A click either sends a friend request
 * itself or raises an event carrying the player id for the result screen. When the report is sent,
 * a second event comes back and greys the button.
 */
#include "ui/Panels/battleResult/BattleResultCell.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/MessageTip.h"
#include "Common/component/PlayerHeadUI.h"
#include "battle/unit/Unit.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/TextBound.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "ui/Panels/battleResult/ReportPlayerUI.h"

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kOwnSide(72, 148, 220);
const engine::Color3B kOtherSide(220, 145, 72);
const engine::Color3B kNumbers(135, 148, 173);

void setNumber(engine::Label* label, int32_t value) {
  if (!label) return;
  label->setString(std::to_string(value));
  engine::FontDefinition style = createStrokeByArgs(30, kNumbers, true, kBlack, false);
  setLabelStyle(label, style, false, kBlack, 1);
}

// The frame is changed only when the cache knows it, so a missing image leaves what the layout
// already shows.
void showFrame(engine::Sprite* sprite, const char* frame) {
  if (sprite && engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) sprite->setSpriteFrame(frame);
}

}  // namespace

BattleResultCell* BattleResultCell::create() { return engine::createAutoreleased<BattleResultCell>(); }

BattleResultCell* BattleResultCell::showUI() {
  return dynamic_cast<BattleResultCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new BattleResultCellLoader(), engine::Director::getInstance()->getWinSize()));
}

bool BattleResultCell::init() {
  if (!BaseView::init()) return false;
  // This event reaches all listening rows at once; onReportSend picks out its own player by id.
  addCustomListener(ReportPlayerUI::kReportedEvent, [this](engine::CustomEvent* event) { onReportSend(event); });
  return true;
}

bool BattleResultCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_head", PlayerHeadUI, m_head);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_color", engine::Sprite, m_color);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_btn", ControlButtonBase, m_btn);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIsMy", engine::Sprite, m_pIsMy);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rankingBg", engine::Sprite, m_rankingBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Label, m_pName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCellBg", engine::Sprite, m_pCellBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_bekillSum", engine::Label, m_bekillSum);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pScoreLabel", engine::Label, m_pScoreLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_killSum", engine::Label, m_killSum);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_getGoldSum", engine::Label, m_getGoldSum);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pKillBuild", engine::Label, m_pKillBuild);
  return false;
}

void BattleResultCell::onNodeLoaded(engine::Node* node, const engine::NodeLoader* /*loader*/) {
  if (m_btn) {
    m_btn->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onControlButtonClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
    // The button stays hidden until setBtnType gives it a form.
    m_btn->setVisible(false);
  }
  if (node) setContentSize(node->getContentSize());
  // The result screen fades the whole row in through its opacity, and without this the labels and
  // sprites would not follow.
  setCascadeOpacityEnabled(true);
}

void BattleResultCell::setCellData(BattleResultData row) {
  // These three drive setBtnType and the click. Before they are set the robot kind is -1, which as
  // an unsigned number is far above 1, so the button would come out grey.
  playerId_ = row.playerId;
  serverId_ = row.serverId;
  robotKind_ = row.robotKind;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/generalPurpose.plist");
  if (m_head) {
    m_head->setHeadWithHeadId(row.headId, true);
    m_head->setHeadFrameWithHeadFrameId(row.headFrameId, true);
  }
  if (m_color) m_color->setColor(Unit::getColorByColorId(row.colorId));
  // Any team other than 1 or 2 keeps the layout's own background.
  if (row.team == 1) showFrame(m_pCellBg, "battleResultUI_listBgRed.png");
  if (row.team == 2) showFrame(m_pCellBg, "battleResultUI_listBgBlue.png");
  if (m_pName) {
    m_pName->setString(row.name);
    engine::FontDefinition style = createStrokeByArgs(32, kWhite, true, kBlack, false);
    setLabelStyle(m_pName, style, true, row.isMyTeam || row.isSelf ? kOwnSide : kOtherSide, 1);
  }
  if (m_pIsMy) m_pIsMy->setVisible(row.isSelf);
  setNumber(m_pScoreLabel, row.score);
  setNumber(m_getGoldSum, row.obtainedGold);
  setNumber(m_killSum, row.killValue);
  setNumber(m_bekillSum, row.beKilledValue);
  setNumber(m_pKillBuild, row.buildKillValue);
  // Background and own-row mark are made 2 units narrower than the row: a 700 wide row gives 698.
  const engine::Size inner(getContentSize().width - 2.0f, getContentSize().height);
  if (m_pCellBg) m_pCellBg->setContentSize(inner);
  if (m_pIsMy) m_pIsMy->setContentSize(inner);
  if (m_rankingBg) {
    m_rankingBg->setVisible(row.showMvpBadge);
    if (row.showMvpBadge) showFrame(m_rankingBg, row.isMyTeam ? "battleResultUI_mvp2.png" : "battleResultUI_mvp1.png");
  }
}

void BattleResultCell::setBtnType(int type) {
  if (!m_btn) return;
  m_btn->setBackgroundSprite(type == kAddFriend ? "battleResultUI_btn_addFriend_small.png"
                                                : "battleResultUI_btn_report_small.png");
  btnType_ = type;
  m_btn->setVisible(true);
  const bool other = playerId_ != PlayerInfo::instance(true)->getPlayerId();
  // Three conditions must hold: not the signed-in player, robot kind 0 or 1, and not a report form
  // already used. A reported player can thus still be offered as a friend, since reported_ blocks
  // only the report form.
  const bool live = other && battleresult::isPlayerKnowRobot(robotKind_) && !(btnType_ == kReport && reported_);
  m_btn->setEnabled(live);
  m_btn->setGreyState(!live);
}

void BattleResultCell::onControlButtonClicked(engine::Object* /*sender*/, int /*controlEvent*/) {
  // The -1 defaults mean setCellData has not run, so there is no player to act on.
  if (playerId_ == -1 || serverId_ == -1 || !battleresult::isPlayerKnowRobot(robotKind_)) return;
  if (btnType_ == kAddFriend) {
    // The longest text fits: 15 fixed characters, up to 20 for the player id and 11 for the server
    // id make 46, plus the closing NUL.
    char body[64];
    std::snprintf(body, sizeof body, "{\"PId\":%lld,\"SId\":%d}", static_cast<long long>(playerId_), serverId_);
    Model::RequestMsgServerWithCallBack(
        this, kAddFriendRequest, body,
        [](const std::string& reply) {
          // The handler captures nothing of the row; it only turns the reply's status content into
          // a tip, and stays silent when the reply does not parse or the text is empty.
          rapidjson::Document document;
          if (!engine::JsonReader::parse(reply, document)) return;
          const std::string text =
              kStatusTextBound.member(document, "status", "content");
          if (!text.empty()) MessageTip::addShowNormalTip(text.c_str(), 1, 2.0f);
        },
        Model::SYNC_NONE);
  } else if (btnType_ == kReport) {
    // The id as NUL-terminated decimal text.
    std::string id = std::to_string(playerId_);
    // The pointer is good only until this function returns, so a listener must read the id during
    // the dispatch, as the result screen does with strtoll.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kShowReportEvent, id.data());
  }
}

void BattleResultCell::onReportSend(engine::CustomEvent* event) {
  // Here the event carries a pointer to the 64-bit id itself, not decimal text as the show-report
  // event does.
  const auto* id = event ? static_cast<const int64_t*>(event->getUserData()) : nullptr;
  if (id == nullptr || *id != playerId_ || btnType_ != kReport) return;
  reported_ = true;
  // Running the same form again recomputes the live state, now with reported_ set, and so greys
  // the button.
  setBtnType(kReport);
}
