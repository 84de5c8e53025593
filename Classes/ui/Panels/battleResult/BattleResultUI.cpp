/*
 * Presents a finished battle: outcome, player rows, awards, rank change, replay and reporting. One
 * of the two setData forms turns a live report or stored JSON into rows and remembers the outcome.
 * The battle class and start rank must be set before it, and the live form also needs the battle
 * logic. On entering, the screen plays the first timeline sequence; each finished sequence picks
 * the next from the stored flags, and callbacks inside the timeline start the row and ring
 * effects. The outcome must be known by then, because sound and headline depend on it.
 */
#include "ui/Panels/battleResult/BattleResultUI.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <rapidjson/document.h>

#include "Common/LabelStyle.h"
#include "Common/NetTouchNode.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/MessageTip.h"
#include "Common/component/UIAnimationNode.h"
#include "app/GameController.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSound.h"
#include "battle/scene/BattleScene.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/events/CustomEvent.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/layout/LayoutTimeline.h"
#include "engine/platform/FileUtils.h"
#include "network/DownloadedRecording.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGPublic.h"
#include "foundation/CommonAwardInfo.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"
#include "foundation/TimeLog.h"
#include "foundation/TimeUtils.h"
#include "info/PlayerInfo.h"
#include "network/KHttpRequest.h"
#include "ui/Panels/battleResult/BattleResultCell.h"
#include "ui/Panels/battleResult/ReportPlayerUI.h"

namespace {

constexpr const char* kTag = "BattleResultUI";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kBlue(72, 148, 220);
const engine::Color3B kButtonShadow(124, 75, 22);
const engine::Color3B kTimeColour(165, 188, 228);
const engine::Color3B kTitleColour(103, 118, 143);
const engine::Color3B kRankInfoColour(254, 254, 254);
constexpr int kCoverMode = 67;

std::string text(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key); }

// A null label is ignored, so callers can pass layout members without checking that the layout had
// them.
void style(engine::Label* label, int size, engine::Color3B fill, bool shadow, engine::Color3B colour) {
  if (!label) return;
  engine::FontDefinition definition = createStrokeByArgs(size, fill, true, kBlack, false);
  setLabelStyle(label, definition, shadow, colour, 1);
}

// A missing setting becomes empty text, which the readers of the result data treat as not
// configured.
std::string settingOf(const char* name) {
  const CFGPublic* row = CFGPublic::getConfig(name);
  return row ? row->value : std::string();
}

void setFrame(engine::Sprite* sprite, const std::string& frame) {
  if (sprite && !frame.empty() && engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) {
    sprite->setSpriteFrame(frame);
  }
}

}  // namespace

// The start rank is handed over before the screen exists, so it waits in static members. The flag
// is needed because a rank of 0 is a real value and could not mark that none was given.
bool BattleResultUI::hasStartRank_ = false;
int32_t BattleResultUI::gameStartRankLv_ = 0;

void BattleResultUI::setGameStartRankLv(int32_t rank) {
  gameStartRankLv_ = rank;
  hasStartRank_ = true;
}

BattleResultUI* BattleResultUI::create() {
  auto* screen = new BattleResultUI();
  if (!screen->init()) {
    // A failed init drops the construction reference at once; a good screen goes to the
    // autorelease pool, so whoever wants to keep it has to hold it or add it to a parent.
    screen->release();
    return nullptr;
  }
  screen->autorelease();
  return screen;
}

BattleResultUI* BattleResultUI::showUI(int openMode) {
  auto* screen = dynamic_cast<BattleResultUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new BattleResultUILoader(), BaseViewOption::FullScreen(kViewId)));
  if (!screen) return nullptr;
  screen->openMode_ = openMode;
  screen->setName(kViewName);
  // The live battle's screen takes the start rank its scene handed over.
  if (openMode == 0 && hasStartRank_) {
    screen->setStartRank(gameStartRankLv_);
    // The handover is used once; otherwise the next live battle could show a change counted from
    // an old rank.
    hasStartRank_ = false;
  }
  return screen;
}

bool BattleResultUI::init() {
  if (!BaseView::init()) return false;
  addCustomListener(BattleResultCell::kShowReportEvent, [this](engine::CustomEvent* event) { toShowReportPlayerUI(event); });
  // The sheets go into the cache before the layout is finished, because onNodeLoaded creates the
  // ring from a frame name.
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  for (const char* sheet : {"panel/armyrank_icon.plist", "panel/battleResultUI.plist", "panel/battleResultUI2.plist",
                            "panel/battleResultUI3.plist", "panel/battleResultUI4.plist",
                            "panel/battleResultUI5.plist"}) {
    frames.addSpriteFramesWithFile(sheet);
  }
  return true;
}

BattleResultUI::~BattleResultUI() {
  // The listener's functions hold a plain pointer to this screen, so it has to leave the
  // dispatcher before the screen is gone.
  if (touches_) engine::TouchDispatcher::getInstance().removeListener(touches_.get());
  clearDownloadCover();
}

