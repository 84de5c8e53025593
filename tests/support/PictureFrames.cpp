/*
 * Builds solid white textures and registers them as sprite frames in the engine's shared frame
 * cache, then compares sprites against that cache. Batch registration goes through the
 * single-frame function, so repeating it adds nothing for names already present. Stepping works on
 * the Director's own action manager, not a private one.
 */
#include "support/PictureFrames.h"

#include <cstdint>

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"

namespace testsupport {

namespace {
engine::SpriteFrameCache& frames() { return engine::SpriteFrameCache::getInstance(); }
}  // namespace

void addFrame(const std::string& name, int width, int height) {
  if (frames().getSpriteFrameByName(name) != nullptr) return;
  // Four bytes a pixel, all 255, give opaque white: a 100 x 60 frame takes 24000 bytes.
  const std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
  engine::Texture2D* texture = engine::Texture2D::createWithPixels(name, width, height, rgba);
  frames().addSpriteFrame(engine::SpriteFrame::createWithTexture(texture), name);
}

void addFrames(const std::string& pattern, int count, int width, int height) {
  const size_t at = pattern.find("%d");
  for (int k = 0; k < count; ++k) {
    std::string name = pattern;
    // Only the first "%d" is replaced: "a/%d.png" at k = 2 gives "a/2.png".
    if (at != std::string::npos) name.replace(at, 2, std::to_string(k));
    addFrame(name, width, height);
  }
}

void addHudTouchStandIns() {
  struct StandIn {
    const char* frame;
    int width;
    int height;
  };
  static const StandIn kStandIns[] = {
      {"battleUI/createNode/tabSoldier.png", 100, 60},   {"battleUI/createNode/tabSoldier2.png", 100, 60},
      {"battleUI/createNode/tabBuilding.png", 100, 60},  {"battleUI/createNode/tabBuilding2.png", 100, 60},
      {"battleUI/createNode/item/bg.png", 130, 150},
  };
  for (const StandIn& standIn : kStandIns) addFrame(standIn.frame, standIn.width, standIn.height);
}

void addDesignEffectStandIns() { addFrames("DrawingDesignUI_designingEffect/%d.png", kDesignEffectFrames, 166, 186); }

bool shows(const engine::Sprite* sprite, const std::string& frameName) {
  // Compares frame identity, not pixels. The null check matters: a sprite without a frame would
  // otherwise match an unregistered name.
  return sprite != nullptr && sprite->getSpriteFrame() != nullptr &&
         sprite->getSpriteFrame() == frames().getSpriteFrameByName(frameName);
}

engine::ActionManager& actions() { return *engine::Director::getInstance()->getActionManager(); }

void step(const std::vector<engine::Node*>& nodes, float seconds) {
  // Resuming must come before the update, which passes over paused targets.
  for (engine::Node* node : nodes) actions().resumeTarget(node);
  actions().update(seconds);
}

void step(engine::Node* node, float seconds) { step(std::vector<engine::Node*>{node}, seconds); }

}  // namespace testsupport
