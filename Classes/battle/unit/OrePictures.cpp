// Pictures of the units nobody builds: ore fields (their depletion state and
// selection look), trees, rocks and decor (a body in a holder node) and the
// radar's scanning animation. Presentation only: nothing here is battle state.
#include "Common/component/ActionFactory.h"
#include "Common/component/BrightFromTo.h"
#include "battle/logic/BattleLogic.h"
#include "battle/unit/Decor.h"
#include "battle/unit/Mineral.h"
#include "battle/unit/Radar.h"
#include "battle/unit/Rock.h"
#include "battle/unit/Tree.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

constexpr const char* kObstacleSheet = "battle/unitLayer/obstacle/obstacle.plist";
constexpr const char* kRadarSheet = "battle/unitLayer/radar.plist";
constexpr const char* kRadarPattern = "radar/%d.png";
constexpr float kRadarFrameSeconds = 0.08f;
// The radar picture is 500 px across for a view of 70 % of its diameter.
constexpr float kRadarPictureWidth = 500.0f;
constexpr float kRadarShare = 0.7f;
constexpr float kTilePixels = 49.535f;

constexpr float kPulseSeconds = 0.8f;
constexpr float kPulseBrightness = 0.25f;
constexpr int kPulseDepth = 1;
constexpr float kPopSeconds = 0.09f;
constexpr float kPopScale = 1.3f;

void loadObstacleSheet() { engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kObstacleSheet); }

// The scenery's body: a sprite anchored at its middle in a holder node.
void addSceneryBody(Unit& unit, const std::string& frame) {
  engine::Node* holder = engine::Node::create();
  unit.addChild(holder);
  engine::Sprite* body = Unit::createPicture(frame);
  body->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  holder->addChild(body);
  unit.setMainSprite(body);
}

std::string sceneryFrame(const char* folder, UnitType type) { return Unit::formatName("%s/%d.png", folder, type); }

}  // namespace

// ---------------------------------------------------------------------------
// Ore fields

void Mineral::loadResource() { loadObstacleSheet(); }

bool Mineral::init() {
  if (!Unit::init()) return false;
  // The field is drawn at its own size; a selection pops it from there.
  setDisplayScale(1.0f);
  loadResource();
  initBody();
  return true;
}

std::string Mineral::getMineralFolderName(UnitType type) const {
  return formatName("mineral/%d/%d.png", type, getMineraState());
}

void Mineral::initBody() {
  engine::Sprite* body = createPicture(getMineralFolderName(getType()));
  body->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  setMainSprite(body);
  addChild(body);
}

void Mineral::setHp(int32_t hp) {
  Unit::setHp(hp);
  // A field looks as full as it is (its birth sets its hit points to the maximum).
  engine::Sprite* body = getMainSprite();
  if (body == nullptr || !isPresentationOn()) return;
  const std::string frame = getMineralFolderName(getType());
  if (hasPicture(frame)) body->setSpriteFrame(frame);
}

void Mineral::onBorn() {
  Unit::onBorn();
  // Under the second fog mode the fog layer shows what players discovered.
  const BattleLogic* logic = getBattleLogic();
  if (logic != nullptr && logic->getOpenFogTwo()) setVisible(false);
}

void Mineral::selected() {
  Unit::selected();
  if (!isPresentationOn()) return;
  stopActionByTag(kSelectTintTag);
  stopActionByTag(kSelectScaleTag);
  BrightFromTo* up = BrightFromTo::create(kPulseSeconds, 0.0f, kPulseBrightness, kPulseDepth);
  BrightFromTo* down = BrightFromTo::create(kPulseSeconds, kPulseBrightness, 0.0f, kPulseDepth);
  if (up != nullptr && down != nullptr) {
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create({up, down}));
    pulse->setTag(kSelectTintTag);
    runAction(pulse);
  }
  const float base = getDisplayScale();
  engine::Action* pop = engine::Sequence::create(
      {engine::ScaleTo::create(kPopSeconds, kPopScale * base), engine::ScaleTo::create(kPopSeconds, base)});
  pop->setTag(kSelectScaleTag);
  runAction(pop);
}

void Mineral::unselected() {
  Unit::unselected();
  stopActionByTag(kSelectTintTag);
  stopActionByTag(kSelectScaleTag);
  setColor(engine::Color3B(255, 255, 255));
  setScale(getDisplayScale());
}

// ---------------------------------------------------------------------------
// Scenery

void Tree::loadResource() { loadObstacleSheet(); }
void Rock::loadResource() { loadObstacleSheet(); }
void Decor::loadResource() { loadObstacleSheet(); }

std::string Tree::getTreeFolderName(UnitType type) { return sceneryFrame("tree", type); }
std::string Rock::getRockFolderName(UnitType type) { return sceneryFrame("rock", type); }
std::string Decor::getDecorFolderName(UnitType type) { return sceneryFrame("decor", type); }

bool Tree::init() {
  if (!Unit::init()) return false;
  loadResource();
  initBody();
  return true;
}

bool Rock::init() {
  if (!Unit::init()) return false;
  loadResource();
  initBody();
  return true;
}

bool Decor::init() {
  if (!Unit::init()) return false;
  loadResource();
  initBody();
  return true;
}

void Tree::initBody() { addSceneryBody(*this, getTreeFolderName(getType())); }
void Rock::initBody() { addSceneryBody(*this, getRockFolderName(getType())); }
void Decor::initBody() { addSceneryBody(*this, getDecorFolderName(getType())); }

// ---------------------------------------------------------------------------
// Radar

bool Radar::init() {
  if (!Unit::init()) return false;
  engine::RepeatForever* scan = ActionFactory::createRepeatForever(kRadarSheet, kRadarPattern, kRadarFrameSeconds, 0.0f);
  if (scan == nullptr) return true;
  engine::Sprite* sweep = createPicture(formatName(kRadarPattern, 0));
  sweep->setScale(static_cast<float>(getView()) * kTilePixels * 2.0f / kRadarPictureWidth * kRadarShare);
  sweep->runAction(scan);
  addChild(sweep);
  return true;
}
