/*
 * Shows one campaign stage as a point with a name and a reward box, and handles presses on both.
 * `init` reads the layout, which binds the widgets, and then `setUp` attaches the handlers;
 * `setData` later copies the stage record and redraws everything from it. The press handlers
 * decide from that same copy, so what a press does matches what was last drawn. Claiming a box
 * doesn't change the node itself: it announces the stage id, and the listening map fetches new
 * progress.
 */
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignNode.h"

#include <memory>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/MessageTip.h"
#include "app/GameController.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/layout/LayoutReader.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "foundation/NodeHelpers.h"
#include "network/Model.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlueOutline{72, 148, 220};
constexpr engine::Color3B kGreyName{153, 153, 153};
constexpr float kIconScale = 0.21f;
// The waiting cover of the box claim.
constexpr Model::Sync kClaimSync = static_cast<Model::Sync>(7);

void styleName(engine::Label* label, bool lit) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(24, lit ? kWhite : kGreyName, lit, kBlueOutline, false);
  setLabelStyle(label, style, false, engine::Color3B{0, 0, 0}, 0);
}

// Both button states get the same frame, so pressing doesn't swap the picture. The name is
// recorded even without a button, which keeps `getPointFrame` in step with the data.
void setPointFrame(engine::ControlButton* button, const char* frame, std::string& shown) {
  shown = frame;
  if (!button) return;
  button->setBackgroundSpriteFrameForState(frame, engine::Control::kStateNormal);
  button->setBackgroundSpriteFrameForState(frame, engine::Control::kStateHighlighted);
}

}  // namespace

void CampaignNode::installLoader() {
  PopUpViewManager::installNodeClass(kClassName, [] { return std::make_unique<CampaignNodeLoader>(); });
}

bool CampaignNode::init() {
  if (!BaseView::init()) return false;
  // Without a popup manager there is no loader library to read with. The node is then still
  // created, but its widgets stay null, which is why the code that uses them checks first.
  if (PopUpViewManager::exists()) {
    engine::LayoutReader reader(PopUpViewManager::instance(true)->getLoaderLibrary());
    if (engine::Node* content = reader.read(kLayout, this, getContentSize())) addChild(content);
  }
  // This has to follow the layout read, because the widget fields are null until the reader has
  // assigned them.
  setUp();
  return true;
}

bool CampaignNode::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pointBtn", engine::ControlButton, pointBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nameLabel", engine::Label, nameLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_attachmentsNode", engine::Node, attachmentsNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_attachmentsBtn", engine::ControlButton, attachmentsBtn_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_attachmentsIco", engine::Sprite, attachmentsIco_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_lockSp", engine::Sprite, lockSp_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_attachmentsAni", engine::Sprite, attachmentsAni_);
  return false;
}

