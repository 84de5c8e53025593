/*
 * Turns a tap on an item into a rally signal for the player's team, aimed at the tile in the
 * middle of the visible map. The item keeps no timer of its own: a refresh and a release both work
 * out the wait anew from the player's next rally time and the battle clock. A touch that ends and
 * one that is cancelled go through the same release step, which checks place and wait before it
 * sends.
 */
#include "ui/Panels/battleUI/MenuItemTogether.h"

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/map/MapManager.h"
#include "battle/scene/BattleOrderRequests.h"
#include "battle/scene/BattleScene.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"

namespace {

engine::Sprite* picture(bool checked) {
  return engine::Sprite::createWithSpriteFrameName(checked ? "battleUI/miniMap/together2.png"
                                                           : "battleUI/miniMap/together.png");
}

}  // namespace

MenuItemTogether* MenuItemTogether::create(BattlePlayer* player) {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  MenuItemTogether* item = createItem<MenuItemTogether>(picture(false), picture(true), nullptr);
  if (item != nullptr) item->initTogether(player);
  return item;
}

void MenuItemTogether::initTogether(BattlePlayer* player) {
  player_ = player;
  initSkill();
}

// Milliseconds until the next rally, zero or less once it is allowed: a next time of 65000 at
// battle time 58000 leaves 7000. Callers must have checked the player and its logic for null.
int32_t MenuItemTogether::waitLeft() const {
  return player_->getNextRallyTime() - player_->getLogic()->getBattleTime();
}

void MenuItemTogether::refresh() {
  if (player_ == nullptr || player_->getLogic() == nullptr) return;
  showWait(waitLeft(), kRallyWaitMs);
}

void MenuItemTogether::onTouchCancelled(engine::Touch* touch) { releaseTouch(touch); }

void MenuItemTogether::onTouchEnded(engine::Touch* touch) { releaseTouch(touch); }

void MenuItemTogether::releaseTouch(engine::Touch* touch) {
  if (touch == nullptr || player_ == nullptr || player_->getLogic() == nullptr || getParent() == nullptr) return;
  // The bounding box is in the parent's space, so the touch is converted to that space and not to
  // the item's own.
  const engine::Vec2 end = getParent()->convertToNodeSpace(touch->getLocation());
  if (!getBoundingBox().containsPoint(end) || waitLeft() > 0) return;
  BattleLogic* logic = player_->getLogic();
  BattleScene* scene = sceneOf(logic);
  engine::Vec2 centre;
  if (scene == nullptr || !visibleMapCentre(*scene, centre)) return;
  sendToBattle(logic, battleorders::encodeTeamSignal(player_->getPlayerId(), kTeamSignalRally,
                                                     player_->getTeam(), logic->getMapManager().pointToTile(centre)));
}
