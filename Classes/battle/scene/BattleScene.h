#pragma once
// The scene in which one battle is shown and played: live against players or
// robots, watched as an observer, or a recording played back. It owns the
// battle's logic and its end of the battle socket, builds the scrolling map
// view (background, the six unit sub-layers), puts up the loading screen, the
// HUD or the spectator HUD, the reconnect bar and the result screen, and
// leaves through the application controller.
//
// Life cycle: created (host and flags stored) -> entered (logic created,
// loading screen up, network started or playback begun) -> map built
// (`initMap`, `initTriangles`, each at most once) -> HUD or spectator HUD ->
// start animation (touches blocked by the child tagged 999) -> running ->
// result -> left (the exit callback tears down).
//
// What changes battle state here is exactly what the headless host does too
// (the map, its triangles, the room type the logic reads); everything else is
// presentation and never feeds the logic.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneBase.h"
#include "battle/logic/BattleNetworkHost.h"
#include "battle/logic/BattleSceneLink.h"
#include "battle/logic/HeadlessBattleHost.h"
#include "battle/scene/GroupMoveTargets.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/touch/Touch.h"
#include "foundation/RoomTypes.h"

class AttackNavigationLine;
class BattleFogLayer;
class BattleHud;
class BattleLoadingScreen;
class BattleLogic;
class BattleMapLayer;
class BattleMiniMap;
class BattleNetwork;
class BattleSceneServices;
class BattleViewerHud;
class GuideBase;
class MapBuildingPlan;
class MoveNavigationLine;
class Unit;
class UnitLayer;
namespace engine {
class DrawNode;
class Label;
class Layer;
class ScrollView;
class Sprite;
class Touch;
class TouchEvent;
}  // namespace engine

class BattleScene : public SceneBase, public BattleSceneLink, public BattleNetworkHost {
 public:
  static constexpr int kStartOverlayTag = 999;
  static constexpr float kSceneUpdateInterval = 0.08f;
  static constexpr int kUILayerZOrder = 2000;
  // A touch that moves farther than this (squared, points) is no tap.
  static constexpr float kTapSlopSquared = 400.0f;
  // Two taps closer than this are a double tap; a single tap's move waits as long.
  static constexpr int64_t kDoubleTapMs = 250;
  static constexpr float kPendingTapSeconds = 0.25f;
  // Presses of the home button within this time cycle through the refineries.
  static constexpr float kHomeCycleSeconds = 5.0f;
  static constexpr int kHomeResetActionTag = 888;
  static constexpr int kPendingTapActionTag = 889;
  static constexpr float kAdaptScrollSeconds = 0.3f;
  // The room type the logic of a normal battle reads (the campaign's is 1).
  static constexpr E_ROOM_CLASS kBattleRoomType = HeadlessBattleHost::kBattleRoomType;
  // The fog refreshes once in every 100 ms of battle time, during the start
  // delay (a call every 25 ms frame) and after it (a call every think tick) alike.
  static constexpr int32_t kFogRefreshMs = 100;

  // Builds a scene and runs its initialisation; null when that fails. Enter
  // it with `SceneBase::enter`. A replay takes port 0 and `replay` set and is
  // followed by `playBack(seconds)`.
  static BattleScene* create(const std::string& host, int port, int mapId, bool fog, bool replay);

