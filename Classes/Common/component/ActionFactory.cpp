/*
 * Builds frame animations from numbered sprite frames in the shared frame cache. Each builder
 * first collects its frames by formatting a name pattern with rising numbers, then settles one
 * delay per frame and wraps the result in an action. The builders without a range start at 0 and
 * run to the first missing name. When no frame is found they return null, except the self-removing
 * one.
 */
#include "Common/component/ActionFactory.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

using Frames = std::vector<engine::RefPtr<engine::SpriteFrame>>;

// The longest frame name formed from a pattern, with its terminating NUL.
constexpr size_t kNameBytes = 50;

Frames framesFrom(const std::string& sheet, const std::string& pattern, int first, int last) {
  Frames frames;
  ActionFactory::fillSpriteFrameArray(sheet, pattern, frames, first, last);
  return frames;
}

// One animation over the frames, each shown for `delay`; null without frames.
engine::Animate* animateOf(const Frames& frames, float delay) {
  // The raw pointers below borrow from the RefPtrs in `frames`, so that vector has to outlive the
  // create call.
  if (frames.empty()) return nullptr;
  std::vector<engine::Object*> objects;
  objects.reserve(frames.size());
  for (const auto& frame : frames) objects.push_back(frame.get());
  engine::Animation* animation = engine::Animation::create(objects, delay);
  return animation ? engine::Animate::create(animation) : nullptr;
}

// A positive total overrides the delay: 1.2 s over 6 frames gives 0.2 s each. The empty check
// avoids dividing by zero.
float delayFor(const Frames& frames, float delay, float total) {
  return total > 0.0f && !frames.empty() ? total / static_cast<float>(frames.size()) : delay;
}

}  // namespace

void ActionFactory::fillSpriteFrameArray(const std::string& sheet, const std::string& pattern, Frames& frames,
                                         int first, int last) {
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
  if (!sheet.empty()) cache.addSpriteFramesWithFile(sheet);
  // A `last` below 1 leaves the range open, so only a missing name ends the loop; the pattern must
  // therefore put the index into the name.
  for (int index = first;; ++index) {
    char name[kNameBytes];
    std::snprintf(name, sizeof name, pattern.c_str(), index);
    engine::SpriteFrame* frame = cache.getSpriteFrameByName(name);
    // A gap ends the run even inside a range: with frames 0, 1 and 3 cached, only 0 and 1 are
    // taken.
    if (!frame) return;
    frames.emplace_back(frame);
    // Tested after the append, so `last` is included: 1 to 3 yields three frames.
    if (last >= 1 && index + 1 > last) return;
  }
}

engine::Animate* ActionFactory::createAnimate(const std::string& sheet, const std::string& pattern, float delay,
                                              float total) {
  const Frames frames = framesFrom(sheet, pattern, 0, 0);
  return animateOf(frames, delayFor(frames, delay, total));
}

engine::RepeatForever* ActionFactory::createRepeatForever(const std::string& sheet, const std::string& pattern,
                                                          float delay, float total) {
  engine::Animate* animate = createAnimate(sheet, pattern, delay, total);
  return animate ? engine::RepeatForever::create(animate) : nullptr;
}

engine::FiniteTimeAction* ActionFactory::createAnimateWithRemoveSelf(const std::string& sheet,
                                                                     const std::string& pattern, float delay) {
  engine::Animate* animate = createAnimate(sheet, pattern, delay, 0.0f);
  engine::RemoveSelf* removal = engine::RemoveSelf::create(true);
  // Without frames the removal alone is returned, so the node still goes away when the action
  // runs.
  if (!animate) return removal;
  return engine::Sequence::create({animate, removal});
}

engine::Animate* ActionFactory::createAnimateReverse(const std::string& sheet, const std::string& pattern, float delay,
                                                     float total) {
  Frames frames = framesFrom(sheet, pattern, 0, 0);
  // The order is turned only after loading, because the collecting loop can only count upwards.
  std::reverse(frames.begin(), frames.end());
  return animateOf(frames, delayFor(frames, delay, total));
}

engine::Animate* ActionFactory::createAnimateWithDuration(const std::string& sheet, const std::string& pattern,
                                                          float duration) {
  const Frames frames = framesFrom(sheet, pattern, 0, 0);
  // The duration is spread evenly, 3 s over 12 frames giving 0.25 s each; empty frames return
  // before the division.
  return frames.empty() ? nullptr : animateOf(frames, duration / static_cast<float>(frames.size()));
}

engine::Animate* ActionFactory::createAnimate(const std::string& sheet, const std::string& pattern, int first, int last,
                                              float delay) {
  return animateOf(framesFrom(sheet, pattern, first, last), delay);
}