bool BattleResultUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBottomNode", engine::Node, m_pBottomNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_resultSprite", engine::Node, m_resultSprite);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_leftNode", engine::Node, m_leftNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTitleNode", engine::Node, m_pTitleNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBattleTIme", engine::Label, m_pBattleTIme);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBtnClose", ControlButtonBase, m_pBtnClose);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rightBtnNode", engine::Node, m_rightBtnNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_mvpNode", engine::Node, m_mvpNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_mvpIcon", engine::Sprite, m_mvpIcon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_mvpEffect1", engine::Sprite, m_mvpEffect1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_mvpEffect2", engine::Sprite, m_mvpEffect2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_downMsgNode", engine::Node, m_downMsgNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rank_label_title", engine::Label, m_rank_label_title);
  // Nodes and labels share an index with the texts in setRankInfo: 0 is the outcome's base points,
  // 1 the MVP part, 2 the wonderful-battle part.
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rank_node_0", engine::Node, rankNodes_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rank_label_0", engine::Label, rankLabels_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rank_node_1", engine::Node, rankNodes_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rank_label_1", engine::Label, rankLabels_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rank_node_2", engine::Node, rankNodes_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rank_label_2", engine::Label, rankLabels_[2]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rank_next_label", engine::Label, m_rank_next_label);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_progressNode", engine::Node, m_progressNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_upRankPoint", engine::Label, m_upRankPoint);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_upRankEffect2", engine::Sprite, m_upRankEffect2);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_upRankName", engine::Label, m_upRankName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_upRankIcon", engine::Sprite, m_upRankIcon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_upRankEffect1", engine::Sprite, m_upRankEffect1);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_coinLabel", CurrencyLabel, m_coinLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_expLabel", CurrencyLabel, m_expLabel);
  return false;
}

engine::LayoutCallFuncHandler BattleResultUI::onResolveCCBCCCallFuncSelector(engine::Object* target,
                                                                             const char* selectorName) {
  IV_LAYOUT_CALL_FUNC_SELECTOR(this, "showmvpEffect1", &BattleResultUI::showMvpEffect1);
  IV_LAYOUT_CALL_FUNC_SELECTOR(this, "showmvpEffect2", &BattleResultUI::showMvpEffect2);
  IV_LAYOUT_CALL_FUNC_SELECTOR(this, "showItems", &BattleResultUI::showItems);
  if (target == this) {
    // The position in this table plus one is the step given to showRankAnimation, so "rankEffect3"
    // runs step 3 and "lvUpEffect" runs step 5. Reordering the names would swap the effects.
    static const char* const kRankCallbacks[] = {"rankEffect1", "rankEffect2", "rankEffect3", "rankEffect4",
                                                 "lvUpEffect"};
    for (int step = 1; step <= 5; ++step) {
      if (std::strcmp(selectorName, kRankCallbacks[step - 1]) == 0) {
        return [this, step](engine::Node*) { showRankAnimation(step); };
      }
    }
  }
  return nullptr;
}

// Styles the layout's labels and builds what the layout only has holders for: the ring, the row
// list and the three buttons on the right.
void BattleResultUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  style(m_rank_label_title, 36, kWhite, true, kBlue);
  style(m_upRankPoint, 36, kWhite, true, kBlue);
  if (m_rank_next_label) {
    m_rank_next_label->setString(text("BattleResultUI_next_tip"));
    style(m_rank_next_label, 36, kWhite, false, kBlack);
  }
  if (m_pBtnClose) style(m_pBtnClose->getTitleLabel(), 36, kWhite, true, kButtonShadow);
  style(m_pBattleTIme, 28, kTimeColour, false, kBlack);
  if (m_progressNode) {
    engine::Sprite* ringSprite = engine::Sprite::createWithSpriteFrameName("battleResultUI_rank_bg1.png");
    // An empty sprite stands in for a missing frame, so the ring exists and the rank steps can
    // still run.
    if (!ringSprite) ringSprite = engine::Sprite::create();
    ringSprite->setFlippedY(true);
    ring_ = engine::ProgressTimer::create(ringSprite);
    ring_->setType(engine::ProgressTimer::Type::Radial);
    ring_->setPercentage(0.0f);
    ring_->setReverseDirection(false);
    // The half turn moves the starting point of the sweep to the opposite side. Together with the
    // vertical flip above, the art ends up upright but mirrored left to right.
    ring_->setRotation(-180.0f);
    m_progressNode->addChild(ring_);
  }
  if (engine::Node* back = getChildByTag(1)) back->setContentSize(engine::Director::getInstance()->getWinSize());
  if (m_leftNode) {
    list_ = engine::ScrollView::create(m_leftNode->getContentSize());
    // The container is as large as the view, since showResultData places rows from the container's
    // height downwards and the first must touch the top edge. Touch is off, so the list does not
    // scroll by hand.
    list_->getContainer()->setContentSize(m_leftNode->getContentSize());
    list_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    list_->setTouchEnabled(false);
    m_leftNode->addChild(list_);
  }
  static const char* const kButtonTexts[] = {"BattleResultUI_btn_reSee", "BattleResultUI_btn_addFriend",
                                             "BattleResultUI_btn_report"};
  static const char* const kButtonFrames[] = {"battleResultUI_btn_reSee.png", "battleResultUI_btn_addFriend.png",
                                              "battleResultUI_btn_report.png"};
  // The tag is also the slot in rightButtons_ and the index into both tables: 0 replay, 1 add
  // friend, 2 report. A button that cannot be made leaves its slot null, which the later loops
  // check.
  for (int tag = 0; tag < 3; ++tag) {
    BaseButton* button = BaseButton::showUI("BattleResultUIBtn");
    if (!button) continue;
    engine::FontDefinition font = createStrokeByArgs(26, kWhite, true, kBlack, false);
    button->setLabelFontDefinition(font, font, false, false, kBlack, kBlack, 0);
    if (engine::Label* label = button->getLabel()) label->setString(text(kButtonTexts[tag]));
    button->setBackGround(kButtonFrames[tag], kButtonFrames[tag]);
    button->setTag(tag);
    // refreshRightBtn decides which buttons appear, once the battle class and the rows are known.
    button->setVisible(false);
    button->setClickCallBack([this](engine::Node* clicked) { onBaseButtonClick(clicked); });
    if (m_rightBtnNode) m_rightBtnNode->addChild(button);
    rightButtons_[static_cast<size_t>(tag)] = button;
  }
  if (m_pBtnClose) {
    m_pBtnClose->setTitle(text("common_goBackToHall"));
    m_pBtnClose->setName(kCloseName);
    m_pBtnClose->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onControlButtonClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (m_pTitleNode) {
    for (int tag = 0; tag < 6; ++tag) {
      // Column titles are found by tags 0 to 5, and the tag completes the text key, so tag 3 takes
      // "BattleResultUI_title3".
      auto* title = dynamic_cast<engine::Label*>(m_pTitleNode->getChildByTag(tag));
      if (!title) continue;
      char key[40];
      std::snprintf(key, sizeof key, "BattleResultUI_title%d", tag);
      title->setString(text(key));
      style(title, 30, kTitleColour, false, kBlack);
    }
  }
  touches_ = engine::TouchListener::create();
  touches_->setSwallowTouches(true);
  // Returning true claims the touch; with swallowing on, a claimed touch is not passed to
  // listeners further down.
  touches_->onTouchBegan = [](engine::Touch*, engine::TouchEvent*) { return true; };
  touches_->onTouchEnded = [this](engine::Touch*, engine::TouchEvent*) {
    // A tap matters only on the rank timeline after "showrankpoint" has ended. The flag is cleared
    // before playing, so a second tap does not start "result" again.
    if (rankTimeline_ && waitTapForResult_) {
      waitTapForResult_ = false;
      play("result");
    }
  };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(touches_.get(), this);
}

