#pragma once
// Frame animations from a sprite sheet and a frame-name pattern: the sheet is
// loaded into the shared sprite-frame cache, then the frames named by the
// pattern with the index (its one integer placeholder: "radar/%d.png") are
// taken from index 0 (or the first index asked for) until one is missing.
// Every builder answers null when no frame was found, except
// `createAnimateWithRemoveSelf`, which then only removes its node.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {
class Animate;
class FiniteTimeAction;
class RepeatForever;
class SpriteFrame;
}  // namespace engine

class ActionFactory {
 public:
  // Appends the frames from `first` until one is missing, at most to `last`
  // (no upper limit when `last` < 1). A formatted name holds at most 49 characters.
  static void fillSpriteFrameArray(const std::string& sheet, const std::string& pattern,
                                   std::vector<engine::RefPtr<engine::SpriteFrame>>& frames, int first, int last);

  // One run of the frames from 0; each shows `total` ÷ the frame count when
  // `total` > 0, else `delay`.
  static engine::Animate* createAnimate(const std::string& sheet, const std::string& pattern, float delay, float total);
  static engine::RepeatForever* createRepeatForever(const std::string& sheet, const std::string& pattern, float delay,
                                                    float total);
  // The animation, then its node removes itself (with clean-up).
  static engine::FiniteTimeAction* createAnimateWithRemoveSelf(const std::string& sheet, const std::string& pattern,
                                                               float delay);
  // The frames from the last to the first.
  static engine::Animate* createAnimateReverse(const std::string& sheet, const std::string& pattern, float delay,
                                               float total);
  // The frames spread over `duration`.
  static engine::Animate* createAnimateWithDuration(const std::string& sheet, const std::string& pattern,
                                                    float duration);
  // Frames `first` to `last` (no upper limit when `last` < 1), each for `delay`.
  static engine::Animate* createAnimate(const std::string& sheet, const std::string& pattern, int first, int last,
                                        float delay);
};
