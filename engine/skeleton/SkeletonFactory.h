#pragma once
// The process-wide skeletal animation runtime: skeleton data and texture
// atlases registered under data names, armature displays built from them, and
// the clock that moves every display on. The clock is scheduled on the
// director's scheduler under the key "dragonBonesClock" whenever the factory
// loads, builds or a display plays after a reset, so displays advance once per
// frame step, in the order they were built.
// Missing or malformed data gives false or null, never a crash. Main thread
// only.
#include <map>
#include <memory>
#include <vector>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class ArmatureDisplay;
class Object;

class SkeletonFactory {
 public:
  static constexpr const char* kClockKey = "dragonBonesClock";

  static SkeletonFactory& getInstance();

  // Loads a skeleton file under `dataName` (the file's own name when empty).
  // Loading a name already loaded keeps the first data and answers true.
  bool loadSkeletonData(const std::string& path, const std::string& dataName, float scale = 1.0f);
  // Registers a texture atlas file under `dataName`; false when the file is
  // missing or not a JSON object.
  bool loadTextureAtlasData(const std::string& path, const std::string& dataName, float scale = 1.0f);
  bool hasSkeletonData(const std::string& dataName) const { return skeletons_.count(dataName) != 0; }
  size_t textureAtlasCount(const std::string& dataName) const;
  std::shared_ptr<const SkeletonData> getSkeletonData(const std::string& dataName) const;

  // Null when the data or the armature is missing.
  ArmatureDisplay* buildArmatureDisplay(const std::string& armatureName, const std::string& dataName);

  void removeSkeletonData(const std::string& dataName);
  void removeTextureAtlasData(const std::string& dataName);
  void clear();

  // Moves every live display on by dt (the scheduled clock calls this).
  void advanceTime(float dt);
  // Makes sure the clock runs on the director's scheduler.
  void ensureClock();

 private:
  friend class ArmatureDisplay;
  SkeletonFactory();
  ~SkeletonFactory();
  // Displays register themselves while they live; a display that dies after
  // the factory (at process exit) finds no factory to leave.
  static void attach(ArmatureDisplay* display);
  static void detach(ArmatureDisplay* display);

  std::map<std::string, std::shared_ptr<const SkeletonData>> skeletons_;
  std::map<std::string, size_t> atlases_;
  std::vector<ArmatureDisplay*> displays_;  // in creation order; not retained
  RefPtr<Object> clockOwner_;
};

}  // namespace engine