void BattleResultUI::onEnter() {
  BaseView::onEnter();
  // The animation starts a tenth of a second later from a callback, not inside onEnter itself.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { initAnimation(); })}));
  if (openMode_ != 0) return;
  BattleSound* sound = BattleSound::instance(true);
  // Only outcome 1 counts as a win here; a draw takes the same sounds as a loss. Stored results
  // returned above and make no sound.
  if (outcome_ == 1) {
    sound->playEffect("sound/battle/announcer/win.mp3", 3000, 0.0f, 1.0f);
    sound->playEffect("sound/battle/common/victory.mp3", 3000, 0.0f, 1.0f);
  } else {
    sound->playEffect("sound/battle/announcer/lose.mp3", 3000, 0.0f, 1.0f);
    sound->playEffect("sound/battle/common/defeat.mp3", 3000, 0.0f, 1.0f);
  }
}

void BattleResultUI::onExit() {
  // The completion callback points to this screen, so it is removed before the screen leaves;
  // otherwise a sequence ending later would still call onAnimationDone.
  if (auto* timeline = dynamic_cast<engine::LayoutTimeline*>(getUserObject())) timeline->clearCompletionCallback();
  BaseView::onExit();
}

// --- Data ------------------------------------------------------------------------

void BattleResultUI::setBattleType(int32_t battleClass) {
  battleClass_ = battleClass;
  // Class 30 adds the rank sequences to the timeline and the wait for a tap. setAwardCoin looks up
  // its rewards by the class too, so this belongs before setData.
  rankTimeline_ = battleClass == 30;
  refreshRightBtn();
}

void BattleResultUI::markSides(std::vector<BattleResultData>& reference, std::vector<BattleResultData>& others) {
  battleresult::markMvp(reference);
  battleresult::markMvp(others);
}

void BattleResultUI::setData(const void* report, unsigned size) {
  // Names, heads and teams come from the battle's players, so without the battle logic no row
  // could be filled.
  if (!battleLogic_) return;
  const battleresult::ResBattleReport read = battleresult::readBattleReport(report, size);
  if (!read.hasHead) {
    IV_LOGW(kTag, "a battle report of %u bytes holds no head; nothing shown", size);
    return;
  }
  const int16_t ownTeam = PlayerInfo::instance(true)->getTeam();
  battleresult::LiveOutcome seen = battleresult::ownOutcome(read.head.winTeam, ownTeam);
  outcome_ = seen.outcome;
  // Awards follow the signed-in player's own outcome, so they are set before a watched player's
  // view may replace outcome_ below.
  setAwardCoin(outcome_);
  if (battleLogic_->getViewedPlayerId() >= 0) {
    const BattlePlayer* watched = battleLogic_->getPlayer(battleLogic_->getViewedPlayerId());
    // While another player is watched, outcome and sides are seen from that player's team. If the
    // player is not found, the own team is used instead.
    seen = battleresult::watchedOutcome(read.head.winTeam, watched ? watched->getTeam() : ownTeam);
    outcome_ = seen.outcome;
  }
  roomId_ = read.head.roomId;
  roomCreateTime_ = read.head.roomCreateTime;
  const int64_t selfId = PlayerInfo::instance(true)->getPlayerId();
  std::vector<BattleResultData> reference;
  std::vector<BattleResultData> others;
  for (const battleresult::PlayerReport& record : read.players) {
    const BattlePlayer* player = battleLogic_->getPlayer(record.playerId);
    // The report has only figures; a record whose player the battle does not know is left out.
    if (!player) continue;
    BattleResultData row;
    row.playerId = record.playerId;
    row.serverId = player->getRecordValue();
    row.name = player->getName();
    row.headId = player->getHeadId();
    row.headFrameId = player->getHeadWindow();
    row.team = player->getTeam();
    row.colorId = player->getColor();
    row.missileType = static_cast<int16_t>(player->getMissileType());
    row.robotKind = player->getRobotFlag();
    row.score = record.score;
    row.obtainedGold = record.obtainedGold;
    row.killCount = record.killCount;
    row.lossCount = record.lossCount;
    row.valueH = record.valueH;
    row.buildKillValue = record.buildKillValue;
    row.killValue = record.killValue;
    row.beKilledValue = record.beKilledValue;
    row.isSelf = row.playerId == selfId;
    // Compared with the reference team, not the own team: a watched draw puts team 1 on the
    // reference side whoever is looking.
    row.isMyTeam = row.team == seen.referenceTeam;
    (row.isMyTeam ? reference : others).push_back(row);
  }
  // The marks come first because each row view gets its data by value in showResultData and would
  // miss a badge set later; the rank check below reads the MVP marks as well.
  markSides(reference, others);
  showResultData(reference, others);
  checkUpRankData(outcome_, reference, others);
  setBattleTime(read.head.battleTime);
}

