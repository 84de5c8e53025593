/*
 * Keeps one colour grid per player of what that player's units can see, and shows the viewed
 * side's joined grid as a texture over the map. initFog sizes the grids and must come before
 * initFogData, which gives each player a buffer; updatePlayerFogData then redraws sight, joins the
 * texture and compares the units in sight with those of the previous update. Buildings and
 * minerals that drop out of sight leave a copy behind until their place is seen again. The players
 * hold raw pointers into the grids, so freeMaps takes these back before the grids go.
 */
#include "battle/scene/BattleFogLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSceneLink.h"
#include "battle/map/MapManager.h"
#include "battle/scene/TextureSprite.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Unit.h"
#include "battle/unit/UnitDieEvent.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "info/PlayerInfo.h"

namespace {

constexpr const char* kTag = "BattleFogLayer";
const engine::Color4B kSeen(0, 0, 0, BattleFogLayer::kSeenAlpha);

bool sameColour(const uint8_t* cell, const engine::Color4B& colour) {
  return cell[0] == colour.r && cell[1] == colour.g && cell[2] == colour.b && cell[3] == colour.a;
}

// Bullets are judged by their view alone; a unit of another class also needs its config.
bool hasSight(const Unit& unit) {
  if (unit.getUnitClass() == kUnitClassBullet) return unit.getView() > 0;
  return unit.getConfig() != nullptr && unit.getView() > 0;
}

// These kinds leave a copy when they drop out of sight; soldiers and radars are just hidden.
bool isRememberedKind(const Unit& unit) {
  return unit.getUnitClass() == kUnitClassBuilding || unit.getUnitClass() == kUnitClassMineral;
}

bool isSoldierOrBuilding(const Unit& unit) {
  return unit.getUnitClass() == kUnitClassSoldier || unit.getUnitClass() == kUnitClassBuilding;
}

// The battle's units of the unit tree, in list order.
std::vector<Unit*> listedUnits(const BattleLogic& logic) {
  std::vector<Unit*> units;
  units.reserve(logic.getUnits().size());
  for (LogicUnit* listed : logic.getUnits()) {
    if (Unit* unit = Unit::fromLogic(listed)) units.push_back(unit);
  }
  return units;
}

}  // namespace

BattleFogLayer* BattleFogLayer::create() {
  auto* layer = new BattleFogLayer();
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

BattleFogLayer::~BattleFogLayer() {
  // The players may be gone with their logic already: their buffers are not
  // touched here (the exit from the stage handed them back).
  if (dieListener_ != nullptr) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(dieListener_);
}

// Only the holder is made here: the texture needs the map's size, which initFog reads from the
// battle logic.
bool BattleFogLayer::init() {
  if (!engine::Layer::init()) return false;
  fogHolder_ = engine::Node::create();
  addChild(fogHolder_, kHolderZOrder);
  return true;
}

void BattleFogLayer::onEnter() {
  engine::Layer::onEnter();
  // The listener captures `this`, so it is registered once and taken off in onExit, or in the
  // destructor if that did not run.
  if (dieListener_ == nullptr) {
    dieListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kEventUnitDie, [this](engine::CustomEvent* event) { unitHandle(event); });
  }
}

void BattleFogLayer::onExit() {
  freeMaps();
  if (dieListener_ != nullptr) {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(dieListener_);
    dieListener_ = nullptr;
  }
  engine::Layer::onExit();
}

// The players' pointers are cleared first, because clearing the list frees the memory they point
// to. The list's hold on the remembered copies ends here too.
void BattleFogLayer::freeMaps() {
  for (PlayerFog& fog : players_) {
    if (fog.player != nullptr) fog.player->setFogBuffer(nullptr, 0);
  }
  players_.clear();
}

// ---------------------------------------------------------------------------
// Set-up

