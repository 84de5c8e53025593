/*
 * Shows how a campaign battle ended and leads on to the next stage or the hall. `setData` decodes
 * the report for `setResult`, which judges the win, advances the tutorial and fills the panel;
 * `showAni` then brings the parts in and unlocks the next button. The battle logic must be set
 * before the result, since the own team and the stage are both found through it. Units from a
 * first win wait as hidden screens under one holder, a queue that the next button opens and each
 * closed screen moves along.
 */
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignResultUI.h"

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/DragonBonesSprite.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleWire.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/CFGPve.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimeLog.h"
#include "foundation/TimeUtils.h"
#include "info/PlayerInfo.h"
#include "login/StepPostManager.h"
#include "network/SoundManager.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignChapterUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignObtainSoldierUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignStages.h"

namespace {

constexpr int kHallScene = 3;
constexpr int kFromBattle = 4;
constexpr int kFirstChapter = 1;
// The map opened in the hall after a battle outside the tutorial.
constexpr int kChapterAfterFirst = 2;
constexpr engine::Color3B kTimeColour{165, 188, 228};
constexpr engine::Color3B kTipColour{117, 160, 223};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr const char* kRewardBackground = "CampaignUI/rewardIcon_bg.png";
constexpr float kRewardIconScale = 0.43f;
constexpr float kRewardNameDrop = 20.0f;

void styleLabel(engine::Label* label, int size, engine::Color3B colour) {
  engine::FontDefinition style = createStrokeByArgs(size, colour, false, kWhite, false);
  setLabelStyle(label, style, false, kWhite, 0);
}

// An icon by its sprite-frame name, or its picture file.
engine::Sprite* iconSprite(const std::string& icon) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(icon);
  return sprite != nullptr ? sprite : engine::Sprite::create(icon);
}

BattleGuides& guides() { return BattleGuides::get(); }

}  // namespace

CampaignResultUI* CampaignResultUI::showUI() {
  // The sheet goes in before the layout is read, so its frames can already be found by name, both
  // by the layout and later by the reward cells.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  return dynamic_cast<CampaignResultUI*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new CampaignResultUILoader(), engine::Director::getInstance()->getWinSize()));
}

bool CampaignResultUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                 engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_aniNode", engine::Node, aniNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_timeNode", engine::Node, timeNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_timeLabel", engine::Label, timeLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_rewardNode", engine::Node, rewardNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipNode", engine::Node, tipNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipLabel", engine::Label, tipLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_getSoldierNode", engine::Node, getSoldierNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nextBtn", engine::ControlButton, nextBtn_);
  return false;
}