void BattleResultUI::setData(const std::string& reply) {
  const battleresult::StoredResult stored = battleresult::readStoredResult(reply);
  if (!stored.valid) return;
  outcome_ = battleresult::outcomeOfStored(stored.r);
  roomId_ = stored.roomId;
  roomCreateTime_ = stored.roomCreateTime;
  setAwardCoin(outcome_);
  std::vector<BattleResultData> reference;
  std::vector<BattleResultData> others;
  // The rows already know their side from the stored viewer team, so unlike in the live form no
  // reference team has to be worked out.
  battleresult::splitSides(stored.rows, reference, others);
  markSides(reference, others);
  showResultData(reference, others);
  checkUpRankData(outcome_, reference, others);
  // Without a recording the address stays empty, and pressing replay then shows the overdue tip.
  if (stored.hasReplay) {
    replayUrl_ = stored.replayUrl;
    replayFog_ = stored.replayFog;
    replayMapId_ = stored.replayMapId;
    replayLength_ = stored.length;
  }
  setBattleTime(stored.length);
}

void BattleResultUI::checkUpRankData(int16_t outcome, std::vector<BattleResultData>& reference,
                                     std::vector<BattleResultData>& others) {
  const bool wonderful = battleresult::checkIsWonderful(reference, others, PlayerInfo::instance(true)->getPlayerId(),
                                                        settingOf("WonderfulBattle"));
  const battleresult::OwnMvp own = battleresult::checkIsMyMvp(reference);
  // Done before the return for a missing start rank, so the MVP sequence can play even when no
  // rank change is shown.
  if (own.isMyMvp) {
    isMyMvp_ = true;
    playMvpTimeline_ = own.playMvpTimeline;
  }
  // Without the start rank of this very battle no change is shown.
  if (!startRankGiven_) return;
  const battleresult::RankChange rank =
      battleresult::rankChange(outcome, isMyMvp_, wonderful, givenStartRank_, settingOf("BattlePhase"));
  if (!rank.configured) return;
  // The texts use outcome_, which both setData forms set before they come here.
  setRankInfo(rank.mvp, rank.wonderful, rank.base, rank.protectedLoss, rank.minPhase, rank.change);
  startRank_ = rank.startRank;
  endRank_ = rank.endRank;
  // The badge step decides whether "showlvup" is played, and the level step where the ring
  // travels. Both compare the same two ranks, so they must follow the assignments above.
  rankStep_ = battleresult::rankStep(startRank_, endRank_);
  levelStep_ = battleresult::levelStep(startRank_, endRank_);
}

void BattleResultUI::setBattleTime(int seconds) {
  if (m_pBattleTIme) m_pBattleTIme->setString(TimeUtils::Util_getHourMinSec(seconds, true, false));
}

void BattleResultUI::setRankInfo(int mvp, int wonderful, int base, bool protectedLoss, int minPhase, int change) {
  const LanguageManager* language = LanguageManager::instance(true);
  char flag[40];
  // The outcome number completes the key, so a win reads "BattleResultUI_winFlag_1".
  std::snprintf(flag, sizeof flag, "BattleResultUI_winFlag_%d", static_cast<int>(outcome_));
  const std::vector<std::string> texts = {
      language->getLanguage("BattleResultUI_rankInfo_winflag", std::vector<std::string>{text(flag), std::to_string(base)}),
      language->getLanguage("BattleResultUI_rankInfo_mvp", std::vector<std::string>{std::to_string(mvp)}),
      language->getLanguage("BattleResultUI_rankInfo_wonderful", std::vector<std::string>{std::to_string(wonderful)})};
  for (size_t i = 0; i < rankLabels_.size(); ++i) {
    if (!rankLabels_[i]) continue;
    rankLabels_[i]->setString(texts[i]);
    style(rankLabels_[i], 30, kRankInfoColour, false, kBlack);
  }
  if (m_rank_label_title) {
    m_rank_label_title->setString(
        protectedLoss ? language->getLanguage("BattleResultUI_rankInfo_all_protected",
                                              std::vector<std::string>{std::to_string(change), std::to_string(minPhase)})
                      : language->getLanguage("BattleResultUI_rankInfo_all",
                                              std::vector<std::string>{std::to_string(mvp + wonderful + base)}));
  }
}

void BattleResultUI::setAwardCoin(int16_t outcome) {
  // Both labels are hidden first, so each early return below leaves no award from an earlier call
  // on show.
  if (m_coinLabel) m_coinLabel->setVisible(false);
  if (m_expLabel) m_expLabel->setVisible(false);
  rapidjson::Document reward;
  const std::string setting = settingOf("BattleReward");
  if (setting.empty() || !engine::JsonReader::parse(setting, reward) || !reward.IsObject()) return;
  const rapidjson::Value* classes = jsonObjectMember(reward, "Reward");
  // The battle class is the member name as decimal text, so class 30 looks under "30" inside
  // "Reward".
  const rapidjson::Value* ofClass = classes ? jsonObjectMember(*classes, std::to_string(battleClass_).c_str()) : nullptr;
  if (!ofClass) return;
  // The loss member is "Lost" in this setting, while the rank setting read by rankChange calls it
  // "Fail".
  const rapidjson::Value* awards = jsonMember(*ofClass, outcome == 1 ? "Win" : (outcome == 0 ? "Drawn" : "Lost"));
  if (!awards) return;
  std::vector<CommonAwardInfo> entries;
  getCommonAwardInfoByJsonArray(*awards, entries);
  PlayerInfo* player = PlayerInfo::instance(true);
  // Only the first two entries are looked at. Type 1 goes to the coin label and type 7 to the
  // other; an entry of another type is skipped but still uses up one of the two places.
  for (size_t i = 0; i < entries.size() && i < 2; ++i) {
    const bool coin = entries[i].type == 1;
    if (!coin && entries[i].type != 7) continue;
    CurrencyLabel* label = coin ? m_coinLabel : m_expLabel;
    if (!label) continue;
    const int limit = coin ? player->getAwardCoinLimit() : player->getAwardExpLimit();
    _CurrencyLabelData data;
    data.kind = entries[i].type;
    data.id = coin ? entries[i].id : 0;
    // The award is cut to the player's limit: 50 with a limit of 30 shows 30. A limit of 0 gives
    // 0, and the label then stays hidden.
    data.amount = std::min(entries[i].num, limit);
    data.checkEnough = false;
    label->setData(data);
    label->setVisible(data.amount > 0);
  }
  refreshLeftLabel();
}