void BattleFogLayer::initFog() {
  if (battleLogic_ == nullptr) return;
  scale_ = 1.0f;
  tiles_ = battleLogic_->getMapManager().getTilesPerSide();
  unseen_ = engine::Color4B(0, 0, 0, kUnseenAlpha);
  cleared_ = engine::Color4B(0, 0, 0, kClearedAlpha);
  dim_ = engine::Color4B(0, 0, 0, kDimAlpha);
  if (tiles_ < 1) return;
  clearTemplate_.assign(mapBytes(), 0);
  combined_.assign(mapBytes(), 0);
  clearWithColor(combined_.data(), dim_, true);

  if (fogTexture_ != nullptr) fogTexture_->removeFromParent();
  // One texel for each cell. The node's scale, skew and rotation fit the square grid to the map,
  // so the buffers stay plain square arrays.
  fogTexture_ = TextureSprite::create(tiles_, tiles_, false);
  if (fogTexture_ == nullptr) return;
  fogTexture_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  fogTexture_->copyCells(combined_.data(), combined_.size());
  fogTexture_->setScale(kTileScale / scale_);
  fogTexture_->setSkewX(kSkewDegrees);
  fogTexture_->setSkewY(kSkewDegrees);
  fogTexture_->setRotation(kRotationDegrees);
  fogTexture_->setBlurRadius(kBlurRadius);

  // The sprite program's vertex stage without the model-view-projection, and
  // the fog's own fragment stage from its file.
  engine::ProgramCache& programs = engine::ProgramCache::instance();
  const std::string fragment = engine::FileUtils::getInstance().getStringFromFile(kShaderFile);
  const auto vertex = programs.program(engine::ProgramCache::kPositionTextureColorNoMvp);
  // With either stage absent the texture keeps the program it already has. Otherwise the program
  // is registered first, since the state below looks it up by name.
  if (fragment.empty() || vertex == nullptr) {
    IV_LOGW(kTag, "no fog shader \"%s\"; the fog draws with the sprite program", kShaderFile);
  } else {
    programs.addProgram(kProgramName, vertex->vertexSource(), fragment);
    fogTexture_->setProgramState(engine::ProgramState::create(kProgramName));
  }
  fogHolder_->addChild(fogTexture_);

  // Made once, so a second initFog replaces the texture but keeps this node and the copies shown
  // on it.
  if (rememberedNode_ == nullptr) {
    rememberedNode_ = engine::Node::create();
    rememberedNode_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    if (BattleSceneLink* scene = battleLogic_->getScene()) scene->addNode(rememberedNode_, kRememberedLayer);
  }
}

bool BattleFogLayer::takesPartInBookkeeping(const BattlePlayer* player) const {
  // The viewed player always; every player while the battle is watched.
  return player != nullptr && battleLogic_ != nullptr &&
         (player == battleLogic_->getSelf() || battleLogic_->getViewedPlayerId() != -1);
}

BattleFogLayer::PlayerFog* BattleFogLayer::fogOf(const BattlePlayer* player) {
  for (PlayerFog& fog : players_) {
    if (fog.player == player) return &fog;
  }
  return nullptr;
}

const BattleFogLayer::PlayerFog* BattleFogLayer::fogOf(const BattlePlayer* player) const {
  for (const PlayerFog& fog : players_) {
    if (fog.player == player) return &fog;
  }
  return nullptr;
}

// Does nothing until initFog has set the grid size. Calling it again starts every player afresh,
// with a dim map and no units in sight.
void BattleFogLayer::initFogData() {
  if (battleLogic_ == nullptr || tiles_ < 1) return;
  freeMaps();
  // The fog buffer is drawing state that the logic's players carry for the
  // units' visibility test; the logic itself never reads it.
  for (const BattlePlayer& listed : battleLogic_->getPlayers()) {
    PlayerFog fog;
    fog.player = const_cast<BattlePlayer*>(&listed);
    fog.colourMap.assign(mapBytes(), 0);
    clearWithColor(fog.colourMap.data(), dim_, true);
    players_.push_back(std::move(fog));
  }
  // Buffers are handed out only when the list has stopped growing, since growth may move the
  // entries that own them.
  for (PlayerFog& fog : players_) fog.player->setFogBuffer(fog.colourMap.data(), fog.colourMap.size());
  // Every bookkeeping player knows every mineral field from the start.
  const std::vector<Unit*> units = listedUnits(*battleLogic_);
  for (PlayerFog& fog : players_) {
    if (!takesPartInBookkeeping(fog.player)) continue;
    for (Unit* unit : units) {
      if (unit->getUnitClass() == kUnitClassMineral && unit->getHp() >= 1) remember(fog, unit);
    }
  }
}

// ---------------------------------------------------------------------------
// The update

void BattleFogLayer::updatePlayerFogData(bool recovering) {
  if (recovering || battleLogic_ == nullptr || tiles_ < 1) return;
  const std::vector<Unit*> units = listedUnits(*battleLogic_);
  for (PlayerFog& fog : players_) {
    if (fog.player->getPlayerId() > 0 && !fog.colourMap.empty()) updateSight(fog, units);
  }
  updateTexture();
  for (PlayerFog& fog : players_) {
    if (takesPartInBookkeeping(fog.player)) updateRemembered(fog, units);
  }
}

