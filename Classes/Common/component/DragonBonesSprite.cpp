/*
 * Loads a skeleton and its texture atlases into the shared factory under one data name, builds an
 * armature display from them and shows it as a child. Loading must come before building, as the
 * display is looked up by that data name. The sprite remembers the name so that its destructor can
 * take the data out of the factory again when auto-release is on.
 */
#include "Common/component/DragonBonesSprite.h"

#include <cstdio>

#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "info/PlayerInfo.h"

namespace {

// Plays for ever.
constexpr int kLoopForever = 0;

}  // namespace

DragonBonesSprite* DragonBonesSprite::create(const std::string& skeleton, const std::string& texture,
                                             const std::string& armature, const std::string& dataName,
                                             const std::string& startAnimation) {
  auto* sprite = new DragonBonesSprite();
  if (!sprite->init(skeleton, texture, armature, dataName, startAnimation)) {
    sprite->release();
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

DragonBonesSprite* DragonBonesSprite::createPlayerDragonBonesSprite() {
  const int head = PlayerInfo::instance(true)->getHead();
  char skeleton[64];
  char texture[64];
  char dataName[32];
  std::snprintf(skeleton, sizeof skeleton, "panel/role/role%d_ske.json", head);
  // The head number is already written into the path, so init finds no "%d" in it and loads a
  // single atlas.
  std::snprintf(texture, sizeof texture, "panel/role/role%d_tex.json", head);
  std::snprintf(dataName, sizeof dataName, "role%d", head);
  return create(skeleton, texture, "Armature", dataName, "idle");
}

bool DragonBonesSprite::init(const std::string& skeleton, const std::string& texture, const std::string& armature,
                             const std::string& dataName, const std::string& startAnimation) {
  if (!Node::init()) return false;
  engine::SkeletonFactory& factory = engine::SkeletonFactory::getInstance();
  factory.loadSkeletonData(skeleton, dataName, 1.0f);
  // With "a%d.json" the loop tries a0.json, a1.json and so on, each from a fresh copy of the
  // pattern, so the position found here stays right. The first failed load ends it: if 0, 1 and 3
  // exist, 3 is not loaded.
  const size_t number = texture.find("%d", 1);
  if (number != std::string::npos) {
    // The number takes the place of the "%d"; the rest of the path stays as written.
    for (int index = 0;; ++index) {
      std::string path = texture;
      path.replace(number, 2, std::to_string(index));
      if (!factory.loadTextureAtlasData(path, dataName, 1.0f)) break;
    }
  } else {
    factory.loadTextureAtlasData(texture, dataName, 1.0f);
  }
  display_ = factory.buildArmatureDisplay(armature, dataName);
  // Returns before dataName_ is set, so the destructor of a sprite that failed here leaves the
  // loaded data in the factory.
  if (!display_) return false;
  dataName_ = dataName;
  if (!startAnimation.empty()) display_->play(startAnimation, kLoopForever);
  addChild(display_);
  return true;
}

DragonBonesSprite::~DragonBonesSprite() {
  if (display_) display_->dispose();
  // The data goes by name, with no count of other sprites built from the same name; turn
  // auto-release on only when this sprite is the last to need it.
  if (autoReleaseResources_ && !dataName_.empty()) {
    engine::SkeletonFactory& factory = engine::SkeletonFactory::getInstance();
    factory.removeSkeletonData(dataName_);
    factory.removeTextureAtlasData(dataName_);
  }
}

void DragonBonesSprite::playAni(const std::string& name) {
  if (display_) display_->play(name, kLoopForever);
}

void DragonBonesSprite::stopAni(const std::string& name) {
  if (display_) display_->stop(name);
}
