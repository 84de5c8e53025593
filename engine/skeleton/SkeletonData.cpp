/*
 * Turns skeleton JSON into armatures, animations and timed events, refusing the whole text at the
 * first malformed entry. SkeletonData::parse reads the frame rate first, because parseAnimation
 * divides by it to turn frame numbers into seconds. Optional numbers fall back to defaults, while
 * armatures, animations and events must have names. On failure the output may be partly filled, so
 * the caller has to discard it.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "engine/base/JsonReader.h"

namespace engine {
namespace {

// A missing key gives the fallback and succeeds; a key with a value that is not a number fails, so
// a malformed field is not mistaken for an absent one.
bool readNumber(const rapidjson::Value& object, const char* key, double fallback, double& out) {
  const auto found = object.FindMember(key);
  if (found == object.MemberEnd()) {
    out = fallback;
    return true;
  }
  if (!found->value.IsNumber()) return false;
  out = found->value.GetDouble();
  return true;
}

bool readString(const rapidjson::Value& object, const char* key, std::string& out) {
  const auto found = object.FindMember(key);
  if (found == object.MemberEnd() || !found->value.IsString()) return false;
  // Copying by length keeps text after an embedded null character.
  out.assign(found->value.GetString(), found->value.GetStringLength());
  return true;
}

bool parseAnimation(const rapidjson::Value& value, float frameRate, SkeletonAnimationData& out, std::string& error) {
  if (!value.IsObject() || !readString(value, "name", out.name)) {
    error = "an animation without a name";
    return false;
  }
  double frames = 0.0;
  double playTimes = 1.0;
  if (!readNumber(value, "duration", 0.0, frames) || frames < 0.0 || !readNumber(value, "playTimes", 1.0, playTimes) ||
      playTimes < 0.0) {
    error = "animation \"" + out.name + "\" has a bad duration or play count";
    return false;
  }
  // 36 frames at a rate of 24 become 1.5 seconds.
  out.duration = static_cast<float>(frames / frameRate);
  // Capped before the cast, since converting a double beyond the range of int is undefined
  // behaviour.
  out.playTimes = static_cast<int>(std::min(playTimes, 1.0e6));
  const auto events = value.FindMember("events");
  if (events == value.MemberEnd()) return true;
  if (!events->value.IsArray()) {
    error = "animation \"" + out.name + "\" has events that are not a list";
    return false;
  }
  for (const rapidjson::Value& event : events->value.GetArray()) {
    SkeletonFrameEvent frameEvent;
    double frame = 0.0;
    // An event without a frame sits at frame 0. One past the last frame is refused, because
    // playback does not go beyond the duration and would not reach it.
    if (!event.IsObject() || !readString(event, "name", frameEvent.name) || !readNumber(event, "frame", 0.0, frame) ||
        frame < 0.0 || frame > frames) {
      error = "animation \"" + out.name + "\" has a bad event";
      return false;
    }
    frameEvent.time = static_cast<float>(frame / frameRate);
    out.events.push_back(frameEvent);
  }
  // Playback walks the events with a forward index, so they must be in time order. The stable sort
  // keeps events on the same frame in file order.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const SkeletonFrameEvent& a, const SkeletonFrameEvent& b) { return a.time < b.time; });
  return true;
}

}  // namespace

bool SkeletonData::parse(const std::string& text, SkeletonData& out, std::string& error) {
  rapidjson::Document document;
  if (!JsonReader::parse(text, document, &error)) {
    error = "not JSON: " + error;
    return false;
  }
  if (!document.IsObject()) {
    error = "not a JSON object";
    return false;
  }
  // The result is ignored because the name is optional here: the factory can supply its own.
  readString(document, "name", out.name);
  double frameRate = 24.0;
  if (!readNumber(document, "frameRate", 24.0, frameRate) || frameRate <= 0.0 || frameRate > 1000.0) {
    error = "bad frame rate";
    return false;
  }
  out.frameRate = static_cast<float>(frameRate);
  const auto armatures = document.FindMember("armature");
  if (armatures == document.MemberEnd() || !armatures->value.IsArray()) {
    error = "no armature list";
    return false;
  }
  for (const rapidjson::Value& value : armatures->value.GetArray()) {
    ArmatureData armature;
    if (!value.IsObject() || !readString(value, "name", armature.name)) {
      error = "an armature without a name";
      return false;
    }
    const auto animations = value.FindMember("animation");
    if (animations != value.MemberEnd()) {
      if (!animations->value.IsArray()) {
        error = "armature \"" + armature.name + "\" has animations that are not a list";
        return false;
      }
      for (const rapidjson::Value& animationValue : animations->value.GetArray()) {
        SkeletonAnimationData animation;
        if (!parseAnimation(animationValue, out.frameRate, animation, error)) return false;
        // Noted while reading because the map sorts by name and loses file order: with "walk"
        // listed before "idle", the default is "walk" although the map begins with "idle".
        if (armature.defaultAnimation.empty()) armature.defaultAnimation = animation.name;
        // A repeated name replaces the earlier animation.
        armature.animations[animation.name] = animation;
      }
    }
    out.armatures[armature.name] = armature;
  }
  return true;
}

}  // namespace engine