void CampaignResultUI::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  // Opacity doesn't reach children by default; without this the fades in `showAni` would leave the
  // labels inside these nodes fully visible.
  if (tipNode_) tipNode_->setCascadeOpacityEnabled(true);
  if (timeNode_) timeNode_->setCascadeOpacityEnabled(true);
  LanguageManager* language = LanguageManager::instance(true);
  if (timeLabel_) {
    // The word "time" only fills the text's parameter until `setResult` puts in the real duration.
    timeLabel_->setString(language->getLanguage(kTimeKey, {"time"}));
    styleLabel(timeLabel_, 28, kTimeColour);
  }
  if (tipLabel_) {
    tipLabel_->setString(language->getLanguage(kTipKey, {}));
    styleLabel(tipLabel_, 36, kTipColour);
  }
  if (nextBtn_) {
    // The button stays locked until `showAni` enables it, so a panel that never runs `showAni`
    // can't be left by this button.
    nextBtn_->setEnabled(false);
    nextBtn_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onNextBtnClick(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
}

CampaignResultUI::ReportHead CampaignResultUI::readReport(const void* report, unsigned size) {
  ReportHead head;
  const BattleWireReader in(report, size);
  // The head is read only if all of it is present; a shorter report gives the default values. The
  // winner team takes bytes 20 and 21, and the seconds follow directly in bytes 22 to 25.
  if (!in.has(0, kReportHeadSize)) return head;
  head.winTeam = in.i16(20);
  head.seconds = in.i32(22);
  return head;
}

void CampaignResultUI::setData(const void* report, unsigned size) {
  const ReportHead head = readReport(report, size);
  setResult(head.winTeam, head.seconds);
}

void CampaignResultUI::setResult(int16_t winTeam, int32_t seconds) {
  const BattlePlayer* own = logic_ != nullptr ? logic_->getSelf() : nullptr;
  // A winner team of 0 or below is no win, and neither is a result without a logic or an own
  // player. `win_` must be set before the next call, which reads it, and it later steers `showAni`
  // and the next button too.
  win_ = winTeam > 0 && own != nullptr && own->getTeam() == winTeam;
  advanceNovice();
  initAni(win_);
  if (timeLabel_) {
    timeLabel_->setString(
        LanguageManager::instance(true)->getLanguage(kTimeKey, {TimeUtils::Util_getHourMinSec(seconds, true, false)}));
  }
  // Screens left from an earlier result would otherwise stay in the queue and be shown again.
  if (getSoldierNode_) getSoldierNode_->removeAllChildren();
  // A map id that names no stage shows the result and the time only: no
  // rewards, no clearance, and the next button returns to the hall.
  const CFGPve* row = stageRow();
  if (row == nullptr) return;
  PlayerInfo* player = PlayerInfo::instance(true);
  // Stage ids are compared as progress: with clearance 4, winning stage 5 is a first win, while
  // winning it again compares 5 with 5 and is not. The value is taken here because the end of this
  // method raises the clearance.
  const bool firstWin = win_ && player->getClearanceCampaign() < row->id;
  if (!row->awards.empty() && rewardNode_) {
    std::vector<engine::Node*> cells;
    for (const campaign::Reward& reward : campaign::rewardsOf(row->awards)) {
      // Rewards without an icon give no cell. The cells are gathered first and placed afterwards,
      // so the row is centred on the number really made and has no gaps.
      if (engine::Node* cell = createReward(reward.type, reward.id)) cells.push_back(cell);
      if (firstWin && reward.type == campaign::kUnitReward && getSoldierNode_) {
        if (CampaignObtainSoldierUI* screen = createGetSoldierUI(reward.id)) getSoldierNode_->addChild(screen);
      }
    }
    const int count = static_cast<int>(cells.size());
    for (int k = 0; k < count; ++k) {
      cells[static_cast<size_t>(k)]->setPosition(engine::Vec2(rewardX(k, count), 0.0f));
      rewardNode_->addChild(cells[static_cast<size_t>(k)]);
    }
    rewardNode_->setCascadeOpacityEnabled(true);
  }
  // Only a win clears a stage: the game server's progress stays the truth
  // for the maps, and a loss must not spend the first win's unit screens.
  if (firstWin) player->setClearanceCampaign(row->id);
}

// Spreads the cells evenly around x = 0, alternating sides. With W as the reward width, three
// cells land at 0, W and -W; four land at -W/2, W/2, -3W/2 and 3W/2.
float CampaignResultUI::rewardX(int index, int count) {
  if (count % 2 == 1) {
    if (index == 0) return 0.0f;
    const int step = (index + 1) / 2;
    return (index % 2 == 1 ? 1.0f : -1.0f) * kRewardWidth * static_cast<float>(step);
  }
  const int step = index / 2;
  const float half = kRewardWidth * 0.5f + kRewardWidth * static_cast<float>(step);
  return index % 2 == 0 ? -half : half;
}

// Finds the stage by the battle's map id; the first match wins. The result points into the shared
// table rather than to a copy, so it shouldn't be kept beyond the current call. Null means no
// logic or no such map.
const CFGPve* CampaignResultUI::stageRow() const {
  if (logic_ == nullptr) return nullptr;
  CFGPve::load(false);
  for (const CFGPve& row : CFGPve::array) {
    if (row.mapId == logic_->getMapId()) return &row;
  }
  return nullptr;
}

// Moves a running tutorial one step on; 0 means none is running. A win at step 2 posts the entry
// at index 1 and goes to 3, while a win at step 5 posts the last of the five, reaches 6 and is
// reset to 0, which ends the tutorial. A loss posts nothing.
void CampaignResultUI::advanceNovice() {
  BattleGuides& tutorial = guides();
  const int novice = tutorial.getNovice();
  if (!win_) {
    if (novice > 0) tutorial.setNovice(novice + 1);
    return;
  }
  if (novice >= 1 && novice <= 5) StepPostManager::instance(true)->post(kNoviceSteps[novice - 1], nullptr);
  const int now = tutorial.getNovice();
  if (now > 0) tutorial.setNovice(now + 1);
  if (tutorial.getNovice() >= 6) tutorial.setNovice(0);
}

void CampaignResultUI::initAni(bool win) {
  if (aniNode_) {
    DragonBonesSprite* armature =
        win ? DragonBonesSprite::create("panel/CampaignWinAni/dacheng_ske.json", "panel/CampaignWinAni/dacheng_tex.json",
                                        "MovieClip", "dacheng", "dac")
            : DragonBonesSprite::create("panel/CampaignLoseAni/shibai_ske.json",
                                        "panel/CampaignLoseAni/shibai_tex.json", "MovieClip", "shibai", "shibai");
    if (armature) {
      armature->setScale(1.0f);
      armature->setTag(kAniTag);
      aniNode_->addChild(armature);
    }
  }
  // The sound doesn't depend on the animation and plays even when the node or the armature is
  // missing.
  SoundManager::instance(true)->playSystemSound(win ? kWinSound : kLoseSound, kSoundTypeHallEffect, 0, false);
}

engine::Node* CampaignResultUI::createReward(int type, int id) {
  const ItemInfo item = getItemInfoByType(static_cast<ItemType>(type), id, true, false);
  // An item without an icon gets no cell; the caller skips the null.
  if (item.icon.empty()) return nullptr;
  engine::Node* cell = engine::Node::create();
  engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kRewardBackground);
  float backgroundHeight = 0.0f;
  if (background) {
    background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    backgroundHeight = background->getContentSize().height;
    cell->addChild(background);
  }
  if (engine::Sprite* icon = iconSprite(item.icon)) {
    icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    icon->setScale(kRewardIconScale);
    cell->addChild(icon);
  }
  engine::Label* name = engine::Label::createWithSystemFont(item.name, "", 28.0f);
  styleLabel(name, 28, kWhite);
  name->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The name is centred 20 units below the background's lower edge: a background 100 high puts it
  // at y = -70. Without a background the height counts as 0 and the name sits at -20.
  name->setPosition(engine::Vec2(0.0f, -(backgroundHeight / 2.0f) - kRewardNameDrop));
  cell->addChild(name);
  // The reward row fades as a whole, so each cell has to pass the row's opacity on to its own
  // children.
  cell->setCascadeOpacityEnabled(true);
  return cell;
}

