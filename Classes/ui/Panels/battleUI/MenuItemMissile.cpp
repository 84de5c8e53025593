/*
 * Ties the shared wait display and drag preview to a missile centre held by reference. refresh,
 * run by the base's timer, turns the centre's countdown into the grey look, and charged() gates
 * both the preview and the drop. A drag ends in releaseDrag, which converts the touch to a tile
 * and hands it to the battle scene.
 */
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
#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "ui/Panels/battleUI/HudItemPictures.h"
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
  // The progress parts are placed by the item's size, so they are made after createItem has built
  // the item with its pictures.
  if (item != nullptr) item->initMissile(missileType);
  return item;
}

void MenuItemMissile::initMissile(int missileType) {
  missileType_ = missileType;
  initSkill();
}

void MenuItemMissile::setBuilding(Building* centre) { centre_ = engine::RefPtr<Building>(centre); }

void MenuItemMissile::refresh() {
  // The cast gives null both without a building and for a building that is not a missile centre.
  // Either way, and also for a destroyed centre, the item turns grey with no countdown.
  const auto* centre = dynamic_cast<const MissileCenter*>(centre_.get());
  if (centre == nullptr || centre->getHp() <= 0) {
    setGrey(true);
    setWaiting(false);
    return;
  }
  showWait(centre->getChargeCountdown(), centre->getCooldown());
}

bool MenuItemMissile::charged() const {
  const auto* centre = dynamic_cast<const MissileCenter*>(centre_.get());
  return centre != nullptr && centre->getHp() > 0 && centre->getChargeCountdown() <= 0;
}

void MenuItemMissile::onTouchMoved(engine::Touch* touch) {
  if (touch == nullptr || !charged()) return;
  // charged() has just proved this cast, so it is not null here. The preview follows the centre's
  // own missile type, not the type the item was created with.
  const int type = dynamic_cast<const MissileCenter*>(centre_.get())->getMissileType();
  movePreview(touch, "battle_missile_preview", [type](engine::Node& preview) {
    char sheet[64];
    char pattern[64];
    std::snprintf(sheet, sizeof sheet, "battle/unitLayer/building/Missile%d.plist", type);
    // The doubled percent sign survives this formatting. For type 3 the pattern becomes
    // "Missile3/ground/%d.png", which the animation fills per frame and the code below fills with
    // 0 for the first picture.
    std::snprintf(pattern, sizeof pattern, "Missile%d/ground/%%d.png", type);
    const CFGBullet* row = CFGBullet::getConfig(type);
    if (row == nullptr) {
      IV_LOGW(kTag, "missile %d has no bullet row; the drag shows no strike area", type);
    } else if (engine::RepeatForever* ground = ActionFactory::createRepeatForever(sheet, pattern, 0.08f, 0.0f)) {
      char first[64];
      std::snprintf(first, sizeof first, pattern, 0);
      engine::Sprite* area = engine::Sprite::createWithSpriteFrameName(first);
      if (area->getContentSize().width > 0.0f) {
        // Scales the picture to twice the bomb range. With a range of 4 and a picture 198.14 wide,
        // 396.28 / 198.14 gives a scale of 2. The width test above keeps an empty picture from
        // dividing by zero.
        area->setScale(2.0f * static_cast<float>(row->bombRange) * 49.535f / area->getContentSize().width);
      }
      area->runAction(ground);
      preview.addChild(area);
    }
  });
}

// A cancelled touch is treated as a release, so it can fire too.
void MenuItemMissile::onTouchCancelled(engine::Touch* touch) { releaseDrag(touch); }

void MenuItemMissile::onTouchEnded(engine::Touch* touch) { releaseDrag(touch); }

void MenuItemMissile::releaseDrag(engine::Touch* touch) {
  // The preview goes first, whatever the checks below decide. Its result tells a drag from a tap,
  // which never made a preview.
  const bool dragged = dropPreview();
  // The charge is tested again because the centre may have been destroyed or detached since the
  // drag began. It also guarantees that centre_ can be used on the next line.
  if (!dragged || touch == nullptr || !charged() || !isBeyondDrop(touch)) return;
  BattleLogic* logic = centre_->getBattleLogic();
  BattleScene* scene = sceneOf(logic);
  engine::Vec2 mapPoint;
  // Fails for a null scene, which is also what sceneOf gives for a null logic, so both can be used
  // below.
  if (!mapPointOf(scene, touch, mapPoint)) return;
  scene->toMissileOperating(logic->getMapManager().pointToTile(mapPoint));
}