void CampaignNode::setUp() {
  styleName(nameLabel_, false);
  if (attachmentsBtn_) {
    attachmentsBtn_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onAttachmentsBtn(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (pointBtn_) {
    pointBtn_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onClickBtn(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (attachmentsAni_) {
    // The glow is started once here and keeps looping; `setData` only shows or hides the sprite.
    if (engine::RepeatForever* glow = ActionFactory::createRepeatForever(kSheet, "CampaignUI/rewardIconAni/%d.png", 0.06f, 0.0f)) {
      attachmentsAni_->runAction(glow);
    }
  }
}

void CampaignNode::setData(const CampaignNodeInfo& info) {
  info_ = info;
  // A state below 1 is not cleared, and `isCurrent` then separates the stage to play next from a
  // locked one. From 1 upwards the stage is cleared, whatever `isCurrent` says.
  if (info_.state < 1 && info_.isCurrent) {
    setPointFrame(pointBtn_, "CampaignUI/point_available.png", pointFrame_);
    styleName(nameLabel_, true);
    createMovie();
  } else if (info_.state < 1) {
    setPointFrame(pointBtn_, "CampaignUI/point_disable.png", pointFrame_);
    styleName(nameLabel_, false);
  } else {
    setPointFrame(pointBtn_, "CampaignUI/point_user.png", pointFrame_);
    styleName(nameLabel_, true);
  }
  // The arrow survives from an earlier call, so it must be hidden once this stage stops being the
  // current one.
  if (arrow_ && !(info_.state < 1 && info_.isCurrent)) arrow_->setVisible(false);
  if (attachmentsNode_) {
    const std::vector<campaign::Reward> rewards = campaign::rewardsOf(info_.rewards);
    // The raw reward text decides whether there is a box at all; the parsed list only supplies the
    // icon, taken from its first entry. Text that yields no rewards therefore still shows the box
    // with the layout's own picture.
    if (info_.rewards.empty()) {
      attachmentsNode_->setVisible(false);
    } else {
      if (!rewards.empty() && attachmentsIco_) {
        const ItemInfo item = getItemInfoByType(static_cast<ItemType>(rewards.front().type), rewards.front().id, true, false);
        if (!item.icon.empty() && attachmentsIco_->setSpriteFrame(item.icon)) attachmentsIco_->setScale(kIconScale);
      }
      // State 1 is a box waiting to be claimed: coloured, unlocked and glowing. State 0 shows the
      // lock, in colour on the current stage and grey on others. State 2 hides the box altogether.
      attachmentsNode_->setVisible(info_.state != 2);
      if (attachmentsIco_) attachmentsIco_->setGrey(!(info_.isCurrent || info_.state == 1));
      if (lockSp_) lockSp_->setVisible(info_.state != 1);
      if (attachmentsAni_) attachmentsAni_->setVisible(info_.state == 1);
    }
  }
  if (nameLabel_) {
    nameLabel_->setString(LanguageManager::instance(true)->getLanguage(
        "HallCampaignPoint_Name_" + std::to_string(info_.stageId), {}));
  }
}

void CampaignNode::createMovie() {
  if (!pointBtn_ || !pointBtn_->getParent()) return;
  // The arrow is added to the button's parent, so the button's position can be used for it
  // unchanged. Its anchor is at its bottom edge, which puts its foot 5 units above the button's
  // position.
  const engine::Vec2 at = pointBtn_->getPosition() + engine::Vec2(0.0f, 5.0f);
  if (!arrow_) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    arrow_ = engine::Sprite::createWithSpriteFrameName("CampaignUI/availabelSmallArrow.png");
    if (!arrow_) return;
    arrow_->setName("campaignArrow");
    arrow_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    pointBtn_->getParent()->addChild(arrow_);
  }
  // The previous loop must stop first, or two loops would move the same sprite. Each cycle takes 4
  // seconds: 2 up by 10 units and 2 back.
  arrow_->stopAllActions();
  arrow_->setVisible(true);
  arrow_->setPosition(at);
  arrow_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::MoveTo::create(2.0f, at + engine::Vec2(0.0f, 10.0f)), engine::MoveTo::create(2.0f, at)})));
}

void CampaignNode::onClickBtn(engine::Object*, int) {
  // Only a locked point ignores the press; cleared stages can be played again.
  if (info_.state <= 0 && !info_.isCurrent) return;
  GameController::instance(true)->switchCampaignScene(info_.stageId);
}

void CampaignNode::onAttachmentsBtn(engine::Object*, int) {
  if (info_.state != 1) {
    const std::string text = LanguageManager::instance(true)->getLanguage("HallCampaign_Tip_1", {});
    MessageTip::addShowErrorTip(text.c_str(), 1, 2.0f);
    return;
  }
  // The reply handler gets its own copy of the id, so it doesn't read the node, whose data may
  // have changed by the time the answer comes.
  const int stageId = info_.stageId;
  boxGate_.send(
      this, campaign::kBoxRequest, "{\"StageId\":" + std::to_string(stageId) + "}",
      [stageId](const std::string&) {
        // Listeners receive the address of this local, which is valid only during the dispatch;
        // they must read the id at once and not keep the pointer.
        int announced = stageId;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(campaign::kChapterEvent,
                                                                                   &announced);
      },
      nullptr, GameRequestGate::Server::Game, kClaimSync);
}

engine::Node* CampaignNodeLoader::createNode() const { return engine::createAutoreleased<CampaignNode>(); }
