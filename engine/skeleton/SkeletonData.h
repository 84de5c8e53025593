#pragma once
// Skeletal animation data as the stand-in runtime reads it: per armature, its
// animations with their length, their play count and the named frame events
// on their timeline. The file format is our own JSON (engine/docs/skeleton.md);
// bones and meshes are not modelled because nothing here is drawn by them.
#include <map>
#include <string>
#include <vector>

namespace engine {

struct SkeletonFrameEvent {
  float time = 0.0f;  // seconds from the start of one loop
  std::string name;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0.0f;  // seconds of one loop
  int playTimes = 1;      // 0 loops forever
  std::vector<SkeletonFrameEvent> events;  // by time
};

struct ArmatureData {
  std::string name;
  std::map<std::string, SkeletonAnimationData> animations;
  std::string defaultAnimation;  // the first listed
};

struct SkeletonData {
  std::string name;
  float frameRate = 24.0f;
  std::map<std::string, ArmatureData> armatures;

  // Parses the JSON text; false (with `error` set) for text that is not a
  // well-formed skeleton file.
  static bool parse(const std::string& text, SkeletonData& out, std::string& error);
};

}  // namespace engine