// Rebuilds the map from nothing each time, so sight does not linger after a unit moves or dies.
// Only the player's own units draw discs here; teammates' sight is joined later, in updateTexture.
void BattleFogLayer::updateSight(PlayerFog& fog, const std::vector<Unit*>& units) {
  uint8_t* map = fog.colourMap.data();
  clearWithColor(map, cleared_, true);
  const int64_t id = fog.player->getPlayerId();
  for (const Unit* unit : units) {
    const BattlePlayer* owner = unit->getPlayer();
    if (owner == fog.player) {
      if (!hasSight(*unit)) continue;
      const engine::Vec2 tile = unit->getTile();
      draw_circle(map, cellOf(tile.x), cellOf(tile.y), cellOf(static_cast<float>(unit->getView())), true, kSeen, true);
    } else if (owner != nullptr && unit->isTimeExpose(id)) {
      // A unit exposed to this player (it fired at or was hit by the
      // player's units) shows its block, wherever it stands.
      const engine::Rect block = unit->getBlockRect();
      const int x = cellOf(std::floor(block.origin.x));
      const int y = cellOf(std::floor(block.origin.y));
      const int width = cellOf(std::floor(block.size.width));
      const int height = cellOf(std::floor(block.size.height));
      // The block's far edges are excluded, so a width of 2 from x = 5 marks cells 5 and 6. Cells
      // off the grid are dropped by changeData.
      for (int cx = x; cx < x + width; ++cx) {
        for (int cy = y; cy < y + height; ++cy) changeData(map, cx, cy, kSeen, true);
      }
    }
  }
  // Cells that nothing has drawn on still carry the cleared alpha and become dim; the step starts
  // at 3 because alpha is the fourth byte of a cell.
  for (size_t at = 3; at < fog.colourMap.size(); at += 4) {
    if (map[at] == kClearedAlpha) map[at] = kDimAlpha;
  }
}

void BattleFogLayer::updateTexture() {
  const engine::Director& director = *engine::Director::getInstance();
  // Time is counted in frames, not read from a clock. At t = 125.5 the hundredths are 50 and the
  // seconds 25, since seconds wrap at 100 to fit a byte.
  const double t = static_cast<double>(director.getTotalFrames()) * director.getAnimationInterval();
  const double whole = std::floor(t);
  const auto hundredths = static_cast<uint8_t>(static_cast<int64_t>((t - whole) * 100.0) % 255);
  const auto seconds = static_cast<uint8_t>(static_cast<int64_t>(whole) % 100);
  for (size_t at = 0; at + 4 <= combined_.size(); at += 4) {
    // The previous update's alpha moves to red before alpha is reset, so each texel carries both
    // the old and the new fog. Swapping these steps would lose the old value.
    combined_[at] = combined_[at + 3];
    combined_[at + 1] = hundredths;
    combined_[at + 2] = seconds;
    combined_[at + 3] = kUnseenAlpha;
  }
  // The side's sight: the viewed player's team, or everybody in the neutral view.
  const BattlePlayer* self = battleLogic_->getSelf();
  const bool everybody = battleLogic_->getViewedPlayerId() == 0;
  for (const PlayerFog& fog : players_) {
    // Maps of another size are skipped, as the loop below indexes both buffers with the same
    // offset.
    if (fog.player->getPlayerId() <= 0 || fog.colourMap.size() != combined_.size()) continue;
    if (!everybody && (self == nullptr || fog.player->getTeam() != self->getTeam())) continue;
    // The lowest alpha wins, so one player's sight is enough to lighten a cell for the whole side.
    // With no matching map the cell stays at the unseen alpha.
    for (size_t at = 3; at < combined_.size(); at += 4) combined_[at] = std::min(combined_[at], fog.colourMap[at]);
  }
  if (fogTexture_ != nullptr) fogTexture_->copyCells(combined_.data(), combined_.size());
}