void BattleResultUI::refreshLeftLabel() {
  if (!m_coinLabel || !m_expLabel) return;
  if (!m_expLabel->isVisible()) {
    m_expLabel->setPositionX(m_coinLabel->getPositionX());
  } else if (m_coinLabel->isVisible()) {
    m_expLabel->setPositionX(m_coinLabel->getPositionX() + kRewardGap);
  }
}

void BattleResultUI::showResultData(std::vector<BattleResultData>& reference, std::vector<BattleResultData>& others) {
  if (!list_) return;
  engine::Node* container = list_->getContainer();
  // The pointers lead into the two vectors, which must not grow while this list is in use. The
  // reference side comes first, so it stands at the top.
  std::vector<const BattleResultData*> ordered;
  for (const BattleResultData& row : reference) ordered.push_back(&row);
  for (const BattleResultData& row : others) ordered.push_back(&row);
  const int64_t selfId = PlayerInfo::instance(true)->getPlayerId();
  float y = container->getContentSize().height;
  for (const BattleResultData* row : ordered) {
    BattleResultCell* cell = BattleResultCell::showUI();
    // A row that cannot be loaded is passed over before y moves, so it leaves no hole in the list.
    if (!cell) continue;
    container->addChild(cell);
    cell->setCellData(*row);
    // Rows wait unseen until showItemsAni slides them in.
    cell->setVisible(false);
    // y is lowered by the row's height before placing and by the gap after it: in a container 500
    // high with rows of 60, the first stands at 440 and the second at 380 less the gap.
    y -= cell->getContentSize().height;
    cell->setPosition(engine::Vec2(0.0f, y));
    y -= kRowGap;
    rows_.push_back(cell);
    // One other person, or robot of kind 1, is enough to offer the friend and report buttons; a
    // list of only the own row or of other robots is not.
    if (row->playerId != selfId && battleresult::isPlayerKnowRobot(row->robotKind)) hasOtherPlayer_ = true;
  }
  // The buttons are worked out again because hasOtherPlayer_ may have changed in the loop.
  refreshRightBtn();
}

// --- Timeline ------------------------------------------------------------------

void BattleResultUI::play(const std::string& sequenceName) {
  played_.push_back(sequenceName);
  if (auto* timeline = dynamic_cast<engine::LayoutTimeline*>(getUserObject())) timeline->play(sequenceName);
}

void BattleResultUI::initAnimation() {
  if (auto* timeline = dynamic_cast<engine::LayoutTimeline*>(getUserObject())) {
    // Set before the first play, so the end of that sequence is already reported to
    // onAnimationDone.
    timeline->setCompletionCallback([this](const std::string& name) { onAnimationDone(name); });
  }
  // A live battle runs the whole chain from "showhead"; a stored result goes straight to "result".
  play(openMode_ == 0 ? "showhead" : "result");
  const char* layout = "ccbi/panel/BattleResultUI/ANI_LoseHeadNode.ccbi";
  int flag = -2;
  if (outcome_ == 1) {
    layout = "ccbi/panel/BattleResultUI/ANI_WinHeadNode.ccbi";
    flag = 2;
  } else if (outcome_ == 0) {
    layout = "ccbi/panel/BattleResultUI/ANI_DrawHeadNode.ccbi";
    flag = 0;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/battleResultUI2.plist");
  }
  char frame[64];
  // The flag number becomes part of the frame name: 2 for a win, 0 for a draw, and a loss reads
  // "flag-2".
  std::snprintf(frame, sizeof frame, "battleResultUI/battleResultUI_flag%d.png", flag);
  head_ = UIAnimationNode::createAni(layout, frame);
  if (head_ && m_resultSprite) {
    m_resultSprite->addChild(head_);
    head_->play(openMode_ == 0 ? "a" : "b");
  }
}

// Each finished sequence starts the next. Class 30 with an MVP and a changed badge runs showhead,
// uphead, showmvp, showuprank, showlvup, showrankpoint, then a tap leads to result. Class 10
// without an MVP runs showhead, uphead, result.
void BattleResultUI::onAnimationDone(const std::string& sequenceName) {
  if (sequenceName == "showhead") {
    play("uphead");
  } else if (sequenceName == "uphead") {
    play(playMvpTimeline_ ? "showmvp" : (rankTimeline_ ? "showuprank" : "result"));
  } else if (sequenceName == "showmvp") {
    play(rankTimeline_ ? "showuprank" : "result");
  } else if (sequenceName == "showuprank") {
    // With an unchanged badge the level-up sequence, and with it step 5 of the ring, is left out.
    play(rankStep_ < 0 ? "showrankpoint" : "showlvup");
  } else if (sequenceName == "showlvup") {
    play("showrankpoint");
  } else if (sequenceName == "showrankpoint") {
    // The chain pauses here so the player can read the points; the touch listener goes on to
    // "result".
    waitTapForResult_ = true;
  }
}

