#pragma once
// The preview of a building the player is about to place: the building
// itself, faint, on a diamond of footprint cells (one picture where it may
// stand, another where it may not), with a tick to confirm and a cross to
// cancel. It first stands at a free spot near related buildings or in the
// middle of the screen, moves by whole tiles when dragged (or while a card is
// dragged over the map), checks its cells twice a second and on the tick
// checks prerequisites and money and hands the type and its centre tile to
// the scene, which sends the build request.
//
// Presentation and input only: it reads the map, the fog and the player, and
// its building is a picture. That building gets no battle logic and no unit
// id, is never listed, and is placed as a node, so it never reaches the
// map's occupancy, the unit index, the crowd or the obstacles.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "foundation/EventAutoManager.h"

class BattlePlayer;
class BattleScene;
class MapManager;
class MenuItemBase;
class Unit;
namespace engine {
class Sprite;
class Touch;
class TouchEvent;
class TouchListener;
}  // namespace engine

// A building of the player that is placed but has not started building: it
// leaves no mark on the tile grid yet, so plans keep clear of it here.
struct PendingBuilding {
  int32_t tileX = 0;
  int32_t tileY = 0;
  int32_t height = 0;
  int32_t width = 0;
  int32_t unitType = 0;
};

class MapBuildingPlan : public engine::Node, public EventAutoManager {
 public:
  using Target = std::function<void(int32_t unitType, const engine::Vec2& tile)>;
  static constexpr float kCheckSeconds = 0.5f;
  static constexpr int kRings = 80;
  static constexpr uint8_t kPreviewOpacity = 183;
  static constexpr const char* kAllowedFrame = "battleUI/build/block.png";
  static constexpr const char* kRefusedFrame = "battleUI/build/block2.png";
  static constexpr const char* kTickName = "guide_battle_building_tick_btn";
  static constexpr const char* kCrossName = "guide_battle_building_cross_btn";

  static MapBuildingPlan* create(BattleScene* scene);

  void setMapManager(MapManager* map) { mapManager_ = map; }
  void setPlayer(BattlePlayer* player) { player_ = player; }
  void addTickTargetWithAction(Target target) { tickTarget_ = std::move(target); }
  void addCrossTargetWithAction(Target target) { crossTarget_ = std::move(target); }

  // Shows the preview of a type; false when its building cannot be made. A
  // type without a row in the unit table shows no cells, and its tick does
  // nothing.
  bool initBuilding(const int32_t& unitType);
  // Moves the preview to the born tile.
  void locate();
  // Confirms as the tick does when every cell allows it; otherwise shows the buttons.
  bool checkBuild();
  void hide();
  // The preview follows a card dragged over the map.
  void onTouchDrag(const engine::Touch* touch);
  int32_t getUnitType() const { return unitType_; }
  void setUnitType(int32_t unitType) { unitType_ = unitType; }
  const engine::Vec2& getAvailablePos() const { return availablePos_; }

  bool isOverlayBuilding(int x, int y, int halfWidth, int halfHeight) const;
  // A free spot near `start` inside the screen: the centre of the footprint.
  engine::Vec2 getBornTile(const engine::Vec2& start, float a, float b, int width, int height) const;
  void updateBuildingValid();
  void setBtnVisible(bool visible);
  void touchDownTick();
  void touchDownCross();

  // The node snaps to the corner of the tile under the point (with the move sound).
  void setPosition(const engine::Vec2& position) override;
  using engine::Node::setPosition;

  bool isValid() const { return valid_; }
  bool isConfirmed() const { return confirmed_; }
  bool isDragging() const { return dragging_; }
  bool areButtonsVisible() const { return buttonsVisible_; }
  const engine::Rect& getTouchRect() const { return touchRect_; }
  const std::map<std::pair<int, int>, engine::Sprite*>& getCells() const { return cells_; }
  const std::vector<PendingBuilding>& getPendingBuildings() const { return pendingBuildings_; }
  const engine::Vec2& getAnchorOffset() const { return anchorOffset_; }
  Unit* getPreviewUnit() const { return previewUnit_.get(); }
  MenuItemBase* getTickButton() const { return tickButton_; }
  MenuItemBase* getCrossButton() const { return crossButton_; }
  // The building's own tile: the one the tick sends.
  engine::Vec2 getBuildingTile() const;

 protected:
  MapBuildingPlan() = default;
  ~MapBuildingPlan() override;

 private:
  bool initPlan(BattleScene* scene);
  bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event);
  void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event);
  void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event);
  void reloadBuildingData();
  void recordPendingBuildings();
  engine::Vec2 parentTile(const engine::Touch* touch) const;
  void moveToTile(const engine::Vec2& tile);
  void tip(const std::string& text) const;

  BattleScene* scene_ = nullptr;  // the owner
  MapManager* mapManager_ = nullptr;
  engine::Vec2 anchorOffset_;
  BattlePlayer* player_ = nullptr;
  engine::RefPtr<Unit> previewUnit_;
  Target tickTarget_;
  Target crossTarget_;
  engine::RefPtr<engine::TouchListener> touchListener_;
  engine::Node* cellLayer_ = nullptr;  // child
  engine::Rect touchRect_;
  std::map<std::pair<int, int>, engine::Sprite*> cells_;
  bool touchActive_ = false;
  engine::Vec2 lastTouchTile_;
  int32_t unitType_ = 0;
  int16_t footprintWidth_ = 0;
  int16_t footprintHeight_ = 0;
  bool buttonsVisible_ = false;
  bool dragging_ = false;
  bool confirmed_ = false;
  std::vector<PendingBuilding> pendingBuildings_;
  engine::Vec2 availablePos_;
  bool valid_ = false;
  MenuItemBase* tickButton_ = nullptr;   // in the plan's menu
  MenuItemBase* crossButton_ = nullptr;
};