void BattleFogLayer::updateRemembered(PlayerFog& fog, const std::vector<Unit*>& units) {
  BattlePlayer* player = fog.player;
  const bool viewed = player == battleLogic_->getSelf();
  // Copies whose place is in sight again go, whether or not the unit still stands.
  auto kept = fog.remembered.begin();
  // Compacts the list in place: copies still out of sight slide down to `kept`, and the erase
  // below releases the rest. For the viewed player the copy must also leave the scene, which would
  // otherwise go on showing it.
  for (auto at = fog.remembered.begin(); at != fog.remembered.end(); ++at) {
    Unit* copy = at->get();
    if (!copy->isViewExpose(player)) {
      if (kept != at) *kept = std::move(*at);
      ++kept;
      continue;
    }
    if (viewed && copy->getParent() != nullptr) {
      copy->setVisible(false);
      copy->removeFromParent();
    }
  }
  fog.remembered.erase(kept, fog.remembered.end());

  // The swap leaves the player's set empty for refilling and keeps the last update's units in
  // `old`. Those pointers may be stale, so they are looked up in `listed` before use.
  std::map<int32_t, Unit*> old;
  old.swap(fog.visibleEnemies);
  const int16_t team = player->getTeam();
  const bool neutral = player->getPlayerId() == 0;
  std::set<const Unit*> listed;
  for (Unit* unit : units) {
    listed.insert(unit);
    const int32_t unitClass = unit->getUnitClass();
    if (unitClass != kUnitClassSoldier && unitClass != kUnitClassBuilding && unitClass != kUnitClassMineral &&
        unitClass != kUnitClassRadar) {
      continue;
    }
    // The neutral player, id 0, has no side of its own, so units of every team count for it.
    if (unit->getHp() <= 0 || (!neutral && unit->getOwnerTeam() == team)) continue;
    if (unit->isBeforeBuildStart() && unit->getPlayer() != player) continue;
    if (unit->isViewExpose(player)) fog.visibleEnemies[unit->getUnitId()] = unit;
  }

  // Both sets in ascending id order.
  auto now = fog.visibleEnemies.begin();
  auto before = old.begin();
  // Walks both sets side by side. With old ids 3 and 7 and new ids 7 and 9, 3 has left sight, 7 is
  // in both and needs no change, and 9 has come into sight and is shown. Only the viewed player's
  // changes touch what is drawn; the other players' are just recorded.
  while (now != fog.visibleEnemies.end() || before != old.end()) {
    if (before == old.end() || (now != fog.visibleEnemies.end() && now->first < before->first)) {
      if (viewed) now->second->setVisible(true);
      ++now;
    } else if (now == fog.visibleEnemies.end() || before->first < now->first) {
      // Left sight. A unit the logic no longer lists is never touched.
      Unit* unit = before->second;
      if (listed.count(unit) != 0 && unit->getHp() > 0) {
        if (viewed) unit->setVisible(false);
        if (isRememberedKind(*unit)) remember(fog, unit);
      }
      ++before;
    } else {
      ++now;
      ++before;
    }
  }
}

// Copies are kept for each bookkeeping player, but only the viewed player's go into the scene at
// once; SwithPlayer puts up another player's when the view changes.
void BattleFogLayer::remember(PlayerFog& fog, Unit* unit) {
  Unit* copy = copyRetainUnit(unit);
  if (copy == nullptr) return;
  if (fog.player == battleLogic_->getSelf() && rememberedNode_ != nullptr) rememberedNode_->addChild(copy);
  fog.remembered.emplace_back(copy);
  copy->release();  // the list holds it
}

// Builds a look-alike frozen at the unit's present health, facing and tile, so later changes to
// the real unit do not show through the fog. The caller owns one reference and must release it;
// null comes back when no unit of that type can be made.
Unit* BattleFogLayer::copyRetainUnit(Unit* unit) {
  if (unit == nullptr) return nullptr;
  Unit* copy = BattleUnitManager::instance(true)->createUnit(unit->getType());
  if (copy == nullptr) return nullptr;
  // The id before the logic: the copy is never listed, and the logic's index
  // ignores what is not listed anyway.
  copy->setUnitId(unit->getUnitId());
  copy->setPlayer(unit->getPlayer());
  copy->setBattleLogic(battleLogic_);
  if (LogicBuilding* building = copy->asBuilding()) {
    const bool underConstruction = unit->isUnderConstruction();
    building->setUnderConstruction(underConstruction);
    if (underConstruction) {
      copy->setOpacity(kSiteOpacity);
      copy->additive(true);
    }
  }
  copy->setHp(unit->getHp());
  copy->setDirection(unit->getDirection());
  copy->setDirectionGun(unit->getDirectionGun());
  const engine::Vec2 tile = unit->getTile();
  // Never onto the tile map: the copy holds no ground.
  copy->setTile(tile.x, tile.y, false);
  copy->setVisible(true);
  // Gives the caller its own reference, which remember drops once the list has taken the copy.
  copy->retain();
  return copy;
}

