#pragma once
// The rules of the soldier-item exchange between alliance members, over the
// item and unit tables, and the readers and bodies of its requests: apart
// from the screen so they can be checked on their own.
//
// Soldiers that carry items have unit ids 20001 to 29998; their unit type is
// (id / 1000) mod 20, so 21xxx is type 1, 22xxx type 2 and 23xxx type 3.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/CFGUnit.h"
#include "info/ItemData.h"

namespace exchangerules {

constexpr int32_t kFirstSoldier = 20001;
constexpr int32_t kLastSoldier = 29998;
// The unit types of the selection menus' tabs.
constexpr int32_t kFirstUnitType = 1;
constexpr int32_t kLastUnitType = 3;

// Whether `unitId` is a soldier that carries items.
bool isItemSoldier(int32_t unitId);
// The unit type of a soldier id.
int32_t unitTypeOf(int32_t unitId);

// False when the two ids are equal or either has no item row; true when both
// rows have the same exchange group set to 1.
bool isConformRules(int32_t a, int32_t b);
// Whether some unit of the item's unit list is an item-carrying soldier of `unitType`.
bool isUnitTypeAndItemIdConformRules(int32_t itemId, int32_t unitType);
// The unit rows, in table order, of item-carrying soldiers of `unitType`
// that some soldier item names.
std::vector<CFGUnit> getSoldierCfgWithType(int32_t unitType);
// The entries of `items`, in order, that conform with `wantedId`; none while it is -1.
std::vector<ItemData> conformingItems(const std::vector<ItemData>& items, int32_t wantedId);

// The entries of the offered-item menu per unit-type tab (1 to 3): the
// player's items that conform with `wantedId`, each under every unit type its
// unit list names, as item icons with the held count.
std::map<int32_t, std::vector<ItemData>> offeredMenuEntries(const std::vector<ItemData>& ownItems, int32_t wantedId);

// --- Requests and replies ---

// "1901": {"APIID": offered, "ACIID": wanted}.
std::string postBody(int32_t offeredId, int32_t wantedId);
// "1902": {"TID": trade id as a string}, the id escaped as JSON text.
std::string agreeBody(const std::string& tradeId);
// "data"."ET" of a "1901" reply without error (0 when missing); nothing for an error or no "data" object.
std::optional<int32_t> readPostReply(const std::string& reply);
// Whether a "1902" refusal (status flag 2) says the request is gone: "data"."TID" above 0.
bool isAgreeReplyGone(const std::string& reply);

}  // namespace exchangerules