void BattleResultUI::showItems(engine::Node* /*sender*/) { showItemsAni(); }

void BattleResultUI::showItemsAni() {
  // The rows slide in once: a live battle's chain reaches "showItems" again at "result".
  if (itemsShown_) return;
  itemsShown_ = true;
  // The close button and the lower message stay away until the rows have come in; the delayed
  // actions at the end bring them back.
  if (m_pBtnClose) m_pBtnClose->setVisible(false);
  if (m_downMsgNode) m_downMsgNode->setVisible(false);
  float delay = 0.0f;
  for (size_t i = 0; i < rows_.size(); ++i) {
    BattleResultCell* row = rows_[i];
    const float y = row->getPositionY();
    const float width = row->getContentSize().width;
    row->setVisible(true);
    row->setOpacity(0);
    // Rows enter from alternating sides, the first from the right and the second from the left,
    // each starting one row width away.
    row->setPosition(engine::Vec2(i % 2 == 0 ? width : -width, y));
    // Declared outside the loop because the last row's value is needed afterwards. With 10 rows it
    // ends at 0.9, so the close button appears after 1.4 seconds and the message after 1.9; with
    // no rows it stays 0.
    delay = static_cast<float>(i) * 0.1f;
    row->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::Spawn::create({engine::FadeIn::create(0.4f), engine::MoveTo::create(0.3f, engine::Vec2(0.0f, y))})}));
  }
  if (m_pBtnClose) m_pBtnClose->runAction(engine::Sequence::create({engine::DelayTime::create(delay + 0.5f), engine::Show::create()}));
  if (m_downMsgNode) {
    m_downMsgNode->runAction(engine::Sequence::create({engine::DelayTime::create(delay + 1.0f), engine::Show::create()}));
  }
}

void BattleResultUI::showMvpAnimation(int type) {
  engine::Sprite* effect = type == 1 ? m_mvpEffect1 : (type == 2 ? m_mvpEffect2 : nullptr);
  if (!effect) return;
  // An effect still running under this tag is stopped first, so calling again does not stack two
  // animations on one sprite.
  effect->stopActionByTag(kEffectActionTag);
  // Type 1 plays its frames once, type 2 repeats without end.
  engine::Action* action = type == 1
                               ? static_cast<engine::Action*>(ActionFactory::createAnimate("", "Ani/mvpBoom/%d.png", 0.06f, 0.0f))
                               : ActionFactory::createRepeatForever("", "Ani/mvpLight/%d.png", 0.08f, 0.0f);
  if (!action) return;
  action->setTag(kEffectActionTag);
  effect->runAction(action);
}

void BattleResultUI::showRank(int32_t rank) {
  setFrame(m_upRankIcon, getMilitaryRankSpriteNameByLv(static_cast<unsigned>(rank), false));
  if (!m_upRankName) return;
  engine::FontDefinition definition =
      createStrokeByArgs(40, getMilitaryRankTextColorByLv(rank), true, kBlack, false);
  setLabelStyle(m_upRankName, definition, false, kBlack, 1);
  m_upRankName->setString(LanguageManager::instance(true)->getMilitaryRankNameByLv(rank, true));
}

void BattleResultUI::setRingText(int points, int high) {
  if (!m_upRankPoint) return;
  m_upRankPoint->setString(LanguageManager::instance(true)->getLanguage(
      "BattleResultUI_point", std::vector<std::string>{std::to_string(points), std::to_string(high)}));
}

// Moves the ring from where it stands to one stop in ten ticks of 0.04 seconds, while the text
// counts along between low and high.
void BattleResultUI::runRingStop(float percent, int low, int high, bool endMark, bool flag) {
  if (!ring_) return;
  ring_->stopActionByTag(kRingTickTag);
  // Read when the stop begins, not when the list of stops was built, so each movement joins on to
  // the last.
  const float from = ring_->getPercentage();
  std::vector<engine::FiniteTimeAction*> ticks;
  for (int k = 1; k <= 10; ++k) {
    ticks.push_back(engine::CallFunc::create([this, from, percent, low, high, k] {
      // From 20 to 70 the first tick gives 25 and the tenth 70; the next line keeps rounding from
      // passing the target.
      float now = from + static_cast<float>(k) * (percent - from) / 10.0f;
      now = percent >= from ? std::min(now, percent) : std::max(now, percent);
      now = std::clamp(now, 0.0f, 100.0f);
      ring_->setPercentage(now);
      // The percentage is turned back into points: 25 percent between 100 and 300 shows 150. The
      // fraction is cut off.
      setRingText(static_cast<int>(static_cast<float>(low) + now / 100.0f * static_cast<float>(high - low)), high);
    }));
    ticks.push_back(engine::DelayTime::create(0.04f));
    // For an unchanged badge these calls follow each tick, the tenth included, so the text left
    // standing is the exact end rank and not the cut-off value from the percentage.
    if (rankStep_ < 0 && (flag || endMark)) {
      ticks.push_back(engine::CallFunc::create([this, flag, endMark] {
        if (flag) showRank(endRank_);
        if (endMark) {
          const int upper = levelStep_ == -1 ? getMilitaryUpgradeValue(static_cast<unsigned>(endRank_))
                                             : getMilitaryUpgradeValue(static_cast<unsigned>(startRank_));
          setRingText(endRank_, upper);
        }
      }));
    }
  }
  engine::Action* run = engine::Sequence::create(ticks);
  run->setTag(kRingTickTag);
  ring_->runAction(run);
}

