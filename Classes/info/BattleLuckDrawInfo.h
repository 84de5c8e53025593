#pragma once
// The luck-draw boxes of the backpack's luck-draw tab, in the order of the
// box list reply: what one draw costs, how many draws a press makes and the
// server's wording of the box's draw count, which each draw reply updates.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "foundation/Singleton.h"
#include "foundation/TextBound.h"

class BattleLuckDrawInfo : public Singleton<BattleLuckDrawInfo> {
 public:
  struct BattleLuckBoxInfo {
    int32_t boxId = 0;     // "I": sent with a draw
    int32_t coinType = 0;  // "T": the currency of one draw (CoinType)
    int32_t price = 0;     // "N": the amount one draw costs
    int32_t drawTimes = 0; // "M": draws made by one press
    std::string countText; // "EN": the draw count as the server words it
  };
  // The draw count's wording, from the box list and from each draw reply: a
  // text without a length of its own.
  static constexpr TextBound kCountTextBound{"draw count text", 0, TextBound::kUnspecifiedBytes};

  BattleLuckDrawInfo() = default;
  virtual ~BattleLuckDrawInfo() = default;

  // Replaces the boxes from the box list reply's "L" array; absent members
  // read 0 or "". Anything but an array leaves no boxes.
  void initInfo(const rapidjson::Value& list);
  bool hasData(int index) const { return index >= 0 && static_cast<size_t>(index) < boxes_.size(); }
  // A copy of the box at `index`. Callers ask hasData first: another index is
  // a caller's fault (an assertion; an empty box when assertions are off).
  BattleLuckBoxInfo getInfoByIndex(int index) const;
  // Sets the count text of the first box of `boxId`; nothing when none has it.
  void changeDrawCount(int32_t boxId, std::string text);

 private:
  std::vector<BattleLuckBoxInfo> boxes_;
};
