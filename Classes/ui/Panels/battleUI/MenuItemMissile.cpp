#include "ui/Panels/battleUI/MenuItemMissile.h"

#include <cstdio>
#include <string>

#include "Common/component/ActionFactory.h"
#include "Common/component/CharacterNode.h"
#include "battle/logic/BattleLogic.h"
#include "battle/map/MapManager.h"
#include "battle/scene/BattleScene.h"
#include "battle/unit/Building.h"
#include "battle/unit/MissileCenter.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "ui/Panels/battleUI/HudItemPictures.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGBullet.h"

namespace {

constexpr const char* kTag = "MenuItemMissile";
constexpr const char* kMissileFrames = "battleUI/formation/missile/";

engine::Sprite* picture(int type, bool checked) {
  return engine::Sprite::createWithSpriteFrameName(huditems::typedFrame(kMissileFrames, type, checked));
}

}  // namespace

MenuItemMissile* MenuItemMissile::create(int missileType) {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  MenuItemMissile* item =
      createItem<MenuItemMissile>(picture(missileType, false), picture(missileType, true), nullptr);
  if (item != nullptr) item->initMissile(missileType);
  return item;
}

void MenuItemMissile::initMissile(int missileType) {
  missileType_ = missileType;
  const engine::Vec2 centre = middle();
  progressBg_ = engine::Sprite::createWithSpriteFrameName("battleUI/createNode/item/processBG.png");
  progressBg_->setPosition(centre);
  addChild(progressBg_);
  progress_ = engine::ProgressTimer::create(
      engine::Sprite::createWithSpriteFrameName("battleUI/createNode/item/process.png"));
  progress_->setType(engine::ProgressTimer::Type::Radial);
  progress_->setPosition(centre);
  addChild(progress_);
  secondsLabel_ = CharacterNode::create("");
  secondsLabel_->setFontSize(24.0f);
  secondsLabel_->setTextColor(engine::Color4B(117, 195, 255, 255));
  secondsLabel_->setPosition(centre);
  addChild(secondsLabel_, 1);
  setWaiting(false);
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::DelayTime::create(kRefreshSeconds), engine::CallFunc::create([this] { refresh(); })})));
}

void MenuItemMissile::setBuilding(Building* centre) { centre_ = engine::RefPtr<Building>(centre); }

void MenuItemMissile::setWaiting(bool waiting) {
  progressBg_->setVisible(waiting);
  progress_->setVisible(waiting);
  secondsLabel_->setVisible(waiting);
}

void MenuItemMissile::refresh() {
  const auto grey = [this](bool on) {
    for (engine::Sprite* picture : {getNormal(), getSelected()}) {
      if (picture != nullptr) picture->setGrey(on);
    }
  };
  const auto* centre = dynamic_cast<const MissileCenter*>(centre_.get());
  if (centre == nullptr || centre->getHp() <= 0) {
    grey(true);
    setWaiting(false);
    return;
  }
  const int32_t left = centre->getChargeCountdown();
  if (left <= 0) {
    grey(false);
    setWaiting(false);
    return;
  }
  const int32_t full = centre->getCooldown();
  secondsLabel_->setString(std::to_string(left / 1000));
  if (full > 0) progress_->setPercentage(100.0f - static_cast<float>(left) * 100.0f / static_cast<float>(full));
  grey(true);
  setWaiting(true);
}

void MenuItemMissile::activate() {
  engine::RefPtr<MenuItemMissile> keep(this);
  setChecked(!isChecked());
  if (engine::Node* parent = getParent()) {
    for (engine::Node* sibling : parent->getChildren()) {
      auto* radio = dynamic_cast<MenuItemRadio*>(sibling);
      if (radio != nullptr && radio != this) radio->setChecked(false);
    }
  }
  tap();
}

engine::Vec2 MenuItemMissile::middle() const {
  return engine::Vec2(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
}

bool MenuItemMissile::charged() const {
  const auto* centre = dynamic_cast<const MissileCenter*>(centre_.get());
  return centre != nullptr && centre->getHp() > 0 && centre->getChargeCountdown() <= 0;
}

void MenuItemMissile::onTouchMoved(engine::Touch* touch) {
  if (touch == nullptr || !charged()) return;
  const auto* centre = dynamic_cast<const MissileCenter*>(centre_.get());
  if (preview_ == nullptr) {
    preview_ = engine::Node::create();
    preview_->setName("battle_missile_preview");
    const int type = centre->getMissileType();
    char sheet[64];
    char pattern[64];
    std::snprintf(sheet, sizeof sheet, "battle/unitLayer/building/Missile%d.plist", type);
    std::snprintf(pattern, sizeof pattern, "Missile%d/ground/%%d.png", type);
    const CFGBullet* row = CFGBullet::getConfig(type);
    if (row == nullptr) {
      IV_LOGW(kTag, "missile %d has no bullet row; the drag shows no strike area", type);
    } else if (engine::RepeatForever* ground = ActionFactory::createRepeatForever(sheet, pattern, 0.08f, 0.0f)) {
      char first[64];
      std::snprintf(first, sizeof first, pattern, 0);
      engine::Sprite* area = engine::Sprite::createWithSpriteFrameName(first);
      if (area->getContentSize().width > 0.0f) {
        area->setScale(2.0f * static_cast<float>(row->bombRange) * 49.535f / area->getContentSize().width);
      }
      area->runAction(ground);
      preview_->addChild(area);
    }
    preview_->setVisible(false);
    addChild(preview_, 2);
  }
  const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
  preview_->setPosition(point);
  preview_->setVisible(huditems::isBeyond(point, middle(), kDropDistance));
}

void MenuItemMissile::onTouchCancelled(engine::Touch* touch) { releaseDrag(touch); }

void MenuItemMissile::onTouchEnded(engine::Touch* touch) { releaseDrag(touch); }

void MenuItemMissile::releaseDrag(engine::Touch* touch) {
  const bool dragged = preview_ != nullptr;
  if (preview_ != nullptr) {
    preview_->removeFromParent();
    preview_ = nullptr;
  }
  if (!dragged || touch == nullptr || !charged()) return;
  const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
  if (!huditems::isBeyond(point, middle(), kDropDistance)) return;
  BattleLogic* logic = centre_->getBattleLogic();
  auto* scene = logic != nullptr ? dynamic_cast<BattleScene*>(logic->getScene()) : nullptr;
  engine::ScrollView* view = scene != nullptr ? scene->getMapView() : nullptr;
  if (view == nullptr || view->getContainer() == nullptr) return;
  const engine::Vec2 mapPoint = view->getContainer()->convertToNodeSpace(touch->getLocation());
  scene->toMissileOperating(logic->getMapManager().pointToTile(mapPoint));
}