void BattleResultUI::showRankAnimation(int step) {
  const auto start = static_cast<unsigned>(startRank_);
  const auto end = static_cast<unsigned>(endRank_);
  const int lo = getMilitaryUpgradeMinValue(start);
  const int hi = getMilitaryUpgradeValue(start);
  const int lo2 = getMilitaryUpgradeMinValue(end);
  const int hi2 = getMilitaryUpgradeValue(end);
  // A level whose minimum equals its upgrade value would divide by zero, so the span becomes 1.
  const float span2 = hi2 != lo2 ? static_cast<float>(hi2 - lo2) : 1.0f;
  // The end rank's place inside its level in percent: 250 between 200 and 300 gives 50.
  const float u = static_cast<float>(endRank_ - lo2) * 100.0f / span2;
  if (step == 1 || step == 4) {
    showRank(startRank_);
  } else if (step == 2) {
    if (m_upRankEffect1) {
      m_upRankEffect1->stopActionByTag(kEffectActionTag);
      m_upRankEffect1->setVisible(true);
      if (engine::Animate* once = ActionFactory::createAnimate("", "Ani/rankLight2/%d.png", 0.06f, 0.0f)) {
        // The burst hides its sprite when done, so the last frame does not remain over the badge.
        engine::Action* run = engine::Sequence::create({once, engine::Hide::create()});
        run->setTag(kEffectActionTag);
        m_upRankEffect1->runAction(run);
      }
    }
    if (m_upRankEffect2) {
      m_upRankEffect2->stopActionByTag(kEffectActionTag);
      m_upRankEffect2->setVisible(true);
      if (engine::Action* loop = ActionFactory::createRepeatForever("", "Ani/rankLight3/%d.png", 0.06f, 0.0f)) {
        loop->setTag(kEffectActionTag);
        m_upRankEffect2->runAction(loop);
      }
    }
    setRingText(startRank_, hi);
  } else if (step == 3 && ring_) {
    // The ring swings around full when the level rises, around empty when it falls, and around the
    // end rank's own place when it stays.
    const float target = levelStep_ == 1 ? 100.0f : (levelStep_ == -1 ? u : 0.0f);
    struct Stop {
      float percent;
      int low;
      int high;
      bool endMark;
      bool flag;
    };
    std::vector<Stop> stops;
    // The jitter is presentation only: the system generator, never the battle's.
    for (int position = 0; position < 4; ++position) {
      const float r = static_cast<float>(lrand48() % 30);
      // Even positions add and odd ones subtract, so target 50 with 20 swings to 70 and 30. Around
      // 0 the absolute value turns -10 into 10, and the next line caps what goes over 100.
      const float p = std::fabs(position % 2 == 0 ? target + r : target - r);
      stops.push_back({std::min(p, 100.0f), lo, hi, false, false});
    }
    // After the swings a level change settles at its end of the ring, still with the start level's
    // bounds.
    if (levelStep_ == 0) stops.push_back({0.0f, lo, hi, true, true});
    if (levelStep_ == 1) stops.push_back({100.0f, lo, hi, true, true});
    // An unchanged badge finishes here at the end rank inside its new bounds. With a changed badge
    // the ring waits full or empty, and step 5 brings it to its final place.
    if (rankStep_ < 0) stops.push_back({u, lo2, hi2, true, false});
    std::vector<engine::FiniteTimeAction*> run;
    for (const Stop& stop : stops) {
      run.push_back(engine::CallFunc::create(
          [this, stop] { runRingStop(stop.percent, stop.low, stop.high, stop.endMark, stop.flag); }));
      // The wait equals the ten ticks of 0.04 seconds in runRingStop, so changing one without the
      // other would cut movements short or leave pauses.
      run.push_back(engine::DelayTime::create(0.4f));
    }
    engine::Action* sequence = engine::Sequence::create(run);
    // The list of stops and the ticks of one stop need different tags: runRingStop stops the ticks
    // by tag, and with a shared tag the first stop would end the whole list.
    sequence->setTag(kRingSequenceTag);
    ring_->runAction(sequence);
  } else if (step == 5) {
    if (m_upRankEffect1) {
      m_upRankEffect1->stopActionByTag(kEffectActionTag);
      engine::Animate* once =
          rankStep_ == 1 ? ActionFactory::createAnimate("", "Ani/rankLight1/%d.png", 0.06f, 0.0f) : nullptr;
      // The light belongs to a rising badge only; for any other change the sprite is hidden.
      m_upRankEffect1->setVisible(once != nullptr);
      if (once) m_upRankEffect1->runAction(engine::Sequence::create({once, engine::Hide::create()}));
    }
    // Comes before the ring check, so the new badge and name appear even if the layout has no
    // ring.
    showRank(endRank_);
    if (!ring_) return;
    // Swings left over from step 3 are ended, since they would pull the ring away from this
    // movement.
    ring_->stopActionByTag(kRingSequenceTag);
    ring_->stopActionByTag(kRingTickTag);
    const float from = ring_->getPercentage();
    const float level = u;
    // The count is shared because the callback runs long after this function has returned and must
    // find the same number each time.
    auto ticks = std::make_shared<int>(0);
    engine::Action* loop = engine::RepeatForever::create(engine::Sequence::create(
        {engine::CallFunc::create([this, from, level, lo2, hi2, ticks] {
           // Twenty ticks of 0.05 seconds take one second; the pass after them ends the loop and
           // writes the exact end rank over the value computed from the percentage.
           if (*ticks >= 20) {
             ring_->stopActionByTag(kRingTickTag);
             setRingText(endRank_, hi2);
             return;
           }
           ++*ticks;
           // From 100 to 40 each tick takes off 3, so the twentieth arrives at 40; the next line
           // holds it there against rounding.
           float now = ring_->getPercentage() + (level - from) / 20.0f;
           now = level >= from ? std::min(now, level) : std::max(now, level);
           ring_->setPercentage(std::clamp(now, 0.0f, 100.0f));
           setRingText(static_cast<int>(static_cast<float>(lo2) + ring_->getPercentage() / 100.0f *
                                                                      static_cast<float>(hi2 - lo2)),
                       hi2);
         }),
         engine::DelayTime::create(0.05f)}));
    loop->setTag(kRingTickTag);
    ring_->runAction(loop);
  }
}

