#pragma once
// The fog of war: cell by cell of the battle's tile grid, what each player
// sees now, shared within a team, drawn over the map as a dark blurred
// texture, with remembered copies of the enemy buildings and minerals that
// were seen and are hidden now.
//
// Presentation only. Targeting and the robots never read the fog: a unit's
// reach and sight in the logic come from the unit tables alone. The layer
// writes each player's colour map (which `Unit::isViewExpose` reads for
// drawing), hides and shows unit nodes, and keeps its remembered copies as
// display nodes: a copy comes from the unit factory but is never listed with
// the battle logic, so it draws no unit id, touches no counter, occupancy,
// index or random sequence, and the battle state (its hash) is the same with
// the fog on or off. That is also why the update may be skipped while the
// battle catches up after a reconnect without any client drifting apart.
//
// Maps are N × N cells (N tiles a side); cell (x, y) is stored at row
// N − 1 − y, column x, 4 bytes (R, G, B, A) each, only A meaning anything in
// a player's map: 0 seen now, 140 not seen now; 255 in the combined map where
// no contributing player has a map.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Color4B.h"
#include "engine/scene/Layer.h"

class BattleLogic;
class BattlePlayer;
class TextureSprite;
class Unit;
namespace engine {
class CustomEvent;
class EventListenerCustom;
}  // namespace engine

class BattleFogLayer : public engine::Layer {
 public:
  static constexpr uint8_t kSeenAlpha = 0;
  static constexpr uint8_t kDimAlpha = 140;
  static constexpr uint8_t kClearedAlpha = 254;
  static constexpr uint8_t kUnseenAlpha = 255;
  // Scale, skew and rotation that lay the square N × N texture over the
  // isometric diamond of the map.
  static constexpr float kTileScale = 39.5584f;
  static constexpr float kSkewDegrees = -14.035f;
  static constexpr float kRotationDegrees = -45.0f;
  static constexpr float kBlurRadius = 1.0f;
  static constexpr int kHolderZOrder = 2;
  static constexpr int kRememberedLayer = 1;  // unit sub-layer 1: among the ground units
  static constexpr const char* kShaderFile = "Shaders/BattleFog.fsh";
  static constexpr const char* kProgramName = "BattleFog";
  // A remembered site under construction is drawn see-through.
  static constexpr uint8_t kSiteOpacity = 183;

  static BattleFogLayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void setBattleLogic(BattleLogic* logic) { battleLogic_ = logic; }
  BattleLogic* getBattleLogic() const { return battleLogic_; }

  // Builds the fog texture and the remembered node (into unit sub-layer 1
  // through the logic's scene).
  void initFog();
  // Gives every player its colour map (all not seen) and every bookkeeping
  // player a remembered copy of every mineral field.
  void initFogData();
  // One fog update; nothing while `recovering`.
  void updatePlayerFogData(bool recovering);
  // Shows the world as the player the battle logic now views sees it.
  void SwithPlayer();
  // Whether the tile is not seen now by the signed-in player's side; false
  // for any other player's id and off the grid.
  bool isFogTile(long long playerId, int x, int y) const;
  // A remembered copy of a unit, retained (the caller releases it); null
  // when the unit factory cannot make the type.
  Unit* copyRetainUnit(Unit* unit);

  // --- Drawing on an N × N map ---
  // whole: every 4-byte cell gets the colour; otherwise every byte of a
  // 1-byte-a-cell map gets the colour's alpha.
  void clearWithColor(uint8_t* buffer, const engine::Color4B& colour, bool whole);
  // One cell (four bytes, or the alpha byte only); cells off the grid are ignored.
  void changeData(uint8_t* buffer, int x, int y, const engine::Color4B& colour, bool whole);
  // A disc (filled) or a circle of radius r around (cx, cy), integer midpoint
  // steps; the part off the grid is ignored.
  void draw_circle(uint8_t* buffer, int cx, int cy, int r, bool filled, const engine::Color4B& colour, bool whole);
  void draw_circle_8(uint8_t* buffer, int cx, int cy, int x, int y, const engine::Color4B& colour, bool whole);

  // --- What the screens and the tests read ---
  TextureSprite* getFogTexture() const { return fogTexture_; }
  engine::Node* getRememberedNode() const { return rememberedNode_; }
  int getTilesPerSide() const { return tiles_; }
  // The combined map of the viewed side (N × N × 4): A the alpha the texture
  // shows, R the previous update's alpha, G and B the time.
  const std::vector<uint8_t>& getCombinedMap() const { return combined_; }
  // A player's colour map (null before `initFogData`), its remembered copies
  // in order of creation, and the ids of the enemies it sees now.
  const std::vector<uint8_t>* getColourMap(const BattlePlayer* player) const;
  std::vector<Unit*> getRemembered(const BattlePlayer* player) const;
  std::vector<int32_t> getVisibleEnemyIds(const BattlePlayer* player) const;

 protected:
  BattleFogLayer() = default;
  ~BattleFogLayer() override;

 private:
  // The fog bookkeeping of one player of the battle, in the logic's order.
  struct PlayerFog {
    BattlePlayer* player = nullptr;
    std::vector<uint8_t> colourMap;
    // The other teams' units this player sees now, by unit id. Never
    // followed without checking that the unit is still listed.
    std::map<int32_t, Unit*> visibleEnemies;
    std::vector<engine::RefPtr<Unit>> remembered;
  };

  void unitHandle(engine::CustomEvent* event);
  bool takesPartInBookkeeping(const BattlePlayer* player) const;
  PlayerFog* fogOf(const BattlePlayer* player);
  const PlayerFog* fogOf(const BattlePlayer* player) const;
  void updateSight(PlayerFog& fog, const std::vector<Unit*>& units);
  void updateTexture();
  void updateRemembered(PlayerFog& fog, const std::vector<Unit*>& units);
  void remember(PlayerFog& fog, Unit* unit);
  void freeMaps();
  size_t mapBytes() const { return static_cast<size_t>(tiles_) * static_cast<size_t>(tiles_) * 4; }
  int cellOf(float tile) const { return static_cast<int>(tile * scale_); }

  BattleLogic* battleLogic_ = nullptr;
  TextureSprite* fogTexture_ = nullptr;
  engine::Node* rememberedNode_ = nullptr;  // in the unit layer
  engine::Node* fogHolder_ = nullptr;
  float scale_ = 1.0f;  // fog cells per tile along each axis
  engine::Color4B unseen_{0, 0, 0, kUnseenAlpha};
  engine::Color4B dim_{0, 0, 0, kDimAlpha};
  engine::Color4B cleared_{0, 0, 0, kClearedAlpha};
  int tiles_ = 0;
  // Kept filled with the colour last used to clear a map: a clear is one copy.
  std::vector<uint8_t> clearTemplate_;
  std::vector<uint8_t> combined_;
  std::vector<PlayerFog> players_;
  engine::EventListenerCustom* dieListener_ = nullptr;
};