// Takes a dead unit out of the sets at once, so the next update does not see it as having left
// sight and make a copy of it. Copies made earlier stay until their place is seen.
void BattleFogLayer::unitHandle(engine::CustomEvent* event) {
  const auto* record = event != nullptr ? static_cast<const UnitDieEvent*>(event->getUserData()) : nullptr;
  const Unit* dead = record != nullptr ? record->dead : nullptr;
  if (dead == nullptr) return;
  for (PlayerFog& fog : players_) {
    if (!takesPartInBookkeeping(fog.player)) continue;
    const auto found = fog.visibleEnemies.find(dead->getUnitId());
    // The pointer is compared as well as the id, so an entry that holds a different unit under the
    // same id survives.
    if (found != fog.visibleEnemies.end() && found->second == dead) fog.visibleEnemies.erase(found);
  }
}

// Rebuilds what is shown for the player getSelf() returns at the time of the call. Enemies are
// hidden and the set is emptied, so the next updateRemembered takes those in sight for new
// arrivals and shows them again; an entry left in the set would stay hidden.
void BattleFogLayer::SwithPlayer() {
  if (battleLogic_ == nullptr) return;
  const std::vector<Unit*> units = listedUnits(*battleLogic_);
  PlayerFog* fog = fogOf(battleLogic_->getSelf());
  if (fog != nullptr) {
    const std::set<const Unit*> listed(units.begin(), units.end());
    for (const auto& [id, unit] : fog->visibleEnemies) {
      if (listed.count(unit) != 0 && isSoldierOrBuilding(*unit)) unit->setVisible(false);
    }
    fog->visibleEnemies.clear();
  }
  if (rememberedNode_ != nullptr) {
    // A copy of the child list, as removing a child changes the list being walked. The nodes live
    // on through the players' remembered lists, so they are detached without cleanup.
    const std::vector<engine::Node*> shown(rememberedNode_->getChildren().begin(), rememberedNode_->getChildren().end());
    for (engine::Node* node : shown) node->removeFromParentAndCleanup(false);
    if (fog != nullptr) {
      for (const engine::RefPtr<Unit>& copy : fog->remembered) {
        if (copy->getParent() == nullptr) rememberedNode_->addChild(copy.get());
      }
    }
  }
  // Minerals and radars keep their present visibility; only soldiers and buildings are reset by
  // side.
  for (Unit* unit : units) {
    if (isSoldierOrBuilding(*unit)) unit->setVisible(unit->isAllianceUnit());
  }
}

// ---------------------------------------------------------------------------
// Reading

bool BattleFogLayer::isFogTile(long long playerId, int x, int y) const {
  if (playerId != PlayerInfo::instance(true)->getPlayerId()) return false;
  const int cx = cellOf(static_cast<float>(x));
  const int cy = cellOf(static_cast<float>(y));
  if (cx < 0 || cy < 0 || cx >= tiles_ || cy >= tiles_ || combined_.size() != mapBytes()) return false;
  // The same flipped row as in changeData; the two must agree.
  const size_t at = (static_cast<size_t>(cx) + static_cast<size_t>(tiles_ - 1 - cy) * static_cast<size_t>(tiles_)) * 4;
  return combined_[at + 3] != kSeenAlpha;
}

// The pointer leads into the player list and is good only until freeMaps or initFogData runs.
const std::vector<uint8_t>* BattleFogLayer::getColourMap(const BattlePlayer* player) const {
  const PlayerFog* fog = fogOf(player);
  return fog != nullptr ? &fog->colourMap : nullptr;
}

// The pointers are not retained: a later update may drop a copy once its place is in sight.
std::vector<Unit*> BattleFogLayer::getRemembered(const BattlePlayer* player) const {
  std::vector<Unit*> copies;
  if (const PlayerFog* fog = fogOf(player)) {
    for (const engine::RefPtr<Unit>& copy : fog->remembered) copies.push_back(copy.get());
  }
  return copies;
}