CampaignObtainSoldierUI* CampaignResultUI::createGetSoldierUI(int unitType) {
  CampaignObtainSoldierUI* screen = CampaignObtainSoldierUI::showUI();
  if (screen == nullptr) return nullptr;
  screen->setUnitType(unitType);
  // Screens start hidden because several can wait in the holder at once, and only the front one is
  // to be seen.
  screen->setVisible(false);
  screen->setReturnCallBack([this, screen] {
    // This function lives in the screen: it is kept until the function ends.
    const engine::RefPtr<CampaignObtainSoldierUI> keep(screen);
    // Removing the closed screen first makes the next one the front child. With units A and B,
    // closing A shows B; closing B leaves the holder empty, so the next-button path runs again and
    // this time moves on.
    screen->removeFromParent();
    if (getSoldierNode_ && !getSoldierNode_->getChildren().empty()) {
      getSoldierNode_->getChildren().front()->setVisible(true);
    } else {
      onNextBtnClick(nullptr, engine::Control::kEventTouchUpInside);
    }
  });
  return screen;
}

void CampaignResultUI::showAni() {
  // Everything starts transparent. After a loss nothing fades the reward row in again, so it stays
  // invisible.
  for (engine::Node* node : {timeNode_, rewardNode_, tipNode_}) {
    if (node) node->setOpacity(0);
  }
  if (timeNode_) {
    // The current position is taken as the resting place before the node is shifted, so this must
    // not run again while the move is under way: the shifted position would become the new rest.
    const engine::Vec2 home = timeNode_->getPosition();
    timeNode_->setPosition(engine::Vec2(home.x + 500.0f, home.y));
    timeNode_->runAction(engine::Spawn::create({engine::FadeIn::create(0.1f), engine::MoveTo::create(0.2f, home)}));
  }
  if (win_ && rewardNode_) {
    const engine::Vec2 home = rewardNode_->getPosition();
    rewardNode_->setPosition(engine::Vec2(home.x, home.y - 70.0f));
    // The fade and the move share the same 0.7 second delay and 0.5 second length, so the row
    // arrives just as it becomes fully visible.
    rewardNode_->runAction(engine::Spawn::create(
        {engine::Sequence::create({engine::DelayTime::create(0.7f), engine::FadeIn::create(0.5f)}),
         engine::Sequence::create({engine::DelayTime::create(0.7f), engine::MoveTo::create(0.5f, home)})}));
  }
  auto enableNext = [this] {
    if (nextBtn_) nextBtn_->setEnabled(true);
  };
  if (tipNode_) {
    // The button unlocks after 0.7 + 0.5 = 1.2 seconds, when the hint is fully shown and the
    // reward row has settled. Without a hint node it unlocks at once.
    tipNode_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.7f), engine::FadeIn::create(0.5f), engine::CallFunc::create(enableNext)}));
  } else {
    enableNext();
  }
}