  // --- Virtual operations, in the order later scenes replace them ---
  engine::Node* getUILayer() const override;
  bool isBattleHost() const override { return true; }
  virtual void initBattleLogic();
  using SceneBase::init;
  virtual bool init(const std::string& host, int port, int mapId, bool fog, bool replay);
  // Touches on the map: taps select units or give orders, one finger that
  // moves more than 20 points pans (the map view does that), two fingers
  // frame a selection. No touch is taken without a HUD (observers, replays).
  virtual bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event);
  virtual void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event);
  void initMap() override;
  void gameStartAnimation() override;
  void initBattleUI(BattlePlayer& player) override;
  void showResultUI(const void* report, unsigned size) override;
  virtual void locationHome();
  void onRecoverFinish() override;
  // The room type the screens label the battle with (4 until set); the logic
  // reads its own, set from the scene kind before the start.
  virtual E_ROOM_CLASS getBattleRoomType() const { return battleRoomType_; }
  virtual void setBattleRoomType(E_ROOM_CLASS roomType) { battleRoomType_ = roomType; }

  // --- Touch, selection and camera ---
  // The unit under a touch (any side's soldier, building or ore), or null.
  Unit* getUnitForTouch(const engine::Touch* touch) const;
  // The own soldiers framed by two fingers show their health; `commit` selects them.
  void getSelectUnitByTouchs(const engine::Touch* first, const engine::Touch* second, bool commit);
  // Scrolls just far enough to show a tapped building (`box` in map points).
  void unitAdaptScrollView(const engine::Rect& box, int32_t unitClass);
  // Jumps to the selected soldiers when none of them is on screen.
  void gotoUnitSelected();
  bool isInFog(const engine::Vec2& tile) const;
  // The placement preview follows a card dragged over the map.
  void dragBuildingPlan(const engine::Touch* touch);
  // The map point (container space) under a screen point.
  engine::Vec2 screenToMap(const engine::Vec2& screenPoint) const;
  engine::Vec2 mapToScreen(const engine::Vec2& mapPoint) const;

  // --- Orders: requests on the battle link, carried out when echoed ---
  // `point` is a map point; the marker shows where the units go.
  void sendMoveOperating(const std::vector<Unit*>& units, const engine::Vec2& point, bool showMarker);
  void sendMoveWithAttackOperating(const std::vector<Unit*>& units, const engine::Vec2& point, bool showMarker);
  void sendAttackOperating(const std::vector<Unit*>& units, const Unit* target);
  // The own ready missile centre fires at the tile; nothing without one.
  void toMissileOperating(const engine::Vec2& tile);
  // The placement preview's tick and cross: build at the tile, or just hide.
  void buildTickCallBack(int32_t buildingType, const engine::Vec2& tile);
  void buildCrossCallBack(int32_t buildingType, const engine::Vec2& tile);
  // Group move targets toward a map point, by the formation switch.
  engine::Vec2 revisePosition(const engine::Vec2& point, const std::vector<Unit*>& units) const;
  std::vector<MoveRecord> getMoveOperating(const std::vector<Unit*>& units, const engine::Vec2& point) const;
  // The revised target of the last move order (the guide lines start there).
  const engine::Vec2& getLastMoveTarget() const { return lastMoveTarget_; }
  // Whether a single tap's move still waits for a possible second tap.
  bool hasPendingTapOrder() const { return !pendingUnits_.empty(); }
  // Drops the single tap's waiting move: its action stops, its units are
  // released. Nothing happens when no move waits.
  void resetMoveWithAttackData();

  // --- Order feedback: what the map shows of the orders (presentation only,
  // nothing here is read by the logic) ---
  // Sheet of the pictures; the marker frames of a building carry its unit type.
  static constexpr const char* kFeedbackSheet = "battle/groundLayer/groundLayer.plist";
  static constexpr const char* kMoveArrowFrame = "navLine/nav_arrow_green.png";
  static constexpr const char* kAttackMoveArrowFrame = "navLine/nav_arrow_yellow.png";
  static constexpr const char* kBuildingTargetFrame = "navTarget/targetBuildingRed/%d.png";
  // A short flash where the order points and, 0.33 s later for 3 s, a looping
  // marker there (the one of the previous order goes at once): kind 0 green
  // (move), any other yellow (attack-move).
  void moveNavEffect(const engine::Vec2& point, int kind);
  static constexpr float kMarkerDelaySeconds = 0.33f;
  static constexpr float kMarkerShownSeconds = 3.0f;
  // The guide lines of one kind for the listed units (the list is consumed):
  // one move line per group that stands and goes together (green arrows), the
  // same with yellow arrows for an attack-move, and attack bands to the
  // attacked targets with markers under them.
  void createMoveNavLine(std::list<Unit*>& units);
  void createAttackMoveNavLine(std::list<Unit*>& units);
  void createAttackNavLine(std::list<Unit*>& units);
  // Every guide line and target marker goes; the move lines wait hidden for
  // the next order.
  void clearNavEndEffList();
  // A guide line with the unit it follows (held while the line is up).
  struct MoveGuideLine {
    engine::RefPtr<MoveNavigationLine> line;
    engine::RefPtr<Unit> unit;
  };
  struct AttackGuideLine {
    engine::RefPtr<AttackNavigationLine> line;
    engine::RefPtr<Unit> unit;
  };
  const std::vector<MoveGuideLine>& getMoveGuideLines() const { return moveGuideLines_; }
  const std::vector<engine::RefPtr<MoveNavigationLine>>& getPooledMoveLines() const { return pooledMoveLines_; }
  const std::vector<AttackGuideLine>& getAttackGuideLines() const { return attackGuideLines_; }
  const std::vector<engine::RefPtr<engine::Node>>& getTargetMarkers() const { return targetMarkers_; }
  engine::Sprite* getMoveTargetMarker() const { return moveTargetMarker_.get(); }

  // --- Stage ---
  void onEnter() override;
  void onExit() override;

  // --- Map and units ---
  void addUnit(LogicUnit* unit) override;
  void addNode(engine::Node* node, int layer) override;
  engine::Node* createMoveLine(const std::string& arrowFrame) override;
  void updateMoveLine(engine::Node* line, const engine::Vec2& from, const engine::Vec2& to) override;
  void initTriangles() override;
  void initViewerUI(BattleLogic& logic) override;

  // --- Replay, loading, results, leaving ---
  void playBack(int seconds);
  void endBattleScene();
  void showLoadingBar(int percent) override;
  void removeLoadingBar() override;
  // The player a spectator or a replay watches; an id no player has changes nothing.
  void SwitchPlayer(int64_t playerId);
  // Button handlers by the sender's tag (no screen binds them; the spectator
  // HUD calls `SwitchPlayer(int64_t)`): tag 0 pauses or resumes a replay,
  // tags 1 to 4 play it at 1, 2, 4 and 8 times; the other the player of the tag.
  void replayPause(engine::Object* sender, int controlEvent);
  void SwitchPlayer(engine::Object* sender, int controlEvent);
  // Hides the HUD nodes that the map table row names (a JSON array of node names).
  void initUIEnd();
  // Debug aids no screen calls: the navigation triangles with their numbers
  // (edges on region outlines in red), and every tile's outline (blocked tiles in yellow).
  void test();
  void showObstacleTiles();
  static constexpr int kObstacleTilesTag = 9999;
  // A replay's end: asks the game server for the stored result ("10303").
  void showResultUI() override;
  // What the replay-starting result screen hands over before entering.
  void setBattleClass(int32_t battleClass) { battleClass_ = battleClass; }
  void setResultIndex(int64_t index) { resultIndex_ = index; }
  void setBattleId(int64_t id) { battleId_ = id; }
  // The room id of a recorded competition battle being replayed.
  void setRoomId(int32_t id) { roomId_ = id; }
  int32_t getRoomId() const { return roomId_; }
  // A report's room type as the result screen's battle class.
  static int32_t battleClassOfRoomType(int32_t roomType);

  // --- The logic's calls ---
  void battleUpdate() override;
  // Steps the tutorials on the 100 ms grid of battle time.
  void stepGuides(int32_t slot);
  void removeStartOverlay() override;
  engine::Rect getCurScreenRect() const override;
  engine::Vec2 getCurScreenPos() const override;
  void showPlayerPosition(const engine::Vec2& position) override;
  void onRecoverStart() override;
  void onRecoverDone() override;
  void openOrCloseBuildingPlan(int32_t unitType) override;
  // Rebuilds the guide lines from the selection: its live units that can be
  // ordered, by what they do (move, attack-move, attack).
  void showGuideLine() override;
  void showBattleTip(const std::string& text, BattleTipGo go, int32_t data) override;

  // --- The battle link's calls ---
  void switchScene(int scene, int argument) override;
  std::string languageText(const std::string& key, const std::string& argument) override;

  // --- State ---
  BattleLogic* getBattleLogic() const { return battleLogic_.get(); }
  // The placement preview of a player's battle (null for observers and replays).
  MapBuildingPlan* getBuildingPlan() const { return buildingPlan_; }
  BattleNetwork* getBattleNetwork() const { return battleNetwork_.get(); }
  engine::ScrollView* getMapView() const { return mapView_; }
  UnitLayer* getUnitLayer() const { return unitLayer_; }
  BattleMapLayer* getMapLayer() const { return mapLayer_; }
  BattleLoadingScreen* getLoadingScreen() const { return loadingScreen_; }
  BattleHud* getBattleUI() const { return battleUI_; }
  BattleViewerHud* getViewerUI() const { return viewerUI_; }
  BattlePlayer* getOwnPlayer() const { return ownPlayer_; }
  GuideBase* getBattleGuide() const { return battleGuide_; }
  // The tutorial's hold on the map view: set once a commanded stage's loading
  // is done, cleared when the tutorial lets the battle begin.
  void setMapViewHold(bool hold) { mapViewHold_ = hold; }
  bool getMapViewHold() const { return mapViewHold_; }
  engine::Layer* getReconnectBar() const { return reconnectLayer_; }
  int getMapId() const { return mapId_; }
  // The battle server the scene connects to (empty for a replay) and the fog switch.
  const std::string& getHost() const { return host_; }
  int getPort() const { return port_; }
  bool getFog() const { return fog_; }
  bool isReplay() const { return replay_; }
  int getReplayLength() const { return replayLength_; }
  // Fog refreshes so far (the fog layer, when there is one, draws each but those of a catch-up).
  int getFogRefreshCount() const { return fogRefreshes_; }
  // The fog of war (null when the battle has none) and the minimap (null until the HUD).
  BattleFogLayer* getFogLayer() const { return fogLayer_; }
  BattleMiniMap* getMiniMap() const { return miniMap_.get(); }
  bool hasMiniMap() const override { return miniMap_ != nullptr; }
  void showNoticeInMap(const engine::Vec2& tile, int type, int64_t senderId) override;
  // A team notice (a quick message, a teammate on or off line): a toast with
  // the player's head in the player's colour.
  void showNotice(BattlePlayer* player, const std::string& text, int kind, int style, bool coloured,
                  float seconds) override;

 protected:
  BattleScene();
  ~BattleScene() override;

  // The room type the logic reads: set from the scene kind before the start.
  virtual E_ROOM_CLASS getLogicRoomType() const { return kBattleRoomType; }
  // The logic of the scene's kind (the campaign and the training camp run their own).
  virtual std::unique_ptr<BattleLogic> createBattleLogic();
  // The scene kinds of their own (the campaign, the training camp) show their
  // own loading screens instead of the battle's, and their replay road only
  // builds the map: a recording of theirs is played by the replay runner.
  virtual bool showsBattleLoadingUI() const { return true; }
  virtual bool playsRecordings() const { return true; }
  // The minimap's view frame and units, now.
  void refreshMiniMap();
  // Scrolls without animation so that the map point sits at the centre of
  // the view, 20 points lower.
  void centreOn(const engine::Vec2& point);
  // The start animation's once-per-scene flag: true the first time only.
  bool beginStartAnimation() {
    if (startAnimationDone_) return false;
    startAnimationDone_ = true;
    return true;
  }
  void sceneUpdate(float dt);
  virtual void refreshFog();

  std::unique_ptr<BattleSceneServices> services_;
  std::unique_ptr<BattleLogic> battleLogic_;
  std::unique_ptr<BattleNetwork> battleNetwork_;

 private:
  void buildMapView(const engine::Size& mapSize);
  // The placement preview of the player's HUD, once both it and the map view stand.
  void createBuildingPlan();
  void initFogLayer();
  BattleMiniMap* createMiniMap();
  void keepMiniMap(BattleMiniMap* miniMap);
  void showStoredResult(const std::string& reply);

  // Touch and orders.
  void removeTouch(const engine::Touch* touch);
  void tapAt(const engine::Touch* touch);
  bool tapOrders(Unit* tapped, const engine::Vec2& point);
  void tapSelection(Unit* tapped);
  void sendMoveTapped(const std::vector<Unit*>& units, const engine::Vec2& point);
  void sendRequest(const std::vector<uint8_t>& request);
  void sendRadar(const engine::Vec2& tile);
  void sendRallyPoints(const engine::Vec2& tile, const Unit* tapped);
  void sendPickUp(const std::vector<Unit*>& planes, const Unit* soldier);
  void sendMoveRequest(const std::vector<Unit*>& units, const engine::Vec2& point, bool showMarker, bool attack);
  void forgetLastTappedUnit();

  // Map view and its layers (owned by the scene graph).
  engine::ScrollView* mapView_ = nullptr;
  engine::DrawNode* debugDrawNodes_[2] = {nullptr, nullptr};
  BattleMapLayer* mapLayer_ = nullptr;
  UnitLayer* unitLayer_ = nullptr;
  BattleFogLayer* fogLayer_ = nullptr;
  engine::RefPtr<BattleMiniMap> miniMap_;  // retained: a HUD may let it go
  int32_t lastFogSlot_ = 0;
  bool fogRefreshedOnce_ = false;
  int32_t lastGuideSlot_ = 0;
  bool guidesStarted_ = false;
  int fogRefreshes_ = 0;
  float miniMapClock_ = 0.0f;

  // Screens (owned by the scene graph).
  MapBuildingPlan* buildingPlan_ = nullptr;  // in the map container
  BattleLoadingScreen* loadingScreen_ = nullptr;
  BattleHud* battleUI_ = nullptr;
  BattleViewerHud* viewerUI_ = nullptr;
  engine::Layer* reconnectLayer_ = nullptr;
  engine::Label* reconnectLabel_ = nullptr;
  mutable engine::Layer* uiLayer_ = nullptr;

  // Touch state: the touches taken and not yet ended, in the order they
  // began; whether the gesture can no longer be a tap; the last tapped unit
  // (retained) and the times of the last unit tap and the last tap that moved
  // units; the single tap's move that waits for a second tap (units retained).
  std::vector<engine::RefPtr<engine::Touch>> touches_;
  bool gesture_ = false;
  Unit* lastTappedUnit_ = nullptr;
  int64_t lastUnitTapMs_ = 0;
  int64_t lastMoveTapMs_ = 0;
  std::vector<Unit*> pendingUnits_;
  engine::Vec2 pendingPoint_;
  bool pendingAttackMove_ = false;
  engine::Vec2 lastMoveTarget_;

  // Order feedback.
  void addMoveNavLines(std::list<Unit*>& units, const char* arrowFrame);
  void updateGuideLines(float dt);
  void clearTargetMarkers();
  void removeMoveTargetMarker();
  void dropOrderFeedback();
  // Lines up with the units they follow; move lines out of use, hidden in the
  // unit layer for the next order; markers on attacked targets; the marker of
  // the last move order.
  std::vector<MoveGuideLine> moveGuideLines_;
  std::vector<engine::RefPtr<MoveNavigationLine>> pooledMoveLines_;
  std::vector<engine::RefPtr<engine::Node>> targetMarkers_;
  std::vector<AttackGuideLine> attackGuideLines_;
  engine::RefPtr<engine::Sprite> moveTargetMarker_;

  // What a replay hands to the stored result request.
  int32_t battleClass_ = 4;
  int64_t resultIndex_ = 0;
  int64_t battleId_ = 0;
  int32_t roomId_ = 0;
  int32_t reportId_ = 0;

  GuideBase* battleGuide_ = nullptr;
  BattlePlayer* ownPlayer_ = nullptr;
  bool mapInitialised_ = false;
  bool mapViewHold_ = false;
  bool trianglesInitialised_ = false;
  E_ROOM_CLASS battleRoomType_ = kBattleRoomType;

  std::string host_;
  int port_ = 0;
  int mapId_ = 0;
  bool fog_ = false;
  bool replay_ = false;
  int replayLength_ = 0;
  int homeIndex_ = 0;
  bool startAnimationDone_ = false;
};
