#pragma once
// Picture and frame names of heads, head frames and alliance emblems, and the
// colours of alliance jobs. Ids below 1 stand for 1 where a picture must exist
// (frames and emblems); head ids are kept as given.
#include <string>
#include <vector>

#include "engine/base/Color3B.h"

// "head_Related/headSmall/commonHaed_<id>.png", or headBig.
std::string getHeadIconStr(int headId, bool small);
// "head_Related/headFrameSmall/commonHaedFrame_<id>.png", or headFrameBig.
std::string getHeadWindowStr(int frameId, bool small);
// The frame's colour picture and its background, in that order.
std::vector<std::string> getHeadWindowColorStr(int frameId);
// The sprite frame "teamLogo_small_<id>.png", or teamLogo_big.
std::string getClubIconStr(int logoId, bool small);
// Jobs 1 to 4 have a colour; other jobs are black.
engine::Color3B getClubJobColorByJob(int job);
