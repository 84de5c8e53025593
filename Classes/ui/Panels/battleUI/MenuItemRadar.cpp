/*
 * Computes the radar wait from the player's next allowed time and the battle clock, and feeds it
 * to the shared wait display. waitLeft is the common gate: refresh, the drag preview and the
 * release all stop when it has no answer, and the last two also while time is left. A valid drop
 * is sent as a request on the battle link.
 */
#include "ui/Panels/battleUI/MenuItemRadar.h"

#include "Common/component/ActionFactory.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/map/MapManager.h"
#include "battle/scene/BattleOrderRequests.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGUnit.h"
#include "foundation/UnitTypeIds.h"

namespace {

constexpr const char* kTag = "MenuItemRadar";

engine::Sprite* picture(bool checked) {
  return engine::Sprite::createWithSpriteFrameName(checked ? "battleUI/formation/radar2.png"
                                                           : "battleUI/formation/radar.png");
}

}  // namespace

MenuItemRadar* MenuItemRadar::create(BattlePlayer* player) {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  MenuItemRadar* item = createItem<MenuItemRadar>(picture(false), picture(true), nullptr);
  if (item != nullptr) item->initRadar(player);
  return item;
}

void MenuItemRadar::initRadar(BattlePlayer* player) {
  // Held as a plain pointer and not retained, so the player must outlive the item's timer and
  // touches.
  player_ = player;
  const CFGUnit* radarRow = CFGUnit::getConfig(unittype::kRadar);
  hasRadarRow_ = radarRow != nullptr;
  if (radarRow != nullptr) {
    radarBuildTime_ = radarRow->buildTime;
    radarViewRange_ = radarRow->viewRange;
  } else {
    IV_LOGW(kTag, "unit table has no row %d; the radar item shows no wait and drops nothing", unittype::kRadar);
  }
  initSkill();
}

bool MenuItemRadar::waitLeft(int32_t& left) const {
  if (player_ == nullptr || !hasRadarRow_ || player_->getLogic() == nullptr) return false;
  // With the next radar allowed at 45000 and the battle time at 30000, 15000 ms are left. Past
  // that time the result is negative, which counts as ready. When the method answers false, left
  // is not written.
  left = player_->getNextRadarTime() - player_->getLogic()->getBattleTime();
  return true;
}

void MenuItemRadar::refresh() {
  int32_t left = 0;
  if (!waitLeft(left)) return;
  // For 15000 ms left of a build time of 60000, the label reads 15 and the overlay stands at 75
  // percent.
  showWait(left, radarBuildTime_);
}

void MenuItemRadar::onTouchMoved(engine::Touch* touch) {
  int32_t left = 0;
  if (touch == nullptr || !waitLeft(left) || left > 0) return;
  // Copied to a local so that the lambda captures the number and not the item.
  const float range = static_cast<float>(radarViewRange_);
  movePreview(touch, "battle_radar_preview", [range](engine::Node& preview) {
    engine::RepeatForever* prepare =
        ActionFactory::createRepeatForever("battle/unitLayer/radarPrepare.plist", "radarPrepare/%d.png", 0.08f, 0.0f);
    // Without the animation the preview node still exists but stays empty, so this is not tried
    // again until the next drag.
    if (prepare == nullptr) return;
    engine::Sprite* area = engine::Sprite::create();
    // Grows in step with the view range: a range of 10 gives 990.7 / 520 × 0.7, about 1.33.
    area->setScale(range * 49.535f * 2.0f / 520.0f * 0.7f);
    area->runAction(prepare);
    preview.addChild(area);
  });
}

void MenuItemRadar::onTouchCancelled(engine::Touch* touch) { releaseTouch(touch); }

void MenuItemRadar::onTouchEnded(engine::Touch* touch) { releaseTouch(touch); }

void MenuItemRadar::releaseTouch(engine::Touch* touch) {
  // Here the result is not used: the distance of the release decides, and isBeyondDrop also turns
  // away a null touch.
  dropPreview();
  int32_t left = 0;
  if (!waitLeft(left) || left > 0 || !isBeyondDrop(touch)) return;
  // waitLeft answered true, so the player and its logic are both known to be there.
  BattleLogic* logic = player_->getLogic();
  engine::Vec2 mapPoint;
  if (!mapPointOf(sceneOf(logic), touch, mapPoint)) return;
  // The request carries the centre of the tile under the finger.
  sendToBattle(logic, battleorders::encodeRadar(logic->getMapManager().pointToTile(mapPoint)));
}