// --- Actions -------------------------------------------------------------------

void BattleResultUI::refreshRightBtn() {
  for (BaseButton* button : rightButtons_) {
    // All are hidden first, as this runs again whenever the class or the rows change.
    if (button) button->setVisible(false);
  }
  const bool known = battleClass_ == 10 || battleClass_ == 20 || battleClass_ == 30 || battleClass_ == 40;
  // Replay is also offered for class 4, which gets neither friend nor report button.
  const bool replay = (battleClass_ == 4 || known) && canPlayBack_;
  bool friends = known;
  // Reporting is for live battles of class 10 or 30. Class 20 with another known player offers add
  // friend but not report.
  bool report = (battleClass_ == 10 || battleClass_ == 30) && openMode_ == 0;
  if (!hasOtherPlayer_) friends = report = false;
  const bool shown[3] = {replay, friends, report};
  for (int tag = 0; tag < 3; ++tag) {
    if (rightButtons_[static_cast<size_t>(tag)]) rightButtons_[static_cast<size_t>(tag)]->setVisible(shown[tag]);
  }
  if (!m_rightBtnNode) return;
  const engine::Size holder = m_rightBtnNode->getContentSize();
  float x = holder.width;
  // Buttons are placed from the right edge, the report button first. Hidden ones are skipped, so
  // the others close up: in a holder 300 wide an 80 wide button stands at 220, and the next starts
  // from there less the gap.
  for (int tag = 2; tag >= 0; --tag) {
    BaseButton* button = rightButtons_[static_cast<size_t>(tag)];
    if (!button || !button->isVisible()) continue;
    const engine::Size size = button->getContentSize();
    button->setPosition(engine::Vec2(x - size.width, (holder.height - size.height) * 0.5f));
    x -= size.width + kButtonGap;
  }
}

void BattleResultUI::setRightBtnType(int type) {
  // All rows get the same form, but each decides for itself whether its button is live.
  for (BattleResultCell* row : rows_) row->setBtnType(type);
}

void BattleResultUI::onBaseButtonClick(engine::Node* button) {
  // Without this check a null sender would equal an empty slot in rightButtons_ and run that
  // button's action.
  if (!button) return;
  if (button == rightButtons_[kAddFriendButton]) {
    setRightBtnType(BattleResultCell::kAddFriend);
  } else if (button == rightButtons_[kReportButton]) {
    setRightBtnType(BattleResultCell::kReport);
  } else if (button == rightButtons_[kReplayButton]) {
    if (replayUrl_.empty()) {
      MessageTip::addShowErrorTip(text("PlayBack_Overdue").c_str(), 1, 2.0f);
      return;
    }
    KHttpRequest::sharedHttpRequest()->addDownloadTask({replayUrl_}, this,
                                                       KHttpRequest::handler(&BattleResultUI::onDownloaded), nullptr);
    // A second press while a download runs takes the old cover down first; otherwise its pointer
    // would be lost and the cover would stay.
    clearDownloadCover();
    downloadCover_ = NetTouchNode::create();
    downloadCover_->DoClollect(static_cast<RequestSync::Sync>(kCoverMode));
  }
}

void BattleResultUI::clearDownloadCover() {
  if (!downloadCover_) return;
  downloadCover_->ClearCover();
  // Reset so that the destructor or a second call finds nothing left to clear.
  downloadCover_ = nullptr;
}

void BattleResultUI::onDownloaded(KHttpRequest* /*queue*/, HttpResponsePacket* result) {
  // The cover goes first, whatever the download brought, so a failure gives the player the screen
  // back.
  clearDownloadCover();
  if (!result || !result->succeeded || result->responseCode != 200) return;
  // The recording is installed under the address it was requested with, and the scene is created
  // only after that has worked.
  if (!DownloadedRecording::install(replayUrl_)) return;
  BattleScene* scene =
      BattleScene::create("", 0, replayMapId_ != 0 ? replayMapId_ : battleresult::kDefaultReplayMap, replayFog_ != 0, true);
  if (!scene) return;
  scene->setBattleClass(battleClass_);
  scene->setResultIndex(recordIndex);
  scene->setBattleId(recordOwnerId);
  // Playback gets its length before the scene is entered.
  scene->playBack(replayLength_);
  scene->enter();
}

void BattleResultUI::toShowReportPlayerUI(engine::CustomEvent* event) {
  const char* id = event ? static_cast<const char*>(event->getUserData()) : nullptr;
  if (!id) return;
  ReportPlayerUI* report = ReportPlayerUI::showUI();
  if (!report) return;
  // The text belongs to the row that raised the event and ends with the dispatch, so it is turned
  // into a number here and not kept.
  report->setReportPlayerId(std::strtoll(id, nullptr, 10));
  // Room id and creation time come from the loaded result, so the report view knows which battle
  // is meant.
  report->setBattleRoomId(roomId_);
  report->setBattleCreateTime(roomCreateTime_);
  report->pushSelfToViewStack();
}

void BattleResultUI::onControlButtonClicked(engine::Object* /*sender*/, int /*controlEvent*/) {
  // In open mode 1 the screen lies over another view and only closes itself; otherwise the time
  // logs are written and the game moves from the battle scene to the hall.
  if (openMode_ == 1) {
    popSelfFromViewStack();
    return;
  }
  TimeLog::wirteFile(true);
  TimeLog::wirteFileSys(true);
  GameController::instance(false)->switchScene(GameController::SceneType_Hall, GameController::SceneType_Battle);
}
