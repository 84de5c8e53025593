/*
 * Holds the luck-draw boxes as a list rebuilt by each box list reply; screens read copies by
 * index, while draw replies find their box by id.
 */
#include "info/BattleLuckDrawInfo.h"

#include <rapidjson/document.h>

#include <cassert>
#include <utility>

#include "foundation/JsonSafeGetUtil.h"

void BattleLuckDrawInfo::initInfo(const rapidjson::Value& list) {
  // Cleared before the type check, so a malformed reply cannot leave old boxes behind.
  boxes_.clear();
  if (!list.IsArray()) return;
  for (const rapidjson::Value& entry : list.GetArray()) {
    BattleLuckBoxInfo box;
    box.boxId = JsonSafeGetUtil<int>::get(entry, "I");
    box.coinType = JsonSafeGetUtil<int>::get(entry, "T");
    box.price = JsonSafeGetUtil<int>::get(entry, "N");
    box.drawTimes = JsonSafeGetUtil<int>::get(entry, "M");
    box.countText = kCountTextBound.member(entry, "EN");
    boxes_.push_back(std::move(box));
  }
}

BattleLuckDrawInfo::BattleLuckBoxInfo BattleLuckDrawInfo::getInfoByIndex(int index) const {
  assert(hasData(index) && "luck box index outside the list");
  if (!hasData(index)) return BattleLuckBoxInfo();
  return boxes_[static_cast<size_t>(index)];
}

void BattleLuckDrawInfo::changeDrawCount(int32_t boxId, std::string text) {
  for (BattleLuckBoxInfo& box : boxes_) {
    if (box.boxId == boxId) {
      // The text is moved out here, so the search has to stop at this box.
      box.countText = std::move(text);
      return;
    }
  }
}
