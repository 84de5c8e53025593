#pragma once
// The readers of the box replies of the game server: the luck-draw box list
// ("20101"), a luck draw ("20102") and a battle supply box opening ("20103").
// Each takes the reply text as the HTTP layer hands it on; a text that is no
// JSON, or members of other kinds, read as absent.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Panels/hallUI/HallBackPackUI/LuckDrawOpenAniUI.h"

class BattleLuckDrawInfo;

namespace boxreplies {

using Rewards = std::vector<LuckDrawOpenAniUI::LuckDrawItemData>;

// "20101": when "data" is an object, the store's boxes are replaced by
// "data"."L"; whether "data" was an object.
bool readLuckBoxList(const std::string& text, BattleLuckDrawInfo& store);

// "20102".
struct LuckDraw {
  bool hasData = false;  // "data" is an object
  bool hasBoxId = false; // "data" has "I"
  int32_t boxId = 0;
  std::string countText;  // "data"."EN"
  Rewards items;          // "data"."L": {"I" item id, "N" count}, in order
};
LuckDraw readLuckDraw(const std::string& text);

// "20103".
struct SupplyBox {
  bool hasStatus = false;  // "status" is an object
  int32_t flag = 0;
  std::string content;    // "status"."content"
  bool hasData = false;   // "data" is an object
  Rewards rewards;        // "data"."LS": {"ID" item id, "N" count}, in order
};
SupplyBox readSupplyBox(const std::string& text);

}  // namespace boxreplies