void CampaignResultUI::onNextBtnClick(engine::Object* /*sender*/, int /*controlEvent*/) {
  if (clickFunc_) {
    // The function is moved out before it runs, so it is used only once and may set a new one. It
    // may also end this panel, hence no member is touched after the call.
    std::function<void()> func = std::move(clickFunc_);
    clickFunc_ = nullptr;
    func();
    return;
  }
  const int novice = guides().getNovice();
  // During the tutorial the unit screens are skipped and the press goes straight on.
  if (novice <= 0 && getSoldierNode_ && !getSoldierNode_->getChildren().empty()) {
    getSoldierNode_->getChildren().front()->setVisible(true);
    return;
  }
  const CFGPve* row = stageRow();
  // Going directly to another battle needs a win or a running tutorial, and a next stage that
  // belongs to the first chapter. If the next stage lies in a later chapter, the loop finds
  // nothing and the hall opens instead.
  if (row != nullptr && row->nextStageId != 0 && (win_ || novice > 0)) {
    for (const CFGPve& next : CFGPve::array) {
      if (next.id != row->nextStageId || next.chapter != kFirstChapter) continue;
      if (GameController* games = GameController::instance(false)) {
        // In the tutorial the scene is asked for with 0 in place of a stage id.
        games->switchCampaignScene(novice > 0 ? 0 : next.id);
      }
      return;
    }
  }
  backToHall();
}

void CampaignResultUI::backToHall() {
  TimeLog::wirteFile(true);
  TimeLog::wirteFileSys(true);
  GameController* games = GameController::instance(false);
  if (games == nullptr) return;
  auto* hall = dynamic_cast<HallScene*>(games->switchScene(kHallScene, kFromBattle));
  // While the tutorial is still running the hall opens without a map.
  if (hall == nullptr || guides().getNovice() != 0) return;
  // The callback captures nothing from this panel, so it can still run after the battle scene and
  // the panel are gone.
  hall->setBackToHallCallBack([] {
    if (CampaignChapterUI* map = CampaignChapterUI::showUI(kChapterAfterFirst)) map->pushSelfToViewStack();
  });
}

engine::Node* CampaignResultUILoader::createNode() const { return engine::createAutoreleased<CampaignResultUI>(); }