// Ids come in ascending order, as the map is sorted by them.
std::vector<int32_t> BattleFogLayer::getVisibleEnemyIds(const BattlePlayer* player) const {
  std::vector<int32_t> ids;
  if (const PlayerFog* fog = fogOf(player)) {
    for (const auto& entry : fog->visibleEnemies) ids.push_back(entry.first);
  }
  return ids;
}

// ---------------------------------------------------------------------------
// Drawing on a map

void BattleFogLayer::clearWithColor(uint8_t* buffer, const engine::Color4B& colour, bool whole) {
  if (buffer == nullptr || tiles_ < 1) return;
  const size_t cells = static_cast<size_t>(tiles_) * static_cast<size_t>(tiles_);
  if (!whole) {
    std::memset(buffer, colour.a, cells);
    return;
  }
  if (clearTemplate_.size() != cells * 4) clearTemplate_.assign(cells * 4, 0);  // all (0, 0, 0, 0)
  // The first cell speaks for the whole template, which is always filled with a single colour.
  if (!sameColour(clearTemplate_.data(), colour)) {
    const uint8_t cell[4] = {colour.r, colour.g, colour.b, colour.a};
    for (size_t at = 0; at < clearTemplate_.size(); at += 4) std::memcpy(&clearTemplate_[at], cell, 4);
  }
  std::memcpy(buffer, clearTemplate_.data(), clearTemplate_.size());
}

void BattleFogLayer::changeData(uint8_t* buffer, int x, int y, const engine::Color4B& colour, bool whole) {
  if (buffer == nullptr || x < 0 || y < 0 || x >= tiles_ || y >= tiles_) return;
  // Rows are stored upside down: y = 0 is the last row. On a grid of 100 tiles a side, (3, 0) is
  // cell 3 + 99 * 100 = 9903, or byte 39612 when whole.
  const size_t cell = static_cast<size_t>(x) + static_cast<size_t>(tiles_ - 1 - y) * static_cast<size_t>(tiles_);
  if (!whole) {
    buffer[cell] = colour.a;
    return;
  }
  uint8_t* at = buffer + cell * 4;
  at[0] = colour.r;
  at[1] = colour.g;
  at[2] = colour.b;
  at[3] = colour.a;
}

// Mirrors one offset into all eight octants. Some of the points coincide when x is 0 or equals y,
// which is harmless because the same colour is written again.
void BattleFogLayer::draw_circle_8(uint8_t* buffer, int cx, int cy, int x, int y, const engine::Color4B& colour,
                                   bool whole) {
  changeData(buffer, cx + x, cy + y, colour, whole);
  changeData(buffer, cx - x, cy + y, colour, whole);
  changeData(buffer, cx + x, cy - y, colour, whole);
  changeData(buffer, cx - x, cy - y, colour, whole);
  changeData(buffer, cx + y, cy + x, colour, whole);
  changeData(buffer, cx - y, cy + x, colour, whole);
  changeData(buffer, cx + y, cy - x, colour, whole);
  changeData(buffer, cx - y, cy - x, colour, whole);
}

void BattleFogLayer::draw_circle(uint8_t* buffer, int cx, int cy, int r, bool filled, const engine::Color4B& colour,
                                 bool whole) {
  if (buffer == nullptr || r < 0) return;
  // Nothing of a disc whose bounding square is off the grid.
  const int64_t x64 = cx;
  const int64_t y64 = cy;
  // The sums are done in 64 bits so that a far-off centre cannot overflow. A disc partly on the
  // grid goes on, and changeData drops its outside cells.
  if (x64 + r < 0 || x64 - r >= tiles_ || y64 + r < 0 || y64 - r >= tiles_) return;
  int x = 0;
  int y = r;
  // An integer circle walk: `d` tells whether y must step in as x steps out. For r = 2, d starts
  // at -2; x = 0 draws up to y = 2, d becomes 4, x = 1 draws up to 2, then y drops to 1 and the
  // loop ends. Filled, that is a 5 by 5 square without its corners; r = 0 gives the centre cell
  // alone.
  int d = 6 - 4 * r;
  while (y >= x) {
    if (filled) {
      // Starting at x rather than 0 is enough, because the mirrored points cover the cells below
      // the diagonal.
      for (int j = x; j <= y; ++j) draw_circle_8(buffer, cx, cy, x, j, colour, whole);
    } else {
      draw_circle_8(buffer, cx, cy, x, y, colour, whole);
    }
    if (d < 0) {
      d += 4 * x + 6;
    } else {
      d += 4 * (x - y) + 10;
      --y;
    }
    ++x;
  }
}
