#pragma once
// The square overview of the battle map in the HUD: the map's picture, one
// coloured block per unit (one texture for all of them), the remembered enemy
// buildings and minerals of the fog of war, a frame around the part of the
// map on screen, short effects where team notices happen, and a marker for a
// player's position. A tap moves the camera there; holding 1 s orders the
// selected units to attack-move there.
//
// Minimap units: a map point (x, y) is the content-node point
// (x × 4/7 / 39.5584, y × 20/21 / 39.5584).
#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

class BattleLogic;
class TextureSprite;
class Unit;
namespace engine {
class CustomEvent;
class EventListenerCustom;
class NineSliceSprite;
class ScrollView;
class Touch;
class TouchEvent;
class TouchListener;
}  // namespace engine

// The effects a notice on the minimap plays.
enum NoticeType : int {
  NoticeType_None = 0,
  NoticeType_Attack = 1,
  NoticeType_Help = 2,
  NoticeType_Muster = 3,
  NoticeType_Battle = 4,
  NoticeType_Fighting = 5,
  NoticeType_Warning = 6,
  NoticeType_Recovery = 7,
  NoticeType_Produce = 8,
};

class BattleMiniMap : public engine::Node {
 public:
  static constexpr int kLongPressActionTag = 666;
  static constexpr float kLongPressSeconds = 1.0f;
  // A move of the finger farther than this (squared, points) is no long press.
  static constexpr float kLongPressSlopSquared = 30.0f;
  static constexpr float kUnitScale = 39.5584f;
  static constexpr float kAxisX = 4.0f / 7.0f;
  static constexpr float kAxisY = 20.0f / 21.0f;
  // A block narrower (lower) than this grows by a cell on either side.
  static constexpr int kSmallestBlock = 3;
  static constexpr float kFightingSeconds = 5.0f;
  static constexpr float kFightingFadeSeconds = 0.5f;
  static constexpr const char* kRallySound = "sound/battle/announcer/rally.mp3";

  // The minimap of the map whose picture is "panel/miniMap/<mapId>.png".
  static BattleMiniMap* create(int mapId);
  bool init() override;
  void onEnter() override;
  void onExit() override;

  // --- Own virtual operations ---
  virtual bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event);

  // Set by the scene before `initMiniMap`.
  void setBattleLogic(BattleLogic* logic) { battleLogic_ = logic; }
  void setMapView(engine::ScrollView* view) { mapView_ = view; }
  // Builds the minimap in a box of `width` × `height` points.
  void initMiniMap(int width, int height);
  // A new swallowing listener for the minimap's touches, or none.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchListener_ != nullptr; }
  // Redraws the units and the remembered units.
  void updateUnit();
  // The view frame around the screen whose lower-left corner is the map point `origin`.
  void updateShowFrame(const engine::Vec2& origin);
  // The effect of a notice at a tile; other types show nothing.
  void showNoticeInMap(const engine::Vec2& tile, NoticeType type, long long playerId);
  // The position marker at a map point.
  void showPlayerPosition(const engine::Vec2& point);
  // Hangs the minimap by its top-right corner `margin` points inside the
  // parent's top right (a HUD's minimap holder).
  void attachTopRight(engine::Node* parent, float margin);
  // The minimap shows no fog of its own.
  void initFog(unsigned char* /*data*/) {}

  // --- What the scene and the tests read ---
  int getMapId() const { return mapId_; }
  TextureSprite* getUnitTexture() const { return unitTexture_; }
  engine::Node* getContentNode() const { return contentNode_; }
  engine::Node* getUnitNode() const { return unitNode_; }
  engine::NineSliceSprite* getViewFrame() const { return viewFrame_; }
  float getMiniMapScale() const { return scale_; }
  const engine::Rect& getMapRect() const { return mapRect_; }
  const engine::Rect& getTouchRect() const { return touchRect_; }
  bool isLongPress() const { return longPress_; }
  // A map point in minimap units, and the map point under a node point of the map square.
  static engine::Vec2 toMiniMap(const engine::Vec2& mapPoint);
  engine::Vec2 mapPointOf(const engine::Vec2& nodePoint) const;

 protected:
  BattleMiniMap() = default;
  ~BattleMiniMap() override;

 private:
  void longPress();
  void onNoticeSignal(engine::CustomEvent* event);
  void placeEffect(engine::Node* effect, const engine::Vec2& tile);
  void playLayoutEffect(const char* file, const engine::Vec2& tile);
  void showNoticeToast(const char* key, int type, long long playerId);
  void removeEventListener();

  BattleLogic* battleLogic_ = nullptr;
  engine::ScrollView* mapView_ = nullptr;
  int mapId_ = 0;
  engine::TouchListener* touchListener_ = nullptr;
  engine::EventListenerCustom* noticeListener_ = nullptr;
  engine::Node* contentNode_ = nullptr;
  engine::Node* unitNode_ = nullptr;
  TextureSprite* unitTexture_ = nullptr;
  engine::NineSliceSprite* viewFrame_ = nullptr;
  float scale_ = 1.0f;
  engine::Size squareSize_;
  engine::Size boxSize_;
  engine::Size marginSize_;
  engine::Rect touchRect_;
  engine::Rect mapRect_;
  bool longPress_ = false;
  engine::Vec2 touchStart_;
};
