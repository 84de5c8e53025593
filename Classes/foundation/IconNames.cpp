/*
 * Joins a size-dependent prefix, a decimal id and ".png" into a name, with no state and no check
 * that the picture exists.
 */
#include "foundation/IconNames.h"

namespace {

// Head ids bypass this clamp: head 0 gives "commonHaed_0.png", while frame 0 gives
// "commonHaedFrame_1.png".
std::string atLeastOne(int id) { return std::to_string(id < 1 ? 1 : id); }

}  // namespace

std::string getHeadIconStr(int headId, bool small) {
  return std::string(small ? "head_Related/headSmall/" : "head_Related/headBig/") + "commonHaed_" +
         std::to_string(headId) + ".png";
}

std::string getHeadWindowStr(int frameId, bool small) {
  return std::string(small ? "head_Related/headFrameSmall/" : "head_Related/headFrameBig/") + "commonHaedFrame_" +
         atLeastOne(frameId) + ".png";
}

// Both names use the one clamped id, so they stay a pair: frame -3 gives "commonHaedColor_1.png"
// and "commonHaedColorBg_1.png".
std::vector<std::string> getHeadWindowColorStr(int frameId) {
  const std::string id = atLeastOne(frameId);
  return {"head_Related/commonHaedColor_" + id + ".png", "head_Related/commonHaedColorBg_" + id + ".png"};
}

std::string getClubIconStr(int logoId, bool small) {
  return std::string(small ? "teamLogo_small_" : "teamLogo_big_") + atLeastOne(logoId) + ".png";
}

engine::Color3B getClubJobColorByJob(int job) {
  switch (job) {
    case 1:
      return engine::Color3B(231, 92, 92);
    case 2:
      return engine::Color3B(231, 174, 92);
    case 3:
      return engine::Color3B(54, 160, 210);
    case 4:
      return engine::Color3B(224, 227, 229);
    default:
      return engine::Color3B(0, 0, 0);
  }
}
